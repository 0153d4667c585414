/*
 * Declares the component with one named member per hinge and per reference bone, which lets each
 * be registered as a field of its own. The private Limb rows gather those members again, so one
 * routine can serve all nine limbs.
 */
#pragma once
// Pose copier: copies an animated reference skeleton onto a ragdoll whose limbs are three stacked
// hinges each, one per axis.

#include <array>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class HingeJoint;
class Transform;
class Animator;
}  // namespace engine

class PlayerController_3A : public engine::Component {
 public:
  using HingeRef = engine::Ref<engine::HingeJoint>;
  using TransformRef = engine::Ref<engine::Transform>;

  engine::Ref<engine::Animator> referanceAnim;
  // The suffix is the axis. The z hinge has a second role: its object's rotation is the one
  // recorded at the start.
  HingeRef sirt_x, sirt_y, sirt_z;
  HingeRef sagOmuz_x, sagOmuz_y, sagOmuz_z, sagKol_x, sagKol_y, sagKol_z;
  HingeRef solOmuz_x, solOmuz_y, solOmuz_z, solKol_x, solKol_y, solKol_z;
  HingeRef sagBacak_x, sagBacak_y, sagBacak_z, sagKaval_x, sagKaval_y, sagKaval_z;
  HingeRef solBacak_x, solBacak_y, solBacak_z, solKaval_x, solKaval_y, solKaval_z;
  // One bone per limb; its local rotation is what the limb's three hinges are steered to.
  TransformRef sirtReferanceAnim, sagOmuzReferanceAnim, sagKolReferanceAnim, solOmuzReferanceAnim,
      solKolReferanceAnim, sagBacakReferanceAnim, sagKavalReferanceAnim, solBacakReferanceAnim,
      solKavalReferanceAnim;

  void Start() override;
  void FixedUpdate() override;

  void InitializeRotations();
  void SirtJointEsle();
  void SagOmuzJointEsle();
  void SagKolJointEsle();
  void SolOmuzJointEsle();
  void SolKolJointEsle();
  void SagBacakJointEsle();
  void SagKavalJointEsle();
  void SolBacakJointEsle();
  void SolKavalJointEsle();

  /// Targets of the three hinges of one limb: each Euler angle of (reference × initial) less 180.
  static engine::Vector3 HingeTargets(engine::Quaternion referenceLocal, engine::Quaternion initial);

 private:
  // Pointers to the members rather than copies, so InitializeRotations can store its result
  // through a row.
  struct Limb {
    HingeRef* x;
    HingeRef* y;
    HingeRef* z;
    TransformRef* reference;
    engine::Quaternion* initial;
  };
  void Match(const Limb& limb);
  static void SetTarget(engine::HingeJoint* hinge, float degrees);

  // Inverse starting rotations, one per limb, written by InitializeRotations and read by Match.
  engine::Quaternion sirtInitialRotation{}, sagOmuzInitialRotation{}, sagKolInitialRotation{},
      solOmuzInitialRotation{}, solKolInitialRotation{}, sagBacakInitialRotation{}, sagKavalInitialRotation{},
      solBacakInitialRotation{}, solKavalInitialRotation{};
  std::array<Limb, 9> Limbs();
};
