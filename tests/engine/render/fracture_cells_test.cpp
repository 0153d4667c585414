// Cutting a solid into fracture cells: for each built-in solid, stretched or not, the cells fill it
// (their volumes add up to its own), each is convex and wound outward, none reaches outside the
// solid or into another, and the same seed cuts the same cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/fracture_cells.hpp"

namespace engine {
namespace {

// One row of the parameterized test: a built-in mesh name, the stretch applied before cutting, and
// the number of cells asked for.
struct CutCase {
  const char* mesh;
  Vector3 scale;
  int count;
};

/// How far a point (in the cell's frame) lies outside the nearest face plane of the convex cell; below 0 inside.
float Outside(const FractureCell& a, Vector3 pointInA) {
  // Starts far below any real distance so that the first usable face replaces it. The largest
  // signed distance wins, because a point is inside a convex cell only when it is behind every
  // face plane.
  float worst = -1e9f;
  const Mesh& m = a.mesh;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
            p2 = m.vertices[m.indices[i + 2]].position;
    // The normal's direction comes from the winding, so the result is only meaningful for faces
    // wound outward. Its length is twice the triangle's area.
    Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    if (n.sqrMagnitude() < 1e-9f) continue;  // a sliver (under a fifth of a square centimetre): too small to orient
    worst = std::max(worst, Vector3::Dot(n.normalized(), pointInA - p0));
  }
  return worst;
}

class FractureCells : public ::testing::TestWithParam<CutCase> {};

TEST_P(FractureCells, FillTheSolidWithConvexCellsThatDoNotOverlap) {
  const CutCase c = GetParam();
  const Mesh* source = Mesh::Primitive(c.mesh);
  ASSERT_NE(source, nullptr);
  auto cells = CutIntoCells(*source, c.scale, c.count, 7);
  ASSERT_GE(static_cast<int>(cells.size()), c.count - 1) << "hardly any cell comes out empty";
  ASSERT_LE(static_cast<int>(cells.size()), c.count);
  float whole = EnclosedVolume(*source, c.scale), sum = 0;
  // Scaling the corners one by one keeps `lo` below `hi` only for positive scales, which all the
  // cases use.
  Vector3 lo = Vector3::Scale(source->boundsMin, c.scale), hi = Vector3::Scale(source->boundsMax, c.scale);
  for (const FractureCell& cell : cells) {
    sum += cell.volume;
    EXPECT_GT(EnclosedVolume(cell.mesh), 0) << "faces wound so the renderer sees them from outside";
    // The stored volume must agree with the one measured from the mesh. The tolerance is relative
    // to the whole solid, so it suits cases of different size.
    EXPECT_NEAR(EnclosedVolume(cell.mesh), cell.volume, 1e-5f * whole);
    for (Vector3 corner : cell.corners) {
      EXPECT_LE(Outside(cell, corner), 1e-4f) << "convex: every corner on the inner side of every face";
      // Corners are stored relative to the cell's centre; adding the centre brings them into the
      // solid's frame, where the bounds are.
      Vector3 p = corner + cell.centre;
      EXPECT_GE(p.x, lo.x - 1e-4f);
      EXPECT_LE(p.x, hi.x + 1e-4f);
      EXPECT_GE(p.y, lo.y - 1e-4f);
      EXPECT_LE(p.y, hi.y + 1e-4f);
      EXPECT_GE(p.z, lo.z - 1e-4f);
      EXPECT_LE(p.z, hi.z + 1e-4f);
    }
  }
  EXPECT_NEAR(sum, whole, 0.002f * whole) << "the cells fill the solid";
  // Each cell's middle lies inside that cell and no other.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = 0; j < cells.size(); ++j) {
      // Outside expects a point in cell j's own frame, hence the subtraction. For i == j this is
      // the origin, which must lie strictly inside.
      Vector3 middleOfI = cells[i].centre - cells[j].centre;
      if (i == j) EXPECT_LT(Outside(cells[j], middleOfI), 0);
      else EXPECT_GT(Outside(cells[j], middleOfI), 0) << "cell " << i << " overlaps cell " << j;
    }
}

// With a count of 1 the lower limit on the number of cells is 0, but an empty result would still
// fail because the volumes must add up to the whole solid.
INSTANTIATE_TEST_SUITE_P(Solids, FractureCells,
                         ::testing::Values(CutCase{"box", {1, 1, 1}, 8}, CutCase{"box", {2.4f, 2, 0.2f}, 9},
                                           CutCase{"cylinder", {0.9f, 1.6f, 0.9f}, 12},
                                           CutCase{"sphere", {1, 1, 1}, 6}, CutCase{"capsule", {1, 1, 1}, 5},
                                           CutCase{"box", {1, 1, 1}, 1}));

TEST(FractureCutting, TheSameSeedCutsTheSameCellsAndAnotherSeedOthers) {
  const Mesh* box = Mesh::Primitive("box");
  auto a = CutIntoCells(*box, {1, 1, 1}, 6, 3), b = CutIntoCells(*box, {1, 1, 1}, 6, 3),
       c = CutIntoCells(*box, {1, 1, 1}, 6, 4);
  ASSERT_EQ(a.size(), b.size());
  // A different number of cells already proves the cuts differ. Centres are compared only when the
  // counts match, which also keeps `c[i]` in range.
  bool sameAsOther = a.size() == c.size();
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].centre, b[i].centre);
    EXPECT_EQ(a[i].mesh.vertices.size(), b[i].mesh.vertices.size());
    if (sameAsOther) sameAsOther = Vector3::Distance(a[i].centre, c[i].centre) < 1e-4f;
  }
  EXPECT_FALSE(sameAsOther);
}

TEST(FractureCutting, PiecesComeOutOfComparableSizeNoSliversAmongThem) {
  for (const char* solid : {"box", "cylinder", "sphere"})
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(solid) + " seed " + std::to_string(seed));
      auto cells = CutIntoCells(*Mesh::Primitive(solid), {1, 2, 1}, 12, seed);
      float average = 0;
      // Dividing each volume by the count while summing gives the mean directly. With 12 cells the
      // mean is a twelfth of the cut volume, so each piece must exceed 2.5 percent of it.
      for (auto& c : cells) average += c.volume / cells.size();
      for (auto& c : cells) EXPECT_GT(c.volume, 0.3f * average);
    }
}

TEST(FractureCutting, AnOpenSurfaceEnclosesNothingToCut) {
  for (const char* open : {"plane", "quad", "disc"}) {
    SCOPED_TRACE(open);
    // A surface without an inside is a valid argument that gives an empty list, so callers must be
    // ready for no cells at all.
    EXPECT_TRUE(CutIntoCells(*Mesh::Primitive(open), {1, 1, 1}, 6, 1).empty());
  }
}

TEST(FractureCutting, OuterFacesKeepTheMeshsSmoothNormalsAndCutFacesAreFlat) {
  auto cells = CutIntoCells(*Mesh::Primitive("cylinder"), {1, 1, 1}, 4, 2);
  ASSERT_FALSE(cells.empty());
  int side = 0, flat = 0;
  for (const FractureCell& cell : cells) {
    const Mesh& m = cell.mesh;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const MeshVertex* v[3] = {&m.vertices[m.indices[i]], &m.vertices[m.indices[i + 1]], &m.vertices[m.indices[i + 2]]};
      Vector3 n = Vector3::Cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      // This limit is far smaller than the one in Outside, so small triangles that are skipped
      // there still have their normals checked here.
      if (n.sqrMagnitude() < 1e-12f) continue;
      n = n.normalized();
      bool isFlat = true, isSide = true;
      for (auto* c : v) {
        Vector3 p = c->position + cell.centre;
        // A flat face has all three vertex normals along the face normal. A side face has its
        // vertices 0.5 from the axis and their normals horizontal, pointing straight away from it.
        isFlat = isFlat && Vector3::Dot(c->normal, n) > 0.9999f;
        // The position has to be in the solid's frame for this, since the cylinder's axis runs
        // through that origin and not through the cell's centre.
        isSide = isSide && std::abs(std::hypot(p.x, p.z) - 0.5f) < 5e-3f && std::abs(c->normal.y) < 1e-3f &&
                 Vector3::Dot(c->normal, Vector3{p.x, 0, p.z}.normalized()) > 0.999f;
      }
      EXPECT_TRUE(isFlat || isSide) << "a face is either flat (cut, or an end) or part of the round side";
      // A triangle that passes both tests counts only as flat, so `side` counts just those whose
      // normals really differ from the face normal.
      side += isSide && !isFlat;
      flat += isFlat;
    }
  }
  EXPECT_GT(side, 0) << "the round side keeps its smooth normals";
  EXPECT_GT(flat, 0);
}

}  // namespace
}  // namespace engine
