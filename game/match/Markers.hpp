#pragma once
// Scene markers the match finds its places by: spawn points, throw points, wander points; the per-scene
// difficulty tables. The outfit holders are in game/results/outfits.hpp.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/results/outfits.hpp"

/// Where a fighter may start; announces itself to the match shortly after it is enabled.
class SpawnPoint : public engine::Component {
 public:
  void OnEnable() override;
  void SpawnPointGonder();
};

/// Where an opponent carries a lifted fighter to throw it.
class ThrowPoint : public engine::Component {
 public:
  void OnEnable() override;
  void AddTrhowPoints();
};

/// A wander point; `secili` while an opponent holds it as its goal.
class null_point : public engine::Component {
 public:
  bool secili = false;
};

/// Difficulty by rank (25 entries each): opponents' knock-out resistance, the player's get-up time.
class OyunZorlasmaDegerleri : public engine::Component {
 public:
  std::vector<float> YapayZeklarBayilmaDegerler;
  std::vector<float> PlayerKalkisDegerier;
  std::vector<float> AiVurusMultipliers;
};
