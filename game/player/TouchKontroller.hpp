#pragma once
// One finger anywhere on the screen steers the player's fighter: a drag sets the facing angle, a press
// opens a short grab window, a quick tap while lifting throws, and taps wake a knocked-down fighter or
// free it from a wall. Strikes come from gestures that none of these uses: a tap of a second finger
// while the first steers punches (or butts an opponent very close), a quick upward flick of any finger
// kicks; on a desktop the right mouse button punches and the keys J, K and L punch, kick and butt.

#include <map>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_events.hpp"

class PlayerController_A;
namespace engine {
class Image;
class Transform;
}

class TouchKontroller : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  engine::Ref<PlayerController_A> plc;
  engine::Ref<engine::Image> myImage;
  float time_first = 0, time_end = 0;
  bool pressed = false;
  float timer = 0, firlatma_sayisi = 0;
  /// A flick: released within flickSeconds of real time, at least flickPixels reference pixels above
  /// the press and more up than sideways. A second finger's tap: released within tapSeconds, no drag.
  float flickPixels = 150, flickSeconds = 0.25f, tapSeconds = 0.3f;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void FixedUpdate() override;
  void Update() override;
  void UnGrab();
  /// Whether a finger's path from press to release is a flick (positions in reference pixels).
  bool IsFlick(engine::Vector2 from, engine::Vector2 to, double seconds) const;
  float GetAngle(engine::Vector2 from, engine::Vector2 to) const;

 private:
  engine::Vector2 firstPos{}, currentDataPos{}, oldPos{}, diff{};
  float currentAngle = 0, oldAngle = 0, angleDiff = 0;
  float drag_first_time = 0, drag_end_time = 100;
  bool dragger = false, first = true, down = true, firlat = true;
  int kontrol = 0;
  float temp_timer = 0;

  /// Where and when (real time) a finger went down, and the heading the fighter had then.
  struct FingerPress {
    engine::Vector2 at{};
    double time = 0;
    float angleBefore = 0;
  };
  std::map<int, FingerPress> presses;
  engine::Ref<engine::Transform> kickPoint;
  void OtherFingerDown(const engine::PointerEventData& data);
  void OtherFingerUp(const engine::PointerEventData& data);
  /// The finger that went down at `press` came up at `data` as a flick: kick. True if it kicked.
  bool KickOnFlick(const FingerPress& press, const engine::PointerEventData& data);
  engine::Transform& KickPoint();
};
