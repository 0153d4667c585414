#pragma once
// Fits the grab kit onto the scene's fighters whose template does not carry it yet: a grab hand on the
// end of each forearm (a light body welded to the forearm, a trigger sphere and a `Tutunma`), and the
// grab kind on the body, pelvis and head. A fighter that already has its hands is left as it is.
// It can also keep held bodies from snagging on fighters, for scenes run before the project's layer
// table says so.

#include "engine/scene/component.hpp"

class PlayerController_A;

class TutunmaDonanimi : public engine::Component {
 public:
  float elKutlesi = 0.3f;
  bool tutulanCarpismaz = true;

  void Awake() override;
  static void Donat(PlayerController_A& fighter, float handMass);
};
