// The mesh fracture component: cut when it wakes, broken when switched on, at the next step: the
// object's look, colliders and body give way to one body per piece, placed where the piece was, its
// mass its share of the whole by volume, on the pieces' layer. The pieces fly apart from the hit the
// object last took (or from its middle without one) and come to rest on the floor; with a lifetime
// they are removed.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/fracture_cells.hpp"
#include "engine/render/mesh_fracture.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// Tests here build a crate through the fixture, alter the fracture's fields while it is still
// switched off, then enable it and step the world by hand, so the moment of the break is under the
// test's control. The results are read back through pieceObjects(), whose entries are references
// that turn false once their object is gone. Frames counts in sixtieths of a second, so 60 of them
// make one second of game time.
constexpr float kFrame = 1.0f / 60.0f;

class MeshFractureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time and the project settings are reached through static calls and so outlive a single test;
    // both go back to a known state before the world is filled.
    Time::Reset();
    Log::SetConsole(false);
    ProjectSettings::Get().ResetToDefaults();
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // One metre thick and centred at y = -0.5, so its top lies at y = 0. A crate two metres tall
    // with its centre at y = 1 then stands exactly on it.
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
  }
  void TearDown() override { Time::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  /// A crate standing on the floor, its fracture switched off.
  MeshFracture* Crate(Vector3 at, int pieces = 8) {
    GameObject* crate = world.CreateObject("Crate");
    // The crate is put together while inactive, so the fracture wakes only at SetActive(true),
    // when the mesh, the scale and the piece count it cuts by are all in place.
    crate->SetActive(false);
    crate->transform().SetPosition(at);
    crate->transform().SetLocalScale({1, 2, 1});
    crate->AddComponent<MeshRenderer>()->SetMeshName("box");
    crate->AddComponent<BoxCollider>();
    auto* fracture = crate->AddComponent<MeshFracture>();
    fracture->pieces = pieces;
    fracture->mass = 16;
    fracture->pieceLayer = 19;
    // Disabled before the object is activated: it still wakes and cuts, but does not break until a
    // test enables it.
    fracture->SetEnabled(false);
    crate->SetActive(true);
    return fracture;
  }
  World world;
};

TEST_F(MeshFractureTest, SwitchedOnItReplacesTheObjectByPiecesWhereTheyWereWeighingTheirShare) {
  MeshFracture* fracture = Crate({0, 1, 0});
  EXPECT_EQ(fracture->cellCount(), 8u) << "cut when it woke";
  GameObject& crate = fracture->gameObject();
  Frames(1);
  fracture->SetEnabled(true);
  EXPECT_FALSE(fracture->broken()) << "the break waits for the next step";
  world.FixedStepOnce();
  ASSERT_TRUE(fracture->broken());
  EXPECT_FALSE(crate.GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(crate.GetComponent<BoxCollider>()->enabled());
  // The expected cells come from cutting the same box at the crate's scaled size into the same
  // number of pieces. The checks below rely on the cut being repeatable, since piece i is compared
  // with cells[i].
  auto cells = CutIntoCells(*Mesh::Primitive("box"), {1, 2, 1}, 8, 1);
  ASSERT_EQ(fracture->pieceObjects().size(), cells.size());
  float mass = 0, volume = 0;
  // The total has to be known before any share can be checked. The crate encloses 1 x 2 x 1 = 2,
  // so a cell of volume 0.25 should weigh 16 * 0.25 / 2 = 2.
  for (auto& c : cells) volume += c.volume;
  for (size_t i = 0; i < cells.size(); ++i) {
    GameObject* piece = fracture->pieceObjects()[i].get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->layer, 19);
    EXPECT_EQ(piece->transform().parent(), crate.transform().parent()) << "beside the object";
    auto* body = piece->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->mass(), 16 * cells[i].volume / volume, 1e-4f);
    mass += body->mass();
    auto* hull = piece->GetComponent<MeshCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_TRUE(hull->convex());
    EXPECT_EQ(hull->vertices().size(), cells[i].corners.size());
    EXPECT_EQ(piece->GetComponent<MeshRenderer>()->mesh()->vertices.size(), cells[i].mesh.vertices.size());
  }
  EXPECT_NEAR(mass, 16, 1e-3f);
  // Placed where the piece was (measured before the first step moved them).
  for (size_t i = 0; i < cells.size(); ++i)
    EXPECT_LT(Vector3::Distance(fracture->pieceObjects()[i]->transform().position(), Vector3{0, 1, 0} + cells[i].centre),
              0.2f);

  // Enabling it again after the break must not bring out a second set: the list stays at 8 pieces
  // instead of growing to 16.
  fracture->SetEnabled(false);
  fracture->SetEnabled(true);
  world.FixedStepOnce();
  EXPECT_EQ(fracture->pieceObjects().size(), cells.size()) << "it breaks once";
}

TEST_F(MeshFractureTest, ThePiecesFlyFromTheHitAndComeToRestOnTheFloor) {
  struct Case {
    const char* name;
    bool hit;
  } cases[] = {{"hit from the left", true}, {"switched on with no hit", false}};
  float z = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // z grows before it is used, so the crates stand at z = 10 and z = 20 and the remains of the
    // first case stay clear of the second.
    MeshFracture* fracture = Crate({0, 1, z += 10});
    fracture->burstSpeed = 2;
    fracture->impactTransfer = 0.5f;
    Frames(1);
    Vector3 middle = fracture->transform().position();
    if (c.hit) {
      GameObject* ball = world.CreateObject("Ball");
      // With a radius of 0.2 the ball reaches to x = -0.6, just short of the crate's left face at
      // -0.5. That nearest point is where the pieces are expected to fly from.
      ball->transform().SetPosition({-0.8f, 1, z});
      ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
      auto* body = ball->AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      body->SetVelocity({6, 0, 0});
      // The collision is handed over directly, so the outcome does not hang on the physics finding
      // a contact. The ball moves at +6 and the crate stands still, so the relative velocity of -6
      // is the crate's minus the ball's.
      fracture->OnCollisionEnter([&] {
        Collision hit;
        hit.collider = ball->GetComponent<Collider>();
        hit.relativeVelocity = {-6, 0, 0};
        return hit;
      }());
      // Left in place, the ball could get in the way of the pieces while they settle.
      world.Destroy(ball);
    }
    fracture->SetEnabled(true);
    fracture->Update();  // the break, before any step: the velocities as the pieces are handed them
    Vector3 from = c.hit ? Vector3{-0.6f, 1, z} : middle;
    // The summed velocities tell the two cases apart: pieces bursting from the middle largely
    // cancel each other out, while a push they share survives the averaging.
    Vector3 spread{};
    for (auto& ref : fracture->pieceObjects()) {
      auto* body = ref->GetComponent<Rigidbody>();
      Vector3 away = ref->transform().position() - from;
      EXPECT_GT(Vector3::Dot(body->velocity(), away.normalized()), 0.0f) << "away from " << (c.hit ? "the hit" : "the middle");
      if (c.hit) EXPECT_GT(body->velocity().x, 0.0f) << "and along with the hitter";
      spread += body->velocity();
    }
    if (c.hit) EXPECT_GT(spread.x / fracture->pieceObjects().size(), 1.5f) << "thrown on by the hit";
    else EXPECT_LT(spread.magnitude() / fracture->pieceObjects().size(), 0.5f) << "a burst goes every way";
    Frames(60 * 5);
    for (auto& ref : fracture->pieceObjects()) {
      Vector3 at = ref->transform().position();
      EXPECT_GT(at.y, -0.05f) << "on the floor, not through it";
      EXPECT_LT(at.y, 1.2f) << "fallen";
      EXPECT_LT(ref->GetComponent<Rigidbody>()->velocity().magnitude(), 0.1f) << "at rest";
    }
  }
}

TEST_F(MeshFractureTest, PiecesWithALifetimeAreRemovedWhenItIsOver) {
  MeshFracture* fracture = Crate({0, 1, 0}, 4);
  fracture->pieceLifetime = 1;
  fracture->SetEnabled(true);
  // A lifetime of one second is 60 frames. The checks fall at 50 and at 70 frames, leaving ten on
  // either side so that the exact step of the break does not matter.
  Frames(50);
  for (auto& ref : fracture->pieceObjects()) EXPECT_TRUE(ref);
  Frames(20);
  for (auto& ref : fracture->pieceObjects()) EXPECT_FALSE(ref);
}

TEST_F(MeshFractureTest, AnObjectWithoutAMeshToBreakStaysWhole) {
  GameObject* empty = world.CreateObject("Empty");
  // The object is already active and has no renderer, so there is nothing to cut when the
  // component wakes. It is not switched off either, so the two frames below give it the chance to
  // break.
  auto* fracture = empty->AddComponent<MeshFracture>();
  EXPECT_EQ(fracture->cellCount(), 0u);
  Frames(2);
  EXPECT_FALSE(fracture->broken());
  EXPECT_TRUE(fracture->pieceObjects().empty());
}

}  // namespace
}  // namespace engine
