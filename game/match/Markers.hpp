#pragma once
// Scene markers the match finds its places by: spawn points, throw points, wander points; the per-scene
// difficulty tables; the outfit part lists.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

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

/// The extra pieces shown and hidden together with an outfit (a hat's brim, a cape's clasp).
class acilacak_kiyafetler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> kiyafet;
};

/// An opponent's wardrobe: its outfits and its body material. The fighter's body parts each draw their
/// own colour, so `govde` lists the renderers that take the outfit's colour as well.
class kiyafet_secim_ai : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> kiyafet;
  engine::Ref<engine::Material> mat;
  std::vector<engine::Ref<engine::MeshRenderer>> govde;
};
