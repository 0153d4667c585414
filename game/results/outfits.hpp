#pragma once
// A fighter's outfits: the outfit holder on a fighter's root (its outfit objects, the body colour and
// the growth of a fighter that scores) and the list of extra pieces each outfit object shows with it.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

class PlayerController_A;

/// The extra pieces shown and hidden together with an outfit (a hat's brim, a cape's clasp).
class acilacak_kiyafetler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> kiyafet;
};

/// The outfit holder on a fighter's root; child 0 of the root is the body with the fighter record.
/// The fighter's body parts each draw their own colour, so `govde` lists the renderers that take the
/// outfit's colour besides the material `mat`.
class kiyafet_secim_ai : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> kiyafet;
  engine::Ref<engine::Material> mat;
  std::vector<engine::Ref<engine::MeshRenderer>> govde;
  /// The body's active descendants at the start, with their local poses: the rest pose growth restores.
  std::vector<engine::Ref<engine::Transform>> trnsfrm;
  std::vector<engine::Vector3> pos;
  std::vector<engine::Quaternion> rot;

  void Start() override;
  void Update() override;

  /// Growth of a fighter credited with an elimination: back to the rest pose, hidden for a moment,
  /// shown again larger while its eliminations are few.
  void buyut();
  void Scale_Up();

  /// Wears outfit `k` alone, with its extra pieces, the body in `colour`.
  void Giydir(int k, const engine::Color& colour);
  /// The body (child 0 of the root) and its fighter record; null without one.
  engine::Transform* Body() const;
  PlayerController_A* Fighter() const;

  /// Growth stops adding size after this many eliminations.
  static constexpr int kGrowthEliminations = 5;
  static constexpr float kGrowthStep = 0.3f;
};

/// Shows or hides an outfit object and every extra piece it lists.
void ShowOutfitWithParts(engine::GameObject* outfit, bool on);
