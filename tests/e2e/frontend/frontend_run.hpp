#pragma once
// A headless run of the shipped game in this process, frame by frame on the virtual clock (1/60 s), with
// the services every run installs, so a test can look at the scene, the panels and the saved settings
// after every frame. Taps land where the input script's would: at the centre of the named element.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_services.hpp"
#include "app/options.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"

namespace brawl::testing {

class FrontendRun {
 public:
  explicit FrontendRun(const std::string& prefsPath, const std::string& hostConfig = "") {
    engine::Assets::SetRoot(engine::Assets::Discover(""));
    std::vector<std::string> faults;
    EXPECT_TRUE(engine::ProjectSettings::Get().Load(engine::Assets::root() + "/project.json", faults));
    engine::Random::InitState(1);
    engine::PlayerPrefs::Open(prefsPath);
    engine::Input::Reset();
    engine::Input::SetWindowSize({540, 960});
    engine::Time::Reset();
    world_ = std::make_unique<engine::World>();
    app::RunOptions options;
    options.headless = true;
    options.hostConfigPath = hostConfig;
    app::InstallGameServices(*world_, options);
  }
  ~FrontendRun() {
    world_.reset();
    engine::PlayerPrefs::Commit();
    engine::PlayerPrefs::Close();
    engine::Time::Reset();
  }

  bool Load(const std::string& scene) { return engine::SceneManager::Get().LoadNow(scene); }

  /// One frame as the game runner makes it: frame start, pointer events, simulation, frame end.
  void Frame() {
    engine::World& w = *world_;
    w.BeginFrame();
    engine::Input::BeginFrame();
    for (auto& p : releases_)
      engine::Input::PushPointer({engine::PointerInput::Type::Release, engine::Canvas::ReferenceToScreen(p), 0});
    releases_.clear();
    for (auto& p : presses_) {
      engine::Input::PushPointer({engine::PointerInput::Type::Press, engine::Canvas::ReferenceToScreen(p), 0});
      releases_.push_back(p);
    }
    presses_.clear();
    w.service<engine::EventSystem>().Process();
    w.Simulate(1.0f / 60);
    w.EndFrame();
  }
  /// Frames until `seconds` of real time have passed since the start of the run.
  void RunUntil(double seconds) {
    while (engine::Time::realtimeSinceStartup < seconds - 1e-9) Frame();
  }
  /// A tap on the element at `target` (a path, or a name one active object has): pressed in the next
  /// frame, released in the one after, so the click happens then.
  void Tap(const std::string& target) {
    engine::GameObject* o = app::FindScriptTarget(*world_, target);
    ASSERT_NE(o, nullptr) << "no target " << target;
    auto centre = world_->service<engine::EventSystem>().ReferenceCentreOf(*o);
    ASSERT_TRUE(centre) << target << " is not an interface element";
    presses_.push_back(*centre);
  }

  engine::World& world() { return *world_; }
  std::string scene() const { return world_->activeScene().name; }
  engine::GameObject* Find(const std::string& path) const { return world_->Find(path); }
  double now() const { return engine::Time::realtimeSinceStartup; }

 private:
  std::unique_ptr<engine::World> world_;
  std::vector<engine::Vector2> presses_, releases_;
};

}  // namespace brawl::testing
