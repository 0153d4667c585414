#pragma once
// One finger anywhere on the screen steers the player's fighter: a drag sets the facing angle, a press
// opens a short grab window, a quick tap while lifting throws, and taps wake a knocked-down fighter or
// free it from a wall.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_events.hpp"

class PlayerController_A;
namespace engine {
class Image;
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

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void FixedUpdate() override;
  void UnGrab();
  float GetAngle(engine::Vector2 from, engine::Vector2 to) const;

 private:
  engine::Vector2 firstPos{}, currentDataPos{}, oldPos{}, diff{};
  float currentAngle = 0, oldAngle = 0, angleDiff = 0;
  float drag_first_time = 0, drag_end_time = 100;
  bool dragger = false, first = true, down = true, firlat = true;
  int kontrol = 0;
  float temp_timer = 0;
};
