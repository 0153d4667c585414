#pragma once
// The project's settings as the game loads them, with a sandbox scene added to the build list so a
// test can load it by name (sandboxes are not part of the shipped list).

#include <string>
#include <vector>

#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"

namespace brawl::testing {

inline void LoadProjectWithSandbox(const std::string& sandbox) {
  std::vector<std::string> faults;
  engine::ProjectSettings::Get().Load(engine::Assets::root() + "/project.json", faults);
  auto list = engine::ProjectSettings::Get().buildList();
  list.push_back(sandbox);
  engine::ProjectSettings::Get().SetBuildList(list);
}

}  // namespace brawl::testing
