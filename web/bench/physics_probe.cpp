// One seeded physics workload, built both natively and for the browser, so that the two can be compared
// in one run of scripts/bench: seven fighters walking in the sandbox (the desktop benchmark's "seven
// fighters physics step while walking"), 60 frames to settle, then 600 fixed steps, with the physics step
// timed from the last FixedUpdate to the end of the services' fixed step. Prints
//   physics step us: X      the mean time of one physics step
//   poses: HEX              a digest of every body's position and rotation bits after the run
// Equal digests mean the two builds computed the same physics, bit for bit.
//
//   physics_probe [ASSETS_DIR]

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/physics_clock.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

using brawl::bench::physicsClock;

constexpr int kSettleFrames = 60;
constexpr int kTimedSteps = 600;

void Digest(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xff;
    h *= 1099511628211ull;
  }
}

uint64_t PoseDigest(World& world) {
  uint64_t h = 1469598103934665603ull;
  for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>()) {
    Vector3 p = body->transform().position();
    Quaternion q = body->transform().rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Digest(h, f);
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  Assets::SetRoot(argc > 1 ? argv[1] : Assets::Discover(argv[0]));
  std::vector<std::string> faults;
  if (!ProjectSettings::Get().Load(Assets::root() + "/project.json", faults)) {
    for (auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    return 1;
  }
  Random::InitState(1);
  Time::Reset();
  World world;
  if (!world.service<SceneManager>().LoadNow("sandbox")) return 1;
  float x = -9;
  for (const char* name : {"fighter/PlayerAI_9", "fighter/PlayerAI_10", "fighter/PlayerAI_11"}) {
    if (auto* prefab = SceneFile::Template(name))
      world.Instantiate(*prefab->root(), Vector3(x, 0, -4), Quaternion::identity());
    x += 9;
  }
  for (int i = 0; i < kSettleFrames; ++i) world.Frame(Time::fixedDeltaTime);
  world.CreateObject("PhysicsStartMark")->AddComponent<brawl::bench::PhysicsStartMark>();
  world.service<brawl::bench::PhysicsEndMark>();
  for (int i = 0; i < kTimedSteps; ++i) world.Frame(Time::fixedDeltaTime);  // one fixed step a frame
  std::printf("physics step us: %.2f\n", physicsClock.NanosecondsPerStep() / 1e3);
  std::printf("poses: %016llx\n", static_cast<unsigned long long>(PoseDigest(world)));
  return 0;
}
