#pragma once
// The boxing glove and the trap: a kinematic body that a trigger pad sets off. The glove shoots out
// along one of its own axes, waits, and is pulled home; the trap swings 70 degrees open about one of its
// own axes, waits, and swings shut. While either is away from rest it ignores further triggers.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/arena/KinematicMover.hpp"

enum class HareketTipi { BoxEldiveni = 0, Kapan = 1 };
/// One of an object's own axes.
enum class Axis { X = 0, Y = 1, Z = 2 };

namespace arena {
/// The world direction of an object's own axis: right, up or forward.
engine::Vector3 OwnAxis(const engine::Quaternion& rotation, Axis axis);
engine::Vector3 UnitAxis(Axis axis);
/// One of a set of Euler angles, in [0, 360).
float& AngleOn(engine::Vector3& euler, Axis axis);
}  // namespace arena

class HareketliObje : public engine::Component {
 public:
  HareketTipi hareketTipi = HareketTipi::BoxEldiveni;
  Axis axis = Axis::Z;
  float speed = 1;
  engine::Vector3 ilkPos{};
  engine::Quaternion ilkRot{};
  bool tekrarKullanabilir = true;

  void Start() override;
  /// Sets the glove off; ignored unless the glove is at rest.
  void BoxEldiveniFirlat();
  /// Sets the trap off; ignored unless the trap is at rest.
  void KapanCalis();
  /// Scheduled by name from the launch: the pull-back home.
  void BoxEldiveniCek();
  /// Scheduled by name from the swing: the swing shut.
  void KapanReset();

 private:
  engine::Routine _BoxEldiveniFirlat();
  engine::Routine _BoxEldiveniCek();
  engine::Routine _KapanCalis();
  engine::Routine _KapanReset();
  arena::KinematicMover& Mover();
  /// The angle on the swing axis of the trap's rotation relative to its parent.
  float SwingAngle();
  void TurnSwing(float degrees);

  arena::KinematicMover mover_;
  /// The start angle on the swing axis, read from the rotation the trap had when it started.
  float ilkAci_ = 0;
};
