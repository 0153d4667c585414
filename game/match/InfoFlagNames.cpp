/*
 * Loads a country's names from a JSON pool and hands them out at random, remembering those used.
 * Awake appends the pool to _names and copies the result into _namesList, which FindName shrinks
 * while _names stays whole. Before Awake that working list is empty, so FindName gives a numbered
 * "Player" name.
 */
#include "game/match/InfoFlagNames.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"

std::vector<std::string> InfoFlagNames::LoadPool(const std::string& pool) {
  if (std::string problem = engine::Assets::NameProblem(pool); !problem.empty()) {
    engine::Log::ErrorF("name pool \"{}\" cannot be used: {}", pool.substr(0, 80), problem);
    return {};
  }
  std::string file = engine::Assets::root() + "/config/names/" + pool + ".json";
  std::ifstream in(file);
  if (!in) {
    engine::Log::ErrorF("name pool \"{}\" not found at {}", pool, file);
    return {};
  }
  // With exceptions off, malformed JSON gives a discarded value, which is not an object, so it
  // ends in the empty-pool log entry below.
  auto json = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (json.is_object() && json.contains("names") && json["names"].is_array())
    for (auto& n : json["names"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  if (names.empty()) engine::Log::ErrorF("name pool {} holds no names", file);
  return names;
}

void InfoFlagNames::Awake() {
  if (!_flagMaterial && flagPicture) {
    pictureMaterial_ = std::make_unique<engine::Material>();
    pictureMaterial_->mainTexture = flagPicture;
    pictureMaterial_->unlit = true;
    _flagMaterial = pictureMaterial_.get();
  }
  if (!namePool.empty())
    for (auto& n : LoadPool(namePool)) _names.push_back(n);
  _namesList = _names;
}

std::optional<std::string> InfoFlagNames::FindName() {
  if (_namesList.empty()) return "Player" + std::to_string(engine::Random::Range(0, 5000));
  const size_t tries = _namesList.size();
  for (size_t i = 0; i < tries; ++i) {
    size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_namesList.size())));
    std::string name = _namesList[pick];
    // Picked names leave the list, so a used one turns up only as a duplicate: with A listed twice
    // and nothing else, the second call spends its single try on the other A and returns no name.
    if (std::find(_usedNames.begin(), _usedNames.end(), name) != _usedNames.end()) continue;
    _namesList.erase(_namesList.begin() + static_cast<long>(pick));
    _usedNames.push_back(name);
    return name;
  }
  return std::nullopt;
}

REGISTER_COMPONENT(InfoFlagNames) {
  t.Field("_country", &InfoFlagNames::_country);
  t.Field("_flagMaterial", &InfoFlagNames::_flagMaterial);
  t.Field("_names", &InfoFlagNames::_names);
  t.Field("namePool", &InfoFlagNames::namePool);
  t.Field("flagPicture", &InfoFlagNames::flagPicture);
}
