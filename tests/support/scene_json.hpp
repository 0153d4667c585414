#pragma once
// Scene files edited as JSON for a run: end-to-end tests place fighters and props where a case needs
// them without a scene file of their own.

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace brawl::testing {

using SceneEdit = std::function<void(nlohmann::json& objects)>;

/// The root object of that name among a scene's objects; throws when there is none, so a renamed
/// object fails the test instead of editing nothing.
inline nlohmann::json& ObjectNamed(nlohmann::json& objects, const std::string& name) {
  for (auto& o : objects)
    if (o["name"] == name) return o;
  throw std::runtime_error("the scene has no object named " + name);
}

}  // namespace brawl::testing
