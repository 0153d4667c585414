/*
 * Checks the listed fighters at each physics step and hands those out of bounds to the shared
 * elimination code. Without a match manager there is no list, and the step does nothing.
 */
#include "game/match/FarFallLimit.hpp"

#include <cmath>
#include <vector>

#include "engine/scene/type_registry.hpp"
#include "game/match/EliminationZones.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/InfoManager.hpp"
#include "game/player/PlayerController_A.hpp"

void FarFallLimit::FixedUpdate() {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return;
  engine::Vector3 middle = transform().position();
  // Eliminating takes the fighter off the list: gather first, then take them out.
  std::vector<PlayerController_A*> gone;
  for (auto& f : gm->allPlayers) {
    if (!f || f->oldu) continue;
    engine::Vector3 at = f->transform().position();
    // Height is tested in world space but distance from this object, ignoring y. With the default
    // 150, an offset of (120, 90) measures exactly 150 and is still in.
    if (at.y < belowY || std::hypot(at.x - middle.x, at.z - middle.z) > farthest) gone.push_back(f.get());
  }
  // As the edge takes a fighter.
  for (PlayerController_A* f : gone) elimination::Eliminate(*f, infomanager.get(), {true, false, true, true, true, true});
}

REGISTER_COMPONENT(FarFallLimit) {
  t.Field("infomanager", &FarFallLimit::infomanager);
  t.Field("belowY", &FarFallLimit::belowY, engine::FieldRule::Range(-1e5, 0));
  t.Field("farthest", &FarFallLimit::farthest, engine::FieldRule::NotNegative(1e5));
}
