// The physics step of ragdoll fighters through the engine layer against the same Bullet bodies and
// constraints stepped bare, and how the step grows with the number of fighters.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/soft_row_solver.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// One row of the skeleton table. A parent's row must come before its children's, because
// BuildRagdoll looks the parent up among the objects it has already made.
struct Bone {
  const char* name;
  int parent;  // index into the table, -1 for the pelvis
  Vector3 offset;  // from the parent's origin
  Vector3 size;    // box extents (capsule: radius from x, height from y)
  float mass;
  bool capsule;
  bool hinge;  // elbows and knees; the rest are drive joints
};

// 16 bodies, 15 joints: the mix a fighter uses (4 hinges, 11 drive joints).
const Bone kBones[16] = {
    {"pelvis", -1, {0, 1.0f, 0}, {0.3f, 0.2f, 0.2f}, 10, false, false},
    {"spine", 0, {0, 0.2f, 0}, {0.28f, 0.2f, 0.18f}, 8, false, false},
    {"chest", 1, {0, 0.22f, 0}, {0.34f, 0.25f, 0.2f}, 10, false, false},
    {"head", 2, {0, 0.3f, 0}, {0.11f, 0.3f, 0}, 4, true, false},
    {"upperArmL", 2, {-0.25f, 0.08f, 0}, {0.06f, 0.3f, 0}, 2, true, false},
    {"forearmL", 4, {0, -0.3f, 0}, {0.05f, 0.28f, 0}, 1.5f, true, true},
    {"handL", 5, {0, -0.28f, 0}, {0.08f, 0.1f, 0.04f}, 0.5f, false, false},
    {"upperArmR", 2, {0.25f, 0.08f, 0}, {0.06f, 0.3f, 0}, 2, true, false},
    {"forearmR", 7, {0, -0.3f, 0}, {0.05f, 0.28f, 0}, 1.5f, true, true},
    {"handR", 8, {0, -0.28f, 0}, {0.08f, 0.1f, 0.04f}, 0.5f, false, false},
    {"thighL", 0, {-0.1f, -0.12f, 0}, {0.08f, 0.42f, 0}, 6, true, false},
    {"shinL", 10, {0, -0.42f, 0}, {0.06f, 0.4f, 0}, 4, true, true},
    {"footL", 11, {0, -0.42f, 0.05f}, {0.1f, 0.06f, 0.22f}, 1, false, false},
    {"thighR", 0, {0.1f, -0.12f, 0}, {0.08f, 0.42f, 0}, 6, true, false},
    {"shinR", 13, {0, -0.42f, 0}, {0.06f, 0.4f, 0}, 4, true, true},
    {"footR", 14, {0, -0.42f, 0.05f}, {0.1f, 0.06f, 0.22f}, 1, false, false},
};

// Makes one object per row of kBones, in table order. Both vectors grow by one per row, so a row's
// index in the table is also its index here, and b.parent can be used directly to find the
// parent's transform and body.
void BuildRagdoll(World& world, Vector3 at) {
  std::vector<GameObject*> objects;
  std::vector<Rigidbody*> bodies;
  for (const Bone& b : kBones) {
    Transform* parent = b.parent < 0 ? nullptr : &objects[static_cast<size_t>(b.parent)]->transform();
    GameObject* go = world.CreateObject(b.name, parent);
    // Only the pelvis takes the ragdoll's place in the world; every other offset is relative to
    // its parent. The chest ends up 1.0 + 0.2 + 0.22 = 1.42 above the given point.
    go->transform().SetLocalPosition(b.parent < 0 ? at + b.offset : b.offset);
    if (b.capsule) {
      auto* c = go->AddComponent<CapsuleCollider>();
      c->SetRadius(b.size.x);
      c->SetHeight(b.size.y);
      // The bone's origin is its joint, so the capsule is shifted by half its height, up for an
      // offset of zero or more and down for a negative one. The head (height 0.3) gets +0.15, a
      // forearm (height 0.28, offset -0.3) gets -0.14.
      c->SetCenter({0, b.parent < 0 || b.offset.y >= 0 ? b.size.y * 0.5f : -b.size.y * 0.5f, 0});
    } else {
      go->AddComponent<BoxCollider>()->SetSize(b.size);
    }
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(b.mass);
    // The pelvis has no parent to be joined to, which leaves the whole ragdoll free to fall.
    if (b.parent >= 0) {
      if (b.hinge) {
        auto* h = go->AddComponent<HingeJoint>();
        h->SetAxis({1, 0, 0});
        h->SetConnectedBody(bodies[static_cast<size_t>(b.parent)]);
        h->SetSpring(JointSpring{400, 20, 30});
        h->SetUseSpring(true);
        h->SetLimits(JointLimits{-5, 140, 0, 0.2f, 0});
        h->SetUseLimits(true);
      } else {
        auto* j = go->AddComponent<ConfigurableJoint>();
        j->SetConnectedBody(bodies[static_cast<size_t>(b.parent)]);
        // The first three motions are locked and the last three limited, so a bone cannot drift
        // off its parent but can turn within the angular limits set below.
        for (int a = 0; a < 3; ++a) j->SetMotion(a, ConfigurableJointMotion::Locked);
        for (int a = 3; a < 6; ++a) j->SetMotion(a, ConfigurableJointMotion::Limited);
        j->SetLowAngularXLimit(SoftJointLimit{-40, 0, 0});
        j->SetHighAngularXLimit(SoftJointLimit{40, 0, 0});
        j->SetAngularYLimit(SoftJointLimit{45, 0, 0});
        j->SetAngularZLimit(SoftJointLimit{45, 0, 0});
        j->SetAngularXDrive(JointDrive{2000, 50, 1e6f});
        j->SetAngularYZDrive(JointDrive{2000, 50, 1e6f});
        // The bones are built without rotation, so a tilted target keeps the drives pulling
        // instead of starting out satisfied.
        j->SetTargetRotation(Quaternion::Euler(10, 0, 5));
      }
    }
    objects.push_back(go);
    bodies.push_back(rb);
  }
}

// A floor and a square-ish grid of ragdolls in an engine world, already stepped 50 times when the
// constructor returns. It is both the subject of the engine benchmark and the source BareScene
// copies from.
struct EngineScene {
  explicit EngineScene(int ragdolls) {
    Time::Reset();
    GameObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    // The side is the square root rounded up, so the grid always has room: 7 ragdolls give side 3
    // and rows of 3, 3 and 1; 56 give side 8 and seven full rows.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(ragdolls))));
    for (int i = 0; i < ragdolls; ++i) BuildRagdoll(world, {(i % side) * 2.5f, 0.0f, (i / side) * 2.5f});
    physics.Sync();
    // Fighters never rest: keep every body awake so the step measures moving ragdolls.
    for (auto* b : physics.data().bodies) b->rb->forceActivationState(DISABLE_DEACTIVATION);
    // These steps are outside the timed loop and let the ragdolls fall and start working against
    // their joints, so the first timed step is not one from the untouched build pose.
    for (int i = 0; i < 50; ++i) physics.FixedStep(Time::fixedDeltaTime);
  }
  World world;
  // Bound from the world above it, so it must stay declared after it. Both are ready before the
  // constructor's body runs.
  PhysicsWorld& physics = world.service<PhysicsWorld>();
};

/// The same Bullet bodies, shapes and constraint rows as an engine scene, in a world of their own.
struct BareScene {
  // Copies poses, velocities, masses and damping as they are after the source's 50 steps, so both
  // sides start from the same state. Collision shapes are borrowed, not copied: the source scene
  // must outlive this one.
  explicit BareScene(EngineScene& source) {
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    dynamics->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounding boxes of active objects only, so the static floor costs
    // nothing here.
    dynamics->setForceUpdateAllAabbs(false);
    dynamics->getSolverInfo().m_erp = 0.4f;
    detail::WorldData& w = source.physics.data();
    // Only colliders with a collision object of their own are copied here; the shapes of moving
    // bodies come along with the bodies in the next loop.
    for (detail::ColliderData* c : w.colliders)
      if (c->object) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(c->shape.get());
        o->setWorldTransform(c->object->getWorldTransform());
        o->setCollisionFlags(c->object->getCollisionFlags());
        o->setFriction(0.6f);
        dynamics->addCollisionObject(o.get());
        // Bullet's world keeps only a raw pointer, so this vector is what owns the object.
        statics.push_back(std::move(o));
      }
    for (detail::BodyData* b : w.bodies) {
      btRigidBody& s = *b->rb;
      // Bullet stores the inverse mass, so it is turned back: 0.1 becomes 10. That needs a body
      // with a mass above zero, which every row of kBones gives. There is no motion state, so the
      // pose is set by hand just below.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f / s.getInvMass(), nullptr, s.getCollisionShape(),
                                                    s.getLocalInertia());
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setCenterOfMassTransform(s.getCenterOfMassTransform());
      rb->setLinearVelocity(s.getLinearVelocity());
      rb->setAngularVelocity(s.getAngularVelocity());
      rb->setDamping(s.getLinearDamping(), s.getAngularDamping());
      rb->setFriction(s.getFriction());
      rb->forceActivationState(DISABLE_DEACTIVATION);
      dynamics->addRigidBody(rb.get());
      // Maps each engine body to its copy, so the joints below can be tied to the copies instead
      // of the source's bodies. All bodies must be in it before the first joint is made.
      copies[b] = rb.get();
      bodies.push_back(std::move(rb));
    }
    for (detail::JointData* j : w.joints) {
      if (!j->constraint) continue;
      btRigidBody& a = *copies[j->own];
      // A joint with no connected body is tied to Bullet's shared fixed body, that is, to the
      // world.
      btRigidBody& c = j->connected ? *copies[j->connected] : btTypedConstraint::getFixedBody();
      joints.push_back(std::make_unique<detail::JointConstraint>(a, c, j->constraint->frameA(),
                                                                 j->constraint->frameB(), j->rows));
      // The flag turns off collisions between the two jointed bodies.
      dynamics->addConstraint(joints.back().get(), true);
    }
  }
  // The vectors are destroyed before the dynamics world, since members die in reverse order, so
  // everything is taken out first or the world would be left with dangling pointers. Constraints
  // go before bodies because they refer to them.
  ~BareScene() {
    for (auto& j : joints) dynamics->removeConstraint(j.get());
    for (auto& b : bodies) dynamics->removeRigidBody(b.get());
    for (auto& o : statics) dynamics->removeCollisionObject(o.get());
  }
  // The declaration order matters: the dispatcher is built from the configuration, and the
  // dynamics world must die before the dispatcher, broadphase and solver it points to.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  detail::SoftRowSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<detail::JointConstraint>> joints;
  std::map<detail::BodyData*, btRigidBody*> copies;
};

void PhysicsStepEngine(benchmark::State& state) {
  EngineScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.physics.FixedStep(Time::fixedDeltaTime);
}
// The argument and the minimum time become part of the benchmark's name, as in
// PhysicsStepEngine/7/min_time:0.500. The report below looks results up by that name, so change
// both together.
BENCHMARK(PhysicsStepEngine)->Arg(7)->Arg(14)->Arg(28)->Arg(56)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void PhysicsStepBare(benchmark::State& state) {
  EngineScene scene(static_cast<int>(state.range(0)));
  // Declared after the scene, so it is destroyed first, while the shapes it borrows still exist.
  BareScene bare(scene);
  // With zero substeps allowed, Bullet takes exactly one step of the given length and accumulates
  // no leftover time, so one iteration is one step, as on the engine side.
  for (auto _ : state) bare.dynamics->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
}
BENCHMARK(PhysicsStepBare)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

BRAWL_BENCH_FINISH([] {
  using brawl::bench::NanosecondsOf;
  using brawl::bench::Report;
  double engine7 = NanosecondsOf("PhysicsStepEngine/7/min_time:0.500");
  double bare7 = NanosecondsOf("PhysicsStepBare/7/min_time:0.500");
  Report("physics step 7 ragdolls", engine7 / 1e3, "us");
  Report("physics step 7 ragdolls bare bullet", bare7 / 1e3, "us");
  if (bare7 > 0) Report("physics overhead ratio", engine7 / bare7);
  for (int n : {14, 28, 56})
    Report("physics step " + std::to_string(n) + " ragdolls",
           NanosecondsOf("PhysicsStepEngine/" + std::to_string(n) + "/min_time:0.500") / 1e3, "us");
  double engine56 = NanosecondsOf("PhysicsStepEngine/56/min_time:0.500");
  // The exponent k in time ~ n^k, from 7 to 56 ragdolls, a factor of 8. If the step takes 8 times
  // as long, k is 1 (linear); 16 times as long gives log 16 / log 8 = 1.33.
  if (engine7 > 0 && engine56 > 0) Report("physics growth exponent", std::log(engine56 / engine7) / std::log(8.0));
});

}  // namespace
