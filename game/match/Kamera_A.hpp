#pragma once
// The match camera: waits behind the first camera point before play, follows the player from above and
// behind, drifts to the overview once the player is out, jumps on the player's elimination and glides
// to the winner at the end. Also a shake and a field-of-view punch.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class GameObject;
class Transform;
class Rigidbody;
}  // namespace engine

class Kamera_A : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Transform> initialCameraPoint;
  float speed = 4.0f;
  engine::Ref<engine::GameObject> kamera_ilk;
  engine::Ref<engine::GameObject> kamera_son;
  engine::Vector3 temp_pos{}, temp_pos2{};

  static constexpr engine::Vector3 waitOffset{0, 18, -25};
  static constexpr engine::Vector3 followOffset{0, 14, -22};
  static constexpr engine::Vector3 winOffset{0, 3, -7.6f};

  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  void KameraTeleport();
  void Teleport();
  void TelePorting() { teleporting = false; }
  void KazanmaKameraYaklastir();
  void CameraShaker();
  void FovEfekt();

  bool isTeleporting() const { return teleporting; }
  bool isAdjustingFov() const { return fovayarliyor; }
  engine::Vector3 Offset() const { return offset; }

 private:
  engine::Routine CamShake();
  engine::Routine FovAyarlayici();
  bool ScorePanelShown() const;
  float FieldOfView() const;
  void SetFieldOfView(float degrees);
  void MoveTo(engine::Vector3 p);

  engine::Vector3 offset{}, offset2{};
  bool shaking = false, fovayarliyor = false, teleporting = false, kameraYaklasiyor = false;
  bool oncet = true;
  bool son = false;
};
