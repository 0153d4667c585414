#pragma once
// Interfaces a component implements to receive pointer events from the event system. A component may
// implement any subset; the event system finds, for each kind, the nearest component at or above the
// element under the pointer that implements it.

#include "engine/core/math.hpp"

namespace engine {

class GameObject;

/// Which finger a pointer is among those held at once: 0 for the mouse and the first finger down, 1
/// for a second finger, and so on. Touch fingers are pointers 1, 2, ... (the lowest free number), so a
/// finger is its pointer id less one; the mouse, pointer 0, is the first finger too.
inline int FingerOfPointer(int pointerId) { return pointerId <= 0 ? 0 : pointerId - 1; }
/// The pointer id a script or a test uses for a finger: the mouse's for the first, a second touch's
/// for the second, and so on.
inline int PointerOfFinger(int finger) { return finger <= 0 ? 0 : finger + 1; }

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // window pixels, origin bottom left
  Vector2 delta;          // window pixels since the previous event of this pointer
  Vector2 pressPosition;  // where the press began
  bool dragging = false;
  GameObject* pressed = nullptr;  // the object that received the press
  int finger = 0;                 // FingerOfPointer(pointerId)
};

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
};
class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
/// Release over the pressed element without a drag having begun.
class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
