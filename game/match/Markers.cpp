/*
 * Puts spawn and throw points into the match's lists a moment after they are enabled, and
 * registers the markers' fields and methods by name.
 */
#include "game/match/Markers.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/match/GameManager_A.hpp"

void SpawnPoint::OnEnable() { Invoke(&SpawnPoint::SpawnPointGonder, 0.1f); }

void SpawnPoint::SpawnPointGonder() {
  // If there is no match manager when the delayed call runs, the point is left out, and OnEnable
  // has to run again to add it.
  if (GameManager_A::gameManager) GameManager_A::gameManager->spawnPoints.push_back(this);
}

void ThrowPoint::OnEnable() { Invoke(&ThrowPoint::AddTrhowPoints, 0.5f); }

void ThrowPoint::AddTrhowPoints() {
  if (GameManager_A::gameManager) GameManager_A::gameManager->throwPoints.push_back(this);
}

REGISTER_COMPONENT(SpawnPoint) { t.Method("SpawnPointGonder", &SpawnPoint::SpawnPointGonder); }
REGISTER_COMPONENT(ThrowPoint) { t.Method("AddTrhowPoints", &ThrowPoint::AddTrhowPoints); }
REGISTER_COMPONENT(null_point) { t.Field("secili", &null_point::secili); }
REGISTER_COMPONENT(OyunZorlasmaDegerleri) {
  t.Field("YapayZeklarBayilmaDegerler", &OyunZorlasmaDegerleri::YapayZeklarBayilmaDegerler);
  t.Field("PlayerKalkisDegerier", &OyunZorlasmaDegerleri::PlayerKalkisDegerier);
  t.Field("AiVurusMultipliers", &OyunZorlasmaDegerleri::AiVurusMultipliers);
}
