/*
 * Builds vertex and index lists for the built-in shapes and hands out shared copies by name. Round
 * shapes describe a profile as rings, which Revolve sweeps about Y and AddGrid joins into
 * triangles; flat caps come from AddDisc. Both helpers append to a mesh under construction, and
 * AddGrid relies on the vertices it joins being the last ones added. The shape builders finish by
 * computing bounds, and the lookup table is built once, on the first request.
 */
#include "engine/render/mesh.hpp"

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {
constexpr float kPi = Mathf::PI;

// Front faces wind clockwise as seen (left-handed convention). `mirrored` grids run their columns the
// other way round as seen from outside, so their triangles are flipped.
void AddGrid(Mesh& m, int cols, int rows, bool mirrored = false) {
  // Counts back from the end of the vertex list, so call this straight after pushing exactly (cols
  // + 1) * (rows + 1) vertices, row by row.
  uint32_t base = static_cast<uint32_t>(m.vertices.size()) - (cols + 1) * (rows + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // For a 1 x 1 grid a, b, d, e are base + 0, 1, 2, 3, and the unmirrored triangles are 0 2 1
      // and 1 2 3.
      uint32_t a = base + r * (cols + 1) + c, b = a + 1, d = a + (cols + 1), e = d + 1;
      if (mirrored) m.indices.insert(m.indices.end(), {a, b, d, b, e, d});
      else m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
    }
}

// A surface of revolution about Y: rings from bottom to top, each (radius, y, normal radial part, normal y).
struct Ring {
  // v is the texture coordinate up the profile. The normal parts need no unit length, as Revolve
  // normalises.
  float radius, y, nr, ny, v;
};
// Needs at least one slice, and rings listed bottom to top, or the triangles face inwards.
Mesh Revolve(const std::vector<Ring>& rings, int slices) {
  Mesh m;
  // The slice loop runs to slices inclusive: the last column repeats the first one's position with
  // u = 1 instead of 0, so the texture closes without running backwards across the seam.
  for (const Ring& ring : rings)
    for (int s = 0; s <= slices; ++s) {
      float a = 2.0f * kPi * s / slices;
      // Angle 0 points along +Z and turns towards +X, which is the run of columns that needs
      // mirrored triangles.
      float cx = std::sin(a), cz = std::cos(a);
      m.vertices.push_back({{ring.radius * cx, ring.y, ring.radius * cz},
                            Vector3(ring.nr * cx, ring.ny, ring.nr * cz).normalized(),
                            {static_cast<float>(s) / slices, ring.v}});
    }
  AddGrid(m, slices, static_cast<int>(rings.size()) - 1, true);
  return m;
}

// Indices start from its own centre vertex, so a disc can follow whatever the mesh already holds.
// Its rim vertices are its own too, which gives a cap flat normals beside a cylinder's side.
void AddDisc(Mesh& m, float y, float radius, bool up, int slices) {
  uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= slices; ++s) {
    float a = 2.0f * kPi * s / slices;
    m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)}, n,
                          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
  }
  for (int s = 0; s < slices; ++s) {
    uint32_t a = centre + 1 + s, b = a + 1;
    if (up) m.indices.insert(m.indices.end(), {centre, a, b});
    else m.indices.insert(m.indices.end(), {centre, b, a});
  }
}
}  // namespace

void Mesh::RecalculateBounds() {
  // Starts from a real vertex, not zero, so a mesh away from the origin does not get bounds
  // stretched to it. An empty mesh gets zero bounds.
  boundsMin = boundsMax = vertices.empty() ? Vector3{} : vertices[0].position;
  for (auto& v : vertices) {
    boundsMin = Vector3::Min(boundsMin, v.position);
    boundsMax = Vector3::Max(boundsMax, v.position);
  }
}

Mesh Mesh::Box() {
  Mesh m;
  // Each face: normal, and two tangents u, v with u x v pointing along the normal in a left-handed frame.
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Crossing the Y axis with a Y normal would give zero, so the top and bottom faces take X as
    // their first tangent.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3::Cross(Vector3{0, 1, 0}, n);
    Vector3 v = Vector3::Cross(u, n);
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i) {
        Vector3 p = n * 0.5f + u * (i - 0.5f) + v * (j - 0.5f);
        m.vertices.push_back({p, n, {static_cast<float>(i), static_cast<float>(j)}});
      }
    // Runs once per face, while that face's four vertices are still the last ones. Corners are not
    // shared between faces, so the box has 24 vertices and flat shading.
    AddGrid(m, 1, 1);
  }
  m.RecalculateBounds();
  return m;
}

Mesh Mesh::Sphere(int slices, int stacks) {
  std::vector<Ring> rings;
  for (int k = 0; k <= stacks; ++k) {
    // Latitude from -90 to +90 degrees: with 16 stacks, k = 0 is the bottom pole, k = 8 the
    // equator of radius 0.5, and k = 16 the top pole.
    float t = -kPi / 2 + kPi * k / stacks;
    rings.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t), static_cast<float>(k) / stacks});
  }
  Mesh m = Revolve(rings, slices);
  m.RecalculateBounds();
  return m;
}

Mesh Mesh::Capsule(int slices, int capStacks) {
  std::vector<Ring> rings;
  const float r = 0.5f, half = 0.5f;  // total height 2: a 1-long cylinder between two half spheres
  for (int k = 0; k <= capStacks; ++k) {
    float t = -kPi / 2 + (kPi / 2) * k / capStacks;
    rings.push_back({r * std::cos(t), -half + r * std::sin(t), std::cos(t), std::sin(t), 0});
  }
  // The equator angle comes up twice, ending the lower cap at y = -0.5 and starting the upper one
  // at y = 0.5. The strip between those two rings is the cylinder wall.
  for (int k = 0; k <= capStacks; ++k) {
    float t = (kPi / 2) * k / capStacks;
    rings.push_back({r * std::cos(t), half + r * std::sin(t), std::cos(t), std::sin(t), 0});
  }
  // Maps height -1..1 to 0..1, so the caps take a quarter of the texture each and the wall the
  // middle half.
  for (auto& ring : rings) ring.v = (ring.y + 1.0f) / 2.0f;
  Mesh m = Revolve(rings, slices);
  m.RecalculateBounds();
  return m;
}

Mesh Mesh::Cylinder(int slices) {
  Mesh m = Revolve({{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, slices);
  AddDisc(m, 1, 0.5f, true, slices);
  AddDisc(m, -1, 0.5f, false, slices);
  m.RecalculateBounds();
  return m;
}

Mesh Mesh::Disc(int slices) {
  // Lifted a little above its origin so a mark laid on the floor does not fight it for depth.
  Mesh m;
  AddDisc(m, 0.1f, 0.5f, true, slices);
  m.RecalculateBounds();
  return m;
}

Mesh Mesh::Plane(int divisions) {
  Mesh m;
  for (int j = 0; j <= divisions; ++j)
    for (int i = 0; i <= divisions; ++i) {
      float u = static_cast<float>(i) / divisions, v = static_cast<float>(j) / divisions;
      m.vertices.push_back({{(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v}});
    }
  AddGrid(m, divisions, divisions);
  m.RecalculateBounds();
  return m;
}

Mesh Mesh::Quad() {
  Mesh m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      m.vertices.push_back({{i - 0.5f, j - 0.5f, 0}, {0, 0, -1}, {static_cast<float>(i), static_cast<float>(j)}});
  m.indices = {0, 2, 1, 1, 2, 3};
  m.RecalculateBounds();
  return m;
}

const Mesh* Mesh::Primitive(std::string_view name) {
  // Map entries keep their address, so the pointers given out stay good while the table grows no
  // further or not. The transparent comparator finds a string_view without building a string.
  static std::map<std::string, Mesh, std::less<>> primitives = [] {
    std::map<std::string, Mesh, std::less<>> p;
    p.emplace("box", Box());
    p.emplace("cube", Box());
    p.emplace("sphere", Sphere());
    p.emplace("capsule", Capsule());
    p.emplace("cylinder", Cylinder());
    p.emplace("disc", Disc());
    p.emplace("plane", Plane());
    p.emplace("quad", Quad());
    return p;
  }();
  static const std::map<std::string, Mesh, std::less<>> shadowProxies = [] {
    std::map<std::string, Mesh, std::less<>> p;
    p.emplace("sphere", Sphere(16, 10));
    p.emplace("capsule", Capsule(16, 4));
    p.emplace("cylinder", Cylinder(16));
    // Must run after primitives is in place. Moving the finished map out of the lambda keeps its
    // nodes, so the stored proxy addresses stay valid. A name added here must also be in
    // primitives.
    for (auto& [proxyName, proxy] : p) primitives.find(proxyName)->second.shadowProxy = &proxy;
    return p;
  }();
  auto it = primitives.find(name);
  return it == primitives.end() ? nullptr : &it->second;
}

}  // namespace engine
