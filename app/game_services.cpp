/*
 * Prepares a world for a run from the options and answers questions the run asks of it: where
 * trace rows come from, which scene starts, and which object a script's target means. Nothing is
 * kept here; results are read from the world, the build list and the disk at the time of the call.
 */
#include "app/game_services.hpp"

#include <filesystem>

#include "engine/device/device.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "game/bot/PlayerBot.hpp"
#include "game/platform_services.hpp"
#include "game/trace/fighter_trace.hpp"

namespace brawl::app {

using namespace engine;

void InstallGameServices(World& world, const RunOptions& options) {
  brawl::InstallPlatformServices(world, options.headless);
  // Set after the platform services are installed, so a host config named in the options has the
  // last word.
  if (!options.hostConfigPath.empty())
    world.service<HostBridge>().SetHost(std::make_unique<DesktopHost>(options.hostConfigPath));
  // Text that does not parse yields no value and leaves the clock start untouched.
  if (auto start = Device::ParseLocalTime(options.clock)) Device::SetClockStart(*start);
  if (options.bot) brawl::bot::Install(world);
}

TraceSource MakeTraceSource(World& world) {
  TraceSource source;
  source.columns = brawl::FighterTraceColumns();
  // The lambda holds the world by reference, so the world must outlive the returned source.
  source.rows = [&world] { return brawl::FighterTraceRows(world); };
  return source;
}

std::string DefaultStartScene() {
  for (auto& name : ProjectSettings::Get().buildList()) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as "no such file" instead of throwing.
    if (std::filesystem::exists(Assets::ScenePath(name), ec)) return name;
  }
  return "";
}

ScriptTarget MatchScriptTarget(World& world, const std::string& target) {
  // A slash marks a path. A root object's bare name has none, so it goes through the name search
  // below.
  if (target.find('/') != std::string::npos) {
    GameObject* found = world.Find(target);
    return {found, found ? 1 : 0};
  }
  GameObject* found = nullptr;
  int count = 0;
  for (Scene* s : world.LoadedScenes())
    for (GameObject* r : s->roots()) {
      std::vector<GameObject*> stack{r};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->activeInHierarchy() && o->name == target) {
          found = o;
          ++count;
        }
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
      }
    }
  // Two active objects named "Button" give {nullptr, 2}, and none gives {nullptr, 0}, so a caller
  // can tell ambiguous from unknown.
  return {count == 1 ? found : nullptr, count};
}

}  // namespace brawl::app
