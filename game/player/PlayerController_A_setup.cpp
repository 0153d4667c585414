// Set-up before the first frame, the enable steps, joint-value capture, the trigger volume, the hands
// letting go, growth after a score, and removal.
#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/ForceEkleyici.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/fighter_rules.hpp"
#include "game/player/piernasmov.hpp"

using engine::Vector3;

namespace {

// Clamps the index to the table's ends, so a rank outside it still picks an entry: with five
// entries, rank 9 reads entry 4 and rank -1 reads entry 0. An empty table gives 0.
template <typename T> float At(const std::vector<T>& table, int index) {
  if (table.empty()) return 0;
  return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

// A missing hinge leaves the target's earlier values as they were, so callers may pass the result
// of Hinge() unchecked.
void Capture(engine::HingeJoint* hinge, JointDegerleri& into) {
  if (!hinge) return;
  auto spring = hinge->spring();
  auto limits = hinge->limits();
  into.spring_i = spring.spring;
  into.damper_i = spring.damper;
  into.tp_i = spring.targetPosition;
  into.maxLimit_i = limits.max;
  into.minLimit_i = limits.min;
}

/// A component of the named registered type on the object, found without knowing its C++ type.
engine::Component* ComponentNamed(engine::GameObject& obj, std::string_view typeName) {
  for (auto& c : obj.components())
    if (c->typeInfo() && c->typeInfo()->name == typeName) return c.get();
  return nullptr;
}

}  // namespace

void PlayerController_A::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  capsule = GetComponent<engine::CapsuleCollider>();
}

void PlayerController_A::OnEnable() {
  for (auto* driver : {p1.get(), p2.get(), p3.get(), p4.get()}) {
    if (!driver) continue;
    driver->SetEnabled(true);
    driver->stop = false;
  }
  // The waist keeps its own damper; only its stiffness, rest angle and limits are put back to
  // fixed values.
  if (auto* waist = Hinge(gogus)) {
    auto spring = waist->spring();
    waist->SetSpring({400, spring.damper, 0});
    waist->SetLimitRange(-30, 30);
  }
  kaldiririyor = kollarhavada = egildi = durdu = carrying = false;
  // FallAndEliminationSounds sets these once each sound has played, so clearing them lets the next
  // fall and elimination be heard.
  fallHeard = eliminationHeard = false;
  arkamdaki = nullptr;
  onumdeki = nullptr;
  enSonTutan = nullptr;
  degg = true;
  EndInterruptedStrikes();
}

void PlayerController_A::Start() {
  // The layer to return to: layer_control puts it back every three seconds unless the fighter is
  // down.
  temp_layer2 = gameObject().layer;
  InvokeRepeating(&PlayerController_A::layer_control, 3, 3);
  // Only root names from PlayerAI_7 to PlayerAI_12 give a number; under any other parent the field
  // keeps its value.
  if (auto* parent = transform().parent())
    if (auto n = fighter_rules::NumberFromRootName(parent->gameObject().name)) number = *n;
  ileriForce = isAI ? 4.5f : 4.7f;
  Invoke(&PlayerController_A::AddPLayers, 0.3f);
  tekmeAtabilir = true;
  InvokeRepeating(&PlayerController_A::firlatici_kontroll, 3, 3);
  if (kaval1 && kaval1->transform().parent()) bacak1 = &kaval1->transform().parent()->gameObject();
  if (kaval2 && kaval2->transform().parent()) bacak2 = &kaval2->transform().parent()->gameObject();

  // Only opponents draw, from 1 to 3. With five wins or fewer an opponent needs 30 taps and gets
  // grab_seviye 3 on a draw of 3, otherwise 2, while the player needs 4 taps.
  auto wake = fighter_rules::WakeSettingsFor(engine::PlayerPrefs::GetInt(PrefKeys::Scorenew), isAI,
                                             isAI ? engine::Random::Range(1, 4) : 0);
  uyanis_sure = wake.uyanis_sure;
  // The settings hold 0 here for the player, so copying them would overwrite the player's own
  // value.
  if (isAI) grab_seviye = wake.grab_seviye;

  capsule = GetComponent<engine::CapsuleCollider>();
  if (capsule) capsuleHeight = capsule->height();
  Vector3 here = transform().position();
  // The followed object is moved before its offset is measured, so the offset is always two units
  // straight up, wherever the scene had placed it.
  if (takipEdecekObje) {
    takipEdecekObje->SetPosition(here + Vector3(0, 2, 0));
    takipci_offset = takipEdecekObje->position() - here;
  }
  if (Tac) tac_offset = Tac->transform().position() - here;
  rb = GetComponent<engine::Rigidbody>();
  dustu = false;

  auto* manager = GameManager_A::gameManager;
  // Rank picks one value per side: bayilmaHealth for an opponent, kalkisSuresi for the player.
  // Without a manager or its tables both keep their present values.
  if (manager && manager->oyunDegerler) {
    int rank = PrefManager::GetRank();
    if (isAI)
      bayilmaHealth = At(manager->oyunDegerler->YapayZeklarBayilmaDegerler, rank);
    else
      kalkisSuresi = At(manager->oyunDegerler->PlayerKalkisDegerier, rank);
  }
  // Must come after the rank lookup, or it would record the value from before the table was
  // applied.
  initialBayilmaHealth = bayilmaHealth;
  KolInitializeDegerleriAyarla();
  ForceEkleyicileriInitializeEt();
  // Holds donuyor on for the first 0.2 seconds, until DonusInit clears it.
  donuyor = true;
  temp_layer = gameObject().layer;
  // A whole number of seconds from 0 to 5, drawn per fighter, so that they don't all get el_kalk
  // at the same moment.
  Invoke(&PlayerController_A::once_el_kalk, static_cast<float>(engine::Random::Range(0, 6)));
  Invoke(&PlayerController_A::DonusInit, 0.2f);
}

// Fills slots 0 (shoulder) and 2 (arm) of each side and leaves slot 1 alone. The vectors are grown
// to three first because the slots are then indexed directly; longer ones are not cut.
void PlayerController_A::KolInitializeDegerleriAyarla() {
  if (sagKolJointler.size() < 3) sagKolJointler.resize(3);
  if (solKolJointler.size() < 3) solKolJointler.resize(3);
  Capture(Hinge(sagOmuzEk), sagKolJointler[0]);
  Capture(Hinge(sagKol), sagKolJointler[2]);
  Capture(Hinge(solOmuzEk), solKolJointler[0]);
  Capture(Hinge(solKol), solKolJointler[2]);
  Capture(Hinge(gogus), belJoint);
}

void PlayerController_A::ForceEkleyicileriInitializeEt() {
  for (auto* part : {kafa.get(), sagKol.get(), solKol.get()})
    if (part)
      if (auto* pusher = part->GetComponent<ForceEkleyici>()) pusher->isEnabled = false;
}

// Adds the fighter without looking for an earlier entry, so it must run once per fighter; Start
// schedules it a single time. Without a manager nothing is registered.
void PlayerController_A::AddPLayers() {
  auto* manager = GameManager_A::gameManager;
  if (!manager) return;
  manager->allPlayers.push_back(this);
  if (!isAI) manager->me = this;
}

void PlayerController_A::layer_control() {
  if (!dustu) gameObject().layer = temp_layer2;
}

void PlayerController_A::firlatici_kontroll() { firlatici_kontrol = true; }
void PlayerController_A::DonusInit() { donuyor = false; }
void PlayerController_A::once_el_kalk() { el_kalk = true; }

bool PlayerController_A::IsThrowZone(const engine::Collider& collider) {
  return ComponentNamed(collider.gameObject(), "FirlatmaTrigger") != nullptr;
}

// A fighter or a throw zone counts, and the latest one entered replaces the one in temp_col. Other
// colliders change nothing.
void PlayerController_A::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().GetComponent<PlayerController_A>() || IsThrowZone(other)) {
    temp_col = &other;
    enter = true;
  }
}

void PlayerController_A::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().GetComponent<PlayerController_A>()) enter = false;
}

// Lets go of the held fighter first, then removes at most one joint per hand, looking for a
// spring, then a fixed, then a configurable joint. A hand with none, or a missing hand, is passed
// over.
void PlayerController_A::KolJointleriDestroyEt() {
  ReleaseHeldFighter();
  auto dropOne = [this](engine::GameObject* hand) {
    if (!hand) return;
    if (auto* j = hand->GetComponent<engine::SpringJoint>()) return world().Destroy(j);
    if (auto* j = hand->GetComponent<engine::FixedJoint>()) return world().Destroy(j);
    if (auto* j = hand->GetComponent<engine::ConfigurableJoint>()) return world().Destroy(j);
  };
  dropOne(sagKolTutucu);
  dropOne(solKolTutucu);
}

// The delays set the order: buyutu runs at 0.01 seconds and its fallback shows the fighter again
// about 0.01 later, well before wait_active starts the bounce at 0.09. Stopping the coroutines
// ends a bounce still running from an earlier call.
void PlayerController_A::KafaVeKollarBuyut() {
  Invoke(&PlayerController_A::buyutu, 0.01f);
  Invoke(&PlayerController_A::wait_active, 0.09f);
  StopAllCoroutines();
}

void PlayerController_A::buyutu() {
  auto* root = transform().parent();
  if (!root) return;
  // If the root's outfit component has a registered buyut method, it takes over the growth and the
  // hide-and-show below is skipped.
  if (auto* outfit = ComponentNamed(root->gameObject(), "kiyafet_secim_ai"))
    if (outfit->typeInfo()->FindMethod("buyut")) return outfit->Invoke("buyut", 0);
  // Until the wardrobe grows its fighter itself: hide, and show again a little larger.
  gameObject().SetActive(false);
  Invoke(&PlayerController_A::ScaleUp, 0.01f);
}

void PlayerController_A::ScaleUp() {
  gameObject().SetActive(true);
  // Growth is permanent and stops once myScore passes 5; the fighter is shown again either way.
  if (myScore <= 5) transform().SetLocalScale(transform().localScale() + Vector3(0.3f, 0.3f, 0.3f));
}

// Fighters whose x scale is already above 6.7 get no bounce.
void PlayerController_A::wait_active() {
  if (transform().localScale().x <= 6.7f) StartCoroutine(KafaVeKolBounceBuyut());
}

// Swells for about 0.1 seconds, then shrinks for as long, in real time, so a slowed or paused game
// clock doesn't stretch it. The step is per frame: at a steady 0.03 seconds a frame, four steps
// add 0.8 and four take it off again.
engine::Routine PlayerController_A::KafaVeKolBounceBuyut() {
  const Vector3 step(0.2f, 0.2f, 0.2f);
  for (float t = 0; t <= 0.1f; t += engine::Time::unscaledDeltaTime) {
    transform().SetLocalScale(transform().localScale() + step);
    co_await engine::NextFrame();
  }
  for (float t = 0; t <= 0.1f; t += engine::Time::unscaledDeltaTime) {
    transform().SetLocalScale(transform().localScale() - step);
    co_await engine::NextFrame();
  }
}

// Leaves the fighter in the scene for ten more seconds before deathh stops its coroutines and
// hides it.
void PlayerController_A::stop_all_courotine() { Invoke(&PlayerController_A::deathh, 10); }

void PlayerController_A::deathh() {
  StopAllCoroutines();
  gameObject().SetActive(false);
}

void PlayerController_A::stop_all_courotine_death() { StopAllCoroutines(); }
