#pragma once
// One country's pool of player names and its flag. Names are handed out once each per match; when the
// pool runs dry the label gets a made-up "Player" name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class InfoFlagNames : public engine::Component {
 public:
  std::string _country;
  engine::Ref<engine::Material> _flagMaterial;
  std::vector<std::string> _names;
  /// Name pool file under config/names/ (without ".json"); its names follow `_names`.
  std::string namePool;
  /// The flag picture ("Flags/Turkish"). Without a `_flagMaterial` the pool shows it on an unlit white
  /// material of its own, so the flag keeps its true colours whatever the lights.
  engine::Ref<engine::Texture> flagPicture;

  void Awake() override;
  /// One name not handed out before; no name only when every try hit a name already used.
  std::optional<std::string> FindName();
  void UsedAllNames() { _usedNames.clear(); }

  /// Reads config/names/<pool>.json: {"country": "...", "names": ["...", ...]}; empty when missing.
  static std::vector<std::string> LoadPool(const std::string& pool);

 private:
  std::vector<std::string> _namesList;
  std::vector<std::string> _usedNames;
  std::unique_ptr<engine::Material> pictureMaterial_;
};
