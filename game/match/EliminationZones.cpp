/*
 * Takes fighters out of the match when they touch a trigger zone. Each zone finds the
 * PlayerController_A on the collider and passes it to the shared Eliminate with its own Rules, and
 * the oldu flag lets a fighter through only once. Eliminate works on the match manager's
 * allPlayers list, whose size before removal is the leaver's place. GameManager_A then notices the
 * shrunken list and the dustum flag in its own Update.
 */
#include "game/match/EliminationZones.hpp"

#include <algorithm>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/InfoManager.hpp"
#include "game/match/Kamera_A.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::PlayerPrefs;

namespace elimination {

namespace {

// Numbers of 0 and below mean the player's own label; opponents count from 1, so number 1 uses
// _infoTransforms[0]. A missing manager or a number past the list gives null, which callers must
// check.
engine::Transform* LabelOf(const PlayerController_A& fighter, InfoManager* labels) {
  if (!labels) return nullptr;
  if (fighter.number <= 0) return labels->_myInfoTransform.get();
  size_t i = static_cast<size_t>(fighter.number - 1);
  return i < labels->_infoTransforms.size() ? labels->_infoTransforms[i].get() : nullptr;
}

void StorePlace(int place, const PlayerController_A& fighter, InfoManager* labels) {
  PlayerPrefs::SetInt(PrefKeys::Place(place), fighter.number);
  PlayerPrefs::SetString(PrefKeys::PlaceName(place), DisplayName(fighter, labels));
}

void StopAndZero(PlayerController_A& fighter, bool headImpulse) {
  for (auto* body : fighter.transform().root().gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->SetVelocity({0, 0, 0});
  }
  // The push comes after the loop, since zeroing the velocities is meant to clear old motion and
  // not this impulse.
  if (headImpulse && fighter.kafa)
    if (auto* head = fighter.kafa->GetComponent<engine::Rigidbody>())
      head->AddForce(fighter.kafa->transform().forward() * 50.0f, engine::ForceMode::Impulse);
}

}  // namespace

std::string DisplayName(const PlayerController_A& fighter, InfoManager* labels) {
  if (fighter.number <= 0) return PrefManager::GetUserName();
  engine::Transform* label = LabelOf(fighter, labels);
  // The name text sits on the label's second child; a label laid out otherwise yields an empty
  // name.
  engine::Transform* nick = label ? label->GetChild(1) : nullptr;
  auto* text = nick ? nick->gameObject().GetComponent<engine::TextMesh3D>() : nullptr;
  return text ? text->text : "";
}

bool Eliminate(PlayerController_A& fighter, InfoManager* labels, const Rules& rules) {
  if (fighter.oldu) return false;
  GameManager_A* gm = GameManager_A::gameManager;
  // Set before anything else is called, so a second trigger contact or a nested call returns at
  // the check above and cannot record another place.
  fighter.oldu = true;
  if (rules.stopRoutinesNow) fighter.StopAllCoroutines();
  if (rules.delayedStop) fighter.stop_all_courotine();
  if (!fighter.dustu) fighter.Dusus();

  bool human = false;
  // The player is recognised by identity: the first child of gm->player must be this fighter's
  // object. dustum only leaves a note, which GameManager_A::Update picks up through HumanOut.
  if (gm && gm->player)
    if (engine::Transform* body = gm->player->transform().GetChild(0)) human = &body->gameObject() == &fighter.gameObject();
  if (human) gm->dustum = true;

  if (gm) {
    // Must be read before the erase below. With five fighters left, the leaver takes place 5 and
    // four remain.
    int n = static_cast<int>(gm->allPlayers.size());
    if (n >= 2 && n <= 7) StorePlace(n, fighter, labels);
  }
  if (engine::Transform* label = LabelOf(fighter, labels)) label->gameObject().SetActive(false);

  if (gm) {
    auto& players = gm->allPlayers;
    // The last fighter stays on the list, so this function never empties it and the manager can
    // still find a winner at size 1.
    if (players.size() > 1) {
      auto it = std::find(players.begin(), players.end(), &fighter);
      if (it != players.end()) players.erase(it);
    }
    // Place 1 is provisional: it is rewritten at each elimination with whoever is first on the
    // list, and becomes the real winner once one fighter is left.
    if (!players.empty() && players.front()) StorePlace(1, *players.front(), labels);
  }

  // The lines below still use the fighter, so they rely on Destroy leaving it usable until this
  // call has ended.
  if (rules.destroyFighter)
    if (engine::Transform* parent = fighter.transform().parent()) fighter.world().Destroy(&parent->gameObject());

  // The last holder gets the credit, and the reference is then dropped so that the same hold
  // cannot be credited twice.
  if (PlayerController_A* holder = fighter.enSonTutan.get(); holder && gm) gm->AtanaScoreVer(holder);
  fighter.enSonTutan.reset();

  if (rules.cameraJump && !fighter.isAI)
    if (engine::Camera* cam = engine::Camera::main())
      if (auto* rig = cam->GetComponent<Kamera_A>()) rig->KameraTeleport();

  if (rules.zeroVelocities) StopAndZero(fighter, rules.headImpulse);
  return true;
}

}  // namespace elimination

namespace {

PlayerController_A* FighterOn(engine::Collider& other) { return other.gameObject().GetComponent<PlayerController_A>(); }

InfoManager* FindLabels(engine::World& world) {
  engine::GameObject* obj = world.Find("InfoManager");
  return obj ? obj->GetComponent<InfoManager>() : nullptr;
}

}  // namespace

void Kenarlik::OnTriggerEnter(engine::Collider& other) {
  PlayerController_A* fighter = FighterOn(other);
  // Eliminate sets oldu, so the check after it also holds for a fighter taken just now. It also
  // catches one that bayilt_zemin or skori took earlier without destroying it.
  if (fighter && !fighter->oldu)
    elimination::Eliminate(*fighter, infomanager.get(), {true, false, true, true, true, true});
  // A fighter that comes back over the edge after it was taken (or in the same step) goes for good.
  if (fighter && fighter->oldu)
    if (engine::Transform* parent = fighter->transform().parent()) world().Destroy(&parent->gameObject());
}

void skori::Start() { infomanager = FindLabels(world()); }

void skori::OnTriggerEnter(engine::Collider& other) {
  // With all rules off only the bookkeeping happens: the fighter keeps its motion and its object.
  if (PlayerController_A* fighter = FighterOn(other); fighter && !fighter->oldu)
    elimination::Eliminate(*fighter, infomanager.get(), {false, false, false, false, false, false});
}

void bayilt_zemin::Start() { infomanager = FindLabels(world()); }

void bayilt_zemin::OnTriggerEnter(engine::Collider& other) {
  if (PlayerController_A* fighter = FighterOn(other); fighter && !fighter->oldu)
    elimination::Eliminate(*fighter, infomanager.get(), {false, true, true, true, false, false});
  // Comes after Eliminate, which zeroes velocities, and runs for other colliders too, including
  // fighters that are already out.
  Push(other);
}

void bayilt_zemin::Push(engine::Collider& other) {
  auto* body = other.gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  engine::Vector3 direction = sag ? transform().right() * -1.0f : transform().forward();
  body->AddForce(direction * force);
  engine::Transform& root = other.transform().root();
  // The force above applies to whatever has a rigidbody; the knock-down below needs a solid
  // collider whose root has at least two children, with the controller on the first.
  if (other.isTrigger() || root.childCount() < 2) return;
  auto* fighter = root.GetChild(0)->gameObject().GetComponent<PlayerController_A>();
  if (!fighter) return;
  // Or-ing the flag in keeps the constraints the body already had.
  body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotationZ);
  fighter->dustu = true;
  fighter->uyanis_sure = 200;
  fighter->kaydir = true;
}

REGISTER_COMPONENT(Kenarlik) { t.Field("infomanager", &Kenarlik::infomanager); }
REGISTER_COMPONENT(skori) { t.Field("infomanager", &skori::infomanager); }
REGISTER_COMPONENT(bayilt_zemin) {
  t.Field("infomanager", &bayilt_zemin::infomanager);
  t.Field("sag", &bayilt_zemin::sag);
  t.Field("force", &bayilt_zemin::force);
}
