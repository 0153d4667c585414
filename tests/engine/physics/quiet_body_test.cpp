// A kinematic body on a layer that collides with nothing takes no part in the play: two worlds with the
// same falling, colliding boxes come out bit for bit alike whether or not one of them also holds such a
// body moving about among the boxes, and a body switched onto or off such a layer at run time matches a
// world where it is made or taken away at that moment. Queries still see it.

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

constexpr int kQuietLayer = 25;
constexpr int kSteps = 240;
constexpr int kSwitchStep = 40;

/// How the matrix leaves the quiet layer: ignoring every layer, or only those anything is on (the
/// unnamed layers still collide with it, as a project's matrix usually has them).
enum class Matrix { IgnoresAll, IgnoresLayersInUse };
/// What the extra body does at kSwitchStep: nothing, or its layer changes (the other world makes or
/// destroys a like body on the colliding layer at that step).
enum class Switch { None, ToColliding, ToQuiet };

struct QuietCase {
  const char* name;
  Matrix matrix;
  Switch change;
};
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

void SetQuietLayer(Matrix m) {
  ProjectSettings& settings = ProjectSettings::Get();
  for (int layer = 0; layer < 32; ++layer)
    if (m == Matrix::IgnoresAll || layer == 0 || layer == kQuietLayer)
      settings.SetLayersCollide(kQuietLayer, layer, false);
}

/// A world of a floor and a heap of boxes dropped onto each other.
struct Heap {
  Heap() {
    GameObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 12; ++i) {
      GameObject* go = world.CreateObject("box");
      go->transform().SetPosition({0.3f * static_cast<float>(i % 3) - 0.3f, 0.6f + 0.7f * static_cast<float>(i),
                                   0.25f * static_cast<float>(i % 4) - 0.4f});
      go->transform().SetRotation(Quaternion::Euler(7.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 0));
      go->AddComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 0.6f});
      Rigidbody* rb = go->AddComponent<Rigidbody>();
      rb->SetMass(1.0f + 0.5f * static_cast<float>(i % 3));
      boxes.push_back(rb);
    }
  }

  /// A kinematic box on `layer`, where the path puts it at `step`.
  Rigidbody* AddMover(int layer, int step) {
    GameObject* go = world.CreateObject("mover");
    go->layer = layer;
    go->transform().SetPosition(PathAt(step));
    go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
    mover = go->AddComponent<Rigidbody>();
    mover->SetIsKinematic(true);
    return mover;
  }

  /// An arbitrary path sweeping through the heap.
  static Vector3 PathAt(int step, float speed = 1) {
    float t = static_cast<float>(step) * 0.05f * speed;
    return {1.5f * std::sin(1.3f * t), 0.4f + 1.2f * std::fabs(std::sin(0.7f * t)), 1.5f * std::cos(2.1f * t)};
  }

  void Step(int step) {
    if (mover) mover->MovePosition(PathAt(step + 1, pathSpeed));
    world.FixedStepOnce();
  }

  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
  std::vector<Rigidbody*> boxes;
  Rigidbody* mover = nullptr;
  float pathSpeed = 1;
};

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class QuietBodyTest : public PhysicsTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietBodyTest, HeapPlaysAlikeWithOrWithoutTheQuietBody) {
  const QuietCase& c = GetParam();
  SetQuietLayer(c.matrix);
  auto plain = std::make_unique<Heap>();
  auto withMover = std::make_unique<Heap>();
  // The plain world holds a like body on the colliding layer while the other's is not quiet.
  if (c.change == Switch::ToQuiet) {
    plain->AddMover(0, 0);
    withMover->AddMover(0, 0);
  } else {
    withMover->AddMover(kQuietLayer, 0);
  }
  std::vector<Vector3> atSwitch;
  for (int step = 0; step < kSteps; ++step) {
    if (step == kSwitchStep && c.change == Switch::ToColliding) {
      plain->AddMover(0, step);
      withMover->mover->gameObject().layer = 0;
      for (Rigidbody* b : withMover->boxes) atSwitch.push_back(b->position());
    }
    if (step == kSwitchStep && c.change == Switch::ToQuiet) {
      plain->mover->gameObject().SetActive(false);
      plain->mover = nullptr;
      withMover->mover->gameObject().layer = kQuietLayer;
      withMover->pathSpeed = 2.7f;  // off its old path: only a body in the world could matter now
    }
    plain->Step(step);
    withMover->Step(step);
  }
  for (size_t i = 0; i < plain->boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(plain->boxes[i]->position(), withMover->boxes[i]->position()));
    EXPECT_TRUE(SameBits(plain->boxes[i]->rotation(), withMover->boxes[i]->rotation()));
  }
  if (c.change != Switch::ToColliding) return;
  // Once on the colliding layer the body sweeps the heap about.
  float furthest = 0;
  for (size_t i = 0; i < atSwitch.size(); ++i)
    furthest = std::max(furthest, Vector3::Distance(atSwitch[i], withMover->boxes[i]->position()));
  EXPECT_GT(furthest, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietBodyTest,
                         ::testing::Values(QuietCase{"IgnoresAll", Matrix::IgnoresAll, Switch::None},
                                           QuietCase{"UnnamedLayersStillCollide", Matrix::IgnoresLayersInUse,
                                                     Switch::None},
                                           QuietCase{"SwitchedToColliding", Matrix::IgnoresAll, Switch::ToColliding},
                                           QuietCase{"SwitchedToQuiet", Matrix::IgnoresAll, Switch::ToQuiet}),
                         [](const auto& info) { return std::string(info.param.name); });

// Queries whose mask holds the quiet layer find the body where it was last put; others pass it by.
TEST_F(QuietBodyTest, QueriesSeeTheQuietBodyOnlyThroughItsLayer) {
  SetQuietLayer(Matrix::IgnoresAll);
  Floor();
  GameObject* go = Object("mover", {0, 2, 0});
  go->layer = kQuietLayer;
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({1, 1, 1});
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Step();
  const uint32_t quiet = 1u << kQuietLayer;
  for (Vector3 at : {Vector3{0, 2, 0}, Vector3{5, 3, -1}}) {
    SCOPED_TRACE(at.x);
    auto hit = physics.Raycast({at.x, 10, at.z}, {0, -1, 0}, 20, quiet);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->point.y, at.y + 0.5f, 1e-4f);
    EXPECT_EQ(physics.RaycastAll({at.x, 10, at.z}, {0, -1, 0}, 20, kAllLayers).size(), 2u);  // and the floor
    EXPECT_TRUE(physics.RaycastAny({at.x, 10, at.z}, {0, -1, 0}, 20, quiet));
    EXPECT_FALSE(physics.RaycastAny({at.x, 10, at.z}, {0, -1, 0}, at.y, quiet));  // ends above it
    auto passed = physics.Raycast({at.x, 10, at.z}, {0, -1, 0}, 20, ~quiet);
    ASSERT_TRUE(passed.has_value());
    EXPECT_NE(passed->collider, box);
    EXPECT_EQ(physics.OverlapSphere(at, 0.2f, quiet), std::vector<Collider*>{box});
    EXPECT_TRUE(physics.OverlapSphere(at, 0.2f, ~quiet).empty());
    rb->MovePosition({5, 3, -1});
    Step();
  }
  // Put somewhere (not moved), it is seen there before the next step.
  rb->transform().SetPosition({-4, 1, 4});
  EXPECT_EQ(physics.OverlapSphere({-4, 1, 4}, 0.2f, quiet), std::vector<Collider*>{box});
}

// Only a kinematic body is kept out: a moving one on the quiet layer still falls (through everything),
// and a kinematic one comes back in when something appears on a layer its own still meets.
TEST_F(QuietBodyTest, OnlyBodiesThatCanMeetNothingAreKeptOut) {
  SetQuietLayer(Matrix::IgnoresLayersInUse);
  Floor();
  GameObject* faller = Object("faller", {3, 2, 0});
  faller->layer = kQuietLayer;
  faller->AddComponent<SphereCollider>()->SetRadius(0.3f);
  Rigidbody* falling = faller->AddComponent<Rigidbody>();
  GameObject* shelf = Object("shelf", {0, 1, 0});
  shelf->layer = kQuietLayer;
  shelf->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
  shelf->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Step(60);
  EXPECT_LT(falling->position().y, 0.0f);  // fell through the floor it ignores
  // Layer 30 has no name and the matrix still lets it meet the quiet layer.
  Rigidbody* box = Box("box", {0, 2, 0}, {0.4f, 0.4f, 0.4f});
  box->gameObject().layer = 30;
  Step(60);
  EXPECT_NEAR(box->position().y, 1.3f, 0.02f);  // on the shelf's top
}

}  // namespace
}  // namespace engine::testing
