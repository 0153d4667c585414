// The grab hand's joints (the hold and the two wall holds), the cling, and the tutorial pause the
// player's first grab and first time being grabbed bring up.
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::JointDrive;
using engine::Vector3;

namespace {

// The hold keeps the hand at the held body by its linear limit alone. A soft limit of 1 N/m would let
// a held fighter hang metres below the hands, so the limit is hard.
constexpr engine::SoftJointLimitSpring kHoldLimitSpring{0, 0};
// No torque at all: the hands turn freely about what they hold.
constexpr JointDrive kFreeTurn{1, 0, 0};

// Both anchors are zero, so the hand's origin is held to the other body's origin. Automatic
// anchoring is off because it would work out the connected anchor from the current poses and keep
// whatever gap there was at the moment of the grab. The infinite break force means load alone does
// not end a hold.
ConfigurableJoint& NewLimitedJoint(engine::GameObject& on, engine::Rigidbody& to) {
  auto* joint = on.AddComponent<ConfigurableJoint>();
  joint->SetConnectedBody(&to);
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetAnchor(Vector3::zero());
  joint->SetConnectedAnchor(Vector3::zero());
  joint->SetBreakForce(engine::Mathf::Infinity);
  for (int axis = 0; axis < 3; ++axis) joint->SetMotion(axis, ConfigurableJointMotion::Limited);
  joint->SetLinearLimitSpring(kHoldLimitSpring);
  joint->SetAngularXDrive(kFreeTurn);
  joint->SetAngularYZDrive(kFreeTurn);
  return *joint;
}

void ShowParent(engine::Component* c) {
  if (!c) return;
  if (auto* parent = c->transform().parent()) parent->gameObject().SetActive(true);
}

}  // namespace

void Tutunma::ConfigurableJointEkle(engine::Rigidbody& other) {
  auto& joint = NewLimitedJoint(gameObject(), other);
  auto q = joint.targetRotation();
  joint.SetTargetRotation({q.x, -0.82f, q.z, 1});
  joint.SetEnablePreprocessing(false);
}

void Tutunma::ConfigurableJointEkle_tutunma(engine::Rigidbody& zone) {
  auto& joint = NewLimitedJoint(gameObject(), zone);
  joint.SetSwapBodies(true);
  joint.SetEnablePreprocessing(true);
  temp_rb = &zone;
  if (!pc) return;
  auto* forearm = pc->sagKol.get();
  // The right hand is found by position: child 1 of the right forearm, with the object to hide as
  // its own child 0. Reordering those children breaks the cling.
  auto* rightHand = forearm ? forearm->transform().GetChild(1) : nullptr;
  if (rightHand)
    if (auto* look = rightHand->GetChild(0)) look->gameObject().SetActive(false);
  auto makeTrigger = [this](engine::Collider* c) {
    // Only colliders that were solid are switched and listed. One that was a trigger before the
    // cling stays off the list, so it is not made solid when the cling ends.
    if (!c || c->isTrigger()) return;
    c->SetIsTrigger(true);
    duvardaTetik.push_back(c);
  };
  for (auto* c : pc->gameObject().GetComponents<engine::CapsuleCollider>()) makeTrigger(c);
  for (auto* c : pc->gameObject().GetComponents<engine::BoxCollider>()) makeTrigger(c);
  if (pc->kafa) makeTrigger(pc->kafa->GetComponent<engine::BoxCollider>());
  if (rightHand)
    if (auto* first = zone.transform().GetChild(0))
      if (auto* anchorBody = first->gameObject().GetComponent<engine::Rigidbody>()) {
        // The right hand hangs from the zone's first child, not from the zone itself. Both
        // branches make the same joint; the second serves a hand without a Tutunma.
        if (auto* hand = rightHand->gameObject().GetComponent<Tutunma>()) hand->ConfigurableJointEkle_sagkol(*anchorBody);
        else NewLimitedJoint(rightHand->gameObject(), *anchorBody);
      }
  // With spring and damper both 0 the shoulders give no torque, however high the force cap, so the
  // arms hang loosely from the wall joints.
  const JointDrive limp{0, 0, engine::Mathf::Infinity};
  for (auto* shoulder : {pc->sagOmuz.get(), pc->solOmuz.get()})
    if (auto* drive = PlayerController_A::Drive(shoulder)) {
      drive->SetAngularXDrive(limp);
      drive->SetAngularYZDrive(limp);
    }
}

void Tutunma::ConfigurableJointEkle_sagkol(engine::Rigidbody& zoneChild) { NewLimitedJoint(gameObject(), zoneChild); }

void Tutunma::Tutorials(PlayerController_A* held) {
  // Each hint comes up once: its key is stored before the routine starts, and PlayerPrefs keeps it
  // between runs. A prop grab passes null for held, so it can bring up only this first one.
  if (!engine::PlayerPrefs::HasKey("tutorial2") && pc && !pc->isAI) {
    engine::PlayerPrefs::SetInt("tutorial2", 1);
    StartCoroutine(BaslangicTimer(2));
  }
  if (held && !engine::PlayerPrefs::HasKey("tutorial3") && !held->isAI) {
    engine::PlayerPrefs::SetInt("tutorial3", 1);
    StartCoroutine(BaslangicTimer(3));
  }
}

engine::Routine Tutunma::BaslangicTimer(int index) {
  co_await engine::WaitForSeconds(0.5);
  engine::Time::timeScale = 0;
  auto* manager = GameManager_A::gameManager;
  if (manager && manager->baslangicTimer) manager->baslangicTimer->gameObject().SetActive(true);
  if (manager) {
    // One hint at a time: they share the strip under the player.
    for (auto* hint : {manager->tutorial.get(), manager->tutorial2.get(), manager->tutorial3.get()})
      if (hint) hint->SetActive(false);
    if (index == 2 && manager->tutorial2) manager->tutorial2->SetActive(true);
    if (index == 3 && manager->tutorial3) manager->tutorial3->SetActive(true);
  }
  // The text shows 3, 2 and 1 with a real second after each; at 0 the loop ends without waiting,
  // so the countdown lasts three seconds.
  for (int count = 3;; --count) {
    if (manager && manager->baslangicTimer) manager->baslangicTimer->text = std::to_string(count);
    if (count <= 0) break;
    // This must be a real-time wait: timeScale is 0 here, so a WaitForSeconds would not finish and
    // the game would stay frozen.
    co_await engine::WaitForSecondsRealtime(1);
  }
  if (manager && manager->baslangicTimer) manager->baslangicTimer->text = "GO";
  StartGameAfterCount();
}

void Tutunma::StartGameAfterCount() {
  auto* manager = GameManager_A::gameManager;
  if (manager) {
    if (manager->baslangicTimer) manager->baslangicTimer->gameObject().SetActive(false);
    ShowParent(manager->zaman.get());
    ShowParent(manager->score.get());
    manager->gameStarted = true;
  }
  // Outside the manager test on purpose: BaslangicTimer freezes time even without a manager, so
  // time must be restarted in that case too.
  engine::Time::timeScale = 1;
}
