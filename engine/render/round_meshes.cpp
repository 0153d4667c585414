/*
 * Builds the vertices and triangles of round solids by stepping round the circle in equal slices.
 * Small helpers append to the mesh they are given: one adds a vertex and returns its index,
 * another orders a triangle's corners from the direction it should face, so the loops need not
 * work out the winding. Vertices have to go in before the triangles that name them, because the
 * winding test reads their positions back. Bounds are recalculated last, over the finished mesh.
 */
#include "engine/render/round_meshes.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

// Angle 0 lies on +z and a quarter turn on +x; Out uses the same convention, so wall normals line
// up with wall positions.
Vector3 Round(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }
Vector3 Out(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

/// A triangle wound so that the renderer sees it from the side `facing` points to.
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 facing) {
  Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  // The cross product tells which side the order a, b, c faces, and swapping b and c turns it
  // over. With a = (0,0,0), b = (0,0,1), c = (1,0,0) it is (0,1,0): kept when facing up, swapped
  // when facing down.
  if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), facing) >= 0) m.indices.insert(m.indices.end(), {a, b, c});
  else m.indices.insert(m.indices.end(), {a, c, b});
}

uint32_t Vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

/// The band between two radii at height y, facing up or down; texture coordinates from x and z.
void FlatBand(Mesh& m, float inner, float outer, float y, bool up, int slices, float span) {
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  // With span the outer diameter, the picture covers the whole disc once: for radius 5, x = -5, 0
  // and 5 give u = 0, 0.5 and 1.
  auto uv = [span](Vector3 p) { return Vector2{p.x / span + 0.5f, p.z / span + 0.5f}; };
  for (int s = 0; s < slices; ++s) {
    float a0 = 2 * kPi * s / slices, a1 = 2 * kPi * (s + 1) / slices;
    Vector3 o0 = Round(outer, a0, y), o1 = Round(outer, a1, y);
    uint32_t i0 = Vertex(m, o0, n, uv(o0)), i1 = Vertex(m, o1, n, uv(o1));
    // Without a hole each slice is one triangle to the centre; a quad would have two corners there
    // and half of it would be empty.
    if (inner <= 0) {
      uint32_t c = Vertex(m, {0, y, 0}, n, uv({0, y, 0}));
      Triangle(m, c, i0, i1, n);
      continue;
    }
    Vector3 n0 = Round(inner, a0, y), n1 = Round(inner, a1, y);
    uint32_t j0 = Vertex(m, n0, n, uv(n0)), j1 = Vertex(m, n1, n, uv(n1));
    Triangle(m, i0, i1, j1, n);
    Triangle(m, i0, j1, j0, n);
  }
}

/// The wall at `radius` from bottom to top, facing out (or in, for a hole).
void Wall(Mesh& m, float radius, float bottom, float top, bool outward, int slices) {
  for (int s = 0; s < slices; ++s) {
    float a0 = 2 * kPi * s / slices, a1 = 2 * kPi * (s + 1) / slices;
    Vector3 n0 = Out(a0) * (outward ? 1.0f : -1.0f), n1 = Out(a1) * (outward ? 1.0f : -1.0f);
    float u0 = static_cast<float>(s) / slices, u1 = static_cast<float>(s + 1) / slices;
    uint32_t b0 = Vertex(m, Round(radius, a0, bottom), n0, {u0, 0}), b1 = Vertex(m, Round(radius, a1, bottom), n1, {u1, 0});
    uint32_t t0 = Vertex(m, Round(radius, a0, top), n0, {u0, 1}), t1 = Vertex(m, Round(radius, a1, top), n1, {u1, 1});
    // The direction at the middle of the slice. It needs at least 3 slices: with 2 the normals are
    // opposite and cancel to zero.
    Vector3 facing = (n0 + n1) * 0.5f;
    Triangle(m, b0, b1, t1, facing);
    Triangle(m, b0, t1, t0, facing);
  }
}

}  // namespace

Mesh RoundSlab(float radius, float height, int slices) {
  return RingSlab(radius, 0, height, slices);
}

Mesh RingSlab(float outerRadius, float innerRadius, float height, int slices) {
  Mesh m;
  slices = std::max(3, slices);
  float top = height / 2, bottom = -height / 2, span = 2 * outerRadius;
  FlatBand(m, innerRadius, outerRadius, top, true, slices, span);
  FlatBand(m, innerRadius, outerRadius, bottom, false, slices, span);
  Wall(m, outerRadius, bottom, top, true, slices);
  if (innerRadius > 0) Wall(m, innerRadius, bottom, top, false, slices);
  m.RecalculateBounds();
  return m;
}

Mesh InsideSphere(float radius, int slices, int stacks) {
  Mesh m;
  slices = std::max(3, slices);
  // With a single stack both pole tests below would skip their triangle and leave the mesh without
  // faces.
  stacks = std::max(2, stacks);
  for (int k = 0; k <= stacks; ++k) {
    float t = -kPi / 2 + kPi * k / stacks;
    // One vertex more than there are slices: the last repeats the first position with u = 1, so
    // the texture closes without running backwards.
    for (int s = 0; s <= slices; ++s) {
      float a = 2 * kPi * s / slices;
      Vector3 out{std::cos(t) * std::sin(a), std::sin(t), std::cos(t) * std::cos(a)};
      Vertex(m, out * radius, out * -1.0f, {static_cast<float>(s) / slices, static_cast<float>(k) / stacks});
    }
  }
  uint32_t row = static_cast<uint32_t>(slices + 1);
  for (int k = 0; k < stacks; ++k)
    for (int s = 0; s < slices; ++s) {
      // Corners of one cell, a and b below, c and d above. With 8 slices a row is 9 long, so k =
      // 1, s = 2 gives 11, 12, 20 and 21.
      uint32_t a = k * row + s, b = a + 1, c = a + row, d = c + 1;
      Vector3 inward = (m.vertices[a].normal + m.vertices[d].normal) * 0.5f;
      // The rows at the poles shrink to a point: skip their empty triangles.
      if (k > 0) Triangle(m, a, b, d, inward);
      if (k < stacks - 1) Triangle(m, a, d, c, inward);
    }
  m.RecalculateBounds();
  return m;
}

}  // namespace engine
