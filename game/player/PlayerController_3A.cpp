/*
 * Turns the local rotations of a reference skeleton into spring targets for a ragdoll's hinges.
 * Start records one starting rotation per limb; after that every fixed step runs nine limb
 * methods, each of which picks its row from a shared table and hands it to Match. Match combines
 * the reference's rotation with the recorded one and writes one angle to each of the limb's three
 * hinges. Start has to run first, because the targets depend on what it records.
 */
#include "game/player/PlayerController_3A.hpp"

#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/hinge_joint.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

using engine::Quaternion;
using engine::Vector3;

// The row order is a contract: the limb methods below pick rows by number, 0 for sirt up to 8 for
// solKaval. The rows hold addresses of this component's own members, so a write through a row
// changes the component, and a row must not outlive it.
std::array<PlayerController_3A::Limb, 9> PlayerController_3A::Limbs() {
  return {{{&sirt_x, &sirt_y, &sirt_z, &sirtReferanceAnim, &sirtInitialRotation},
           {&sagOmuz_x, &sagOmuz_y, &sagOmuz_z, &sagOmuzReferanceAnim, &sagOmuzInitialRotation},
           {&sagKol_x, &sagKol_y, &sagKol_z, &sagKolReferanceAnim, &sagKolInitialRotation},
           {&solOmuz_x, &solOmuz_y, &solOmuz_z, &solOmuzReferanceAnim, &solOmuzInitialRotation},
           {&solKol_x, &solKol_y, &solKol_z, &solKolReferanceAnim, &solKolInitialRotation},
           {&sagBacak_x, &sagBacak_y, &sagBacak_z, &sagBacakReferanceAnim, &sagBacakInitialRotation},
           {&sagKaval_x, &sagKaval_y, &sagKaval_z, &sagKavalReferanceAnim, &sagKavalInitialRotation},
           {&solBacak_x, &solBacak_y, &solBacak_z, &solBacakReferanceAnim, &solBacakInitialRotation},
           {&solKaval_x, &solKaval_y, &solKaval_z, &solKavalReferanceAnim, &solKavalInitialRotation}}};
}

void PlayerController_3A::Start() { InitializeRotations(); }

// Stores the inverse of the world rotation that the z hinge's object has at this moment. Calling
// it again later takes whatever pose the ragdoll is then in as the new start. A limb without a z
// hinge is skipped and keeps its default value.
void PlayerController_3A::InitializeRotations() {
  for (auto& limb : Limbs())
    if (*limb.z) *limb.initial = (*limb.z)->transform().rotation().inverse();
}

// The shift by 180 moves angles given in 0 to 360 into -180 to 180: an Euler angle of 200 becomes
// a target of 20, and 90 becomes -90. The order of the product matters, since quaternion
// multiplication does not commute.
Vector3 PlayerController_3A::HingeTargets(Quaternion referenceLocal, Quaternion initial) {
  Vector3 e = (referenceLocal * initial).eulerAngles();
  return {e.x - 180, e.y - 180, e.z - 180};
}

void PlayerController_3A::SetTarget(engine::HingeJoint* hinge, float degrees) {
  if (!hinge) return;
  // The spring is read, changed and written back whole, so that only the target moves and its
  // other settings stay as they were.
  auto spring = hinge->spring();
  spring.targetPosition = degrees;
  hinge->SetSpring(spring);
}

void PlayerController_3A::Match(const Limb& limb) {
  // Without a reference the limb's hinges keep their last targets. A single missing hinge is
  // skipped inside SetTarget, and the limb's other axes still follow.
  if (!*limb.reference) return;
  // Read afresh for each hinge: the reference may move between them only through other writers, but
  // each axis stands on its own.
  SetTarget(*limb.x, HingeTargets((*limb.reference)->localRotation(), *limb.initial).x);
  SetTarget(*limb.y, HingeTargets((*limb.reference)->localRotation(), *limb.initial).y);
  SetTarget(*limb.z, HingeTargets((*limb.reference)->localRotation(), *limb.initial).z);
}

void PlayerController_3A::SirtJointEsle() { Match(Limbs()[0]); }
void PlayerController_3A::SagOmuzJointEsle() { Match(Limbs()[1]); }
void PlayerController_3A::SagKolJointEsle() { Match(Limbs()[2]); }
void PlayerController_3A::SolOmuzJointEsle() { Match(Limbs()[3]); }
void PlayerController_3A::SolKolJointEsle() { Match(Limbs()[4]); }
void PlayerController_3A::SagBacakJointEsle() { Match(Limbs()[5]); }
void PlayerController_3A::SagKavalJointEsle() { Match(Limbs()[6]); }
void PlayerController_3A::SolBacakJointEsle() { Match(Limbs()[7]); }
void PlayerController_3A::SolKavalJointEsle() { Match(Limbs()[8]); }

// The targets are renewed on every fixed step, so the springs chase the animation as it moves.
// Each call works on its own row.
void PlayerController_3A::FixedUpdate() {
  SirtJointEsle();
  SagOmuzJointEsle();
  SagKolJointEsle();
  SolOmuzJointEsle();
  SolKolJointEsle();
  SagBacakJointEsle();
  SagKavalJointEsle();
  SolBacakJointEsle();
  SolKavalJointEsle();
}

REGISTER_COMPONENT(PlayerController_3A) {
  t.Field("referanceAnim", &PlayerController_3A::referanceAnim);
  // These names, the hinge rows and the references below are parallel lists. All three must keep
  // the same limb order, or a field name would be tied to another limb's member.
  const char* limbs[] = {"sirt", "sagOmuz", "sagKol", "solOmuz", "solKol", "sagBacak", "sagKaval", "solBacak",
                         "solKaval"};
  using H = PlayerController_3A::HingeRef PlayerController_3A::*;
  using R = PlayerController_3A::TransformRef PlayerController_3A::*;
  const H hinges[9][3] = {
      {&PlayerController_3A::sirt_x, &PlayerController_3A::sirt_y, &PlayerController_3A::sirt_z},
      {&PlayerController_3A::sagOmuz_x, &PlayerController_3A::sagOmuz_y, &PlayerController_3A::sagOmuz_z},
      {&PlayerController_3A::sagKol_x, &PlayerController_3A::sagKol_y, &PlayerController_3A::sagKol_z},
      {&PlayerController_3A::solOmuz_x, &PlayerController_3A::solOmuz_y, &PlayerController_3A::solOmuz_z},
      {&PlayerController_3A::solKol_x, &PlayerController_3A::solKol_y, &PlayerController_3A::solKol_z},
      {&PlayerController_3A::sagBacak_x, &PlayerController_3A::sagBacak_y, &PlayerController_3A::sagBacak_z},
      {&PlayerController_3A::sagKaval_x, &PlayerController_3A::sagKaval_y, &PlayerController_3A::sagKaval_z},
      {&PlayerController_3A::solBacak_x, &PlayerController_3A::solBacak_y, &PlayerController_3A::solBacak_z},
      {&PlayerController_3A::solKaval_x, &PlayerController_3A::solKaval_y, &PlayerController_3A::solKaval_z}};
  const R references[9] = {
      &PlayerController_3A::sirtReferanceAnim,     &PlayerController_3A::sagOmuzReferanceAnim,
      &PlayerController_3A::sagKolReferanceAnim,   &PlayerController_3A::solOmuzReferanceAnim,
      &PlayerController_3A::solKolReferanceAnim,   &PlayerController_3A::sagBacakReferanceAnim,
      &PlayerController_3A::sagKavalReferanceAnim, &PlayerController_3A::solBacakReferanceAnim,
      &PlayerController_3A::solKavalReferanceAnim};
  const char* axes[] = {"_x", "_y", "_z"};
  for (int i = 0; i < 9; ++i) {
    // Builds the name from its two parts: i = 1 and a = 2 give "sagOmuz_z", bound to hinges[1][2],
    // the member of that name.
    for (int a = 0; a < 3; ++a) t.Field(std::string(limbs[i]) + axes[a], hinges[i][a]);
    t.Field(std::string(limbs[i]) + "ReferanceAnim", references[i]);
  }
}
