#pragma once
// What a run of the game sets up around the world: the engine services, the game's trace columns,
// the start scene and how scripted input finds its targets.

#include <string>

#include "app/options.hpp"
#include "app/trace_writer.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace brawl::app {

void InstallGameServices(engine::World& world, const RunOptions& options);
TraceSource MakeTraceSource(engine::World& world);
/// The scene a plain start opens: the first scene of the build list that has a scene file.
std::string DefaultStartScene();
/// What a script's target names: an interface element by its path from the scene root, or by a name
/// exactly one active object has. `matches` counts the active objects of that name (a name two of them
/// carry is ambiguous, not unknown).
struct ScriptTarget {
  engine::GameObject* object = nullptr;
  int matches = 0;
};
ScriptTarget MatchScriptTarget(engine::World& world, const std::string& target);
/// The element alone (null when unknown or ambiguous).
inline engine::GameObject* FindScriptTarget(engine::World& world, const std::string& target) {
  return MatchScriptTarget(world, target).object;
}

}  // namespace brawl::app
