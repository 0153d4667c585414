#pragma once
// A small arena for the opponents' brains: the match manager kept asleep (only its lists and services
// are used), bare fighter records on inactive objects, and drivers on active objects of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/match/AIController.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/player/PlayerController_A.hpp"

namespace ai_test {

using namespace engine;

class Arena : public ::testing::Test {
 protected:
  World world;
  GameManager_A* gm = nullptr;
  PlayerController_A* human = nullptr;

  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    Random::InitState(7);
    GameObject* holder = world.CreateObject("GameManager");
    holder->SetActive(false);
    gm = holder->AddComponent<GameManager_A>();
    GameManager_A::gameManager = gm;
    human = Fighter("Player", false, {0, 0, 0});
    gm->player = &human->transform().parent()->gameObject();
    gm->me = human;
  }
  void TearDown() override {
    GameManager_A::gameManager = nullptr;
    Time::Reset();
  }

  /// A fighter record under an inactive root, as child 0 the way every fighter is built.
  PlayerController_A* Fighter(const std::string& name, bool ai, Vector3 at) {
    GameObject* root = world.CreateObject(name);
    root->SetActive(false);
    GameObject* body = world.CreateObject("Body", &root->transform());
    body->transform().SetPosition(at);
    auto* f = body->AddComponent<PlayerController_A>();
    f->isAI = ai;
    return f;
  }
  /// A driver for a new opponent at `at`; its start-up calls are cancelled so the test sets the state.
  AIController* Driver(const std::string& name, Vector3 at) {
    PlayerController_A* f = Fighter(name, true, at);
    GameObject* host = world.CreateObject(name + "Brain");
    host->transform().SetPosition(at);
    auto* d = host->AddComponent<AIController>();
    d->plc = f;
    d->CancelInvoke();
    d->canDoSelection = true;
    return d;
  }
  Transform* WanderPoint(const std::string& name, Vector3 at) {
    GameObject* p = world.CreateObject(name);
    p->transform().SetPosition(at);
    p->AddComponent<null_point>();
    gm->null_point.push_back(&p->transform());
    return &p->transform();
  }
  ThrowPoint* AddThrowPoint(const std::string& name, Vector3 at) {
    GameObject* p = world.CreateObject(name);
    p->SetActive(false);  // registered by hand, in the order the test wants
    p->transform().SetPosition(at);
    auto* tp = p->AddComponent<ThrowPoint>();
    gm->throwPoints.push_back(tp);
    return tp;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
  }
  bool Chasing(const AIController* d) const {
    for (auto& c : gm->beni_takip_edenler)
      if (c.get() == d->plc.get()) return true;
    return false;
  }
};

}  // namespace ai_test
