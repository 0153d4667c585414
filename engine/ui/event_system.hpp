#pragma once
// Routes pointer events (mouse and touch alike) to interface elements. Each frame, Process() takes the
// queued pointer events from Input and, for each:
//   press    -> the topmost element under the pointer that stops pointers (a raycast-target graphic, or
//               any element with a handler, such as a button, a slider or a full-screen touch surface);
//               the nearest down, click and drag handlers at or above it are remembered for that pointer;
//               OnPointerDown goes to the down handler. Nothing below the topmost element hears it.
//   move     -> while pressed: once the pointer is more than 10 canvas pixels from the press point the
//               press becomes a drag (OnBeginDrag, then OnDrag for this and every later move);
//   release  -> OnEndDrag if dragging; OnPointerUp to the down handler; OnPointerClick when no drag began
//               and the pointer is still over the pressed element.
// Handlers run inside Process(), during the frame's event step.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Canvas;
class CanvasGroup;
class InputField;

class EventSystem : public WorldService {
 public:
  static constexpr float kDragThreshold = 10.0f;  // canvas pixels

  explicit EventSystem(World& world);
  static EventSystem* current();

  void Process();
  /// Handles one pointer event now (Process calls this for each queued event).
  void Handle(const PointerInput& input);

  /// The topmost element under a point in window pixels that stops pointers, or null.
  GameObject* RaycastTopmost(Vector2 windowPosition) const;
  /// Every element under the point that stops pointers, topmost first.
  std::vector<GameObject*> RaycastAll(Vector2 windowPosition) const;
  /// Centre of an interface element in reference (canvas) pixels; empty for an object without a
  /// RectTransform.
  std::optional<Vector2> ReferenceCentreOf(const GameObject& object) const;

  /// The text input that has the keyboard, if any.
  InputField* focused() const;
  void SetFocus(InputField* field);
  bool IsPointerOverElement(int pointerId = 0) const;

  /// Interface elements in drawing order (bottom first): active objects with a RectTransform under
  /// canvases sorted by sortingOrder, then by hierarchy.
  std::vector<GameObject*> ElementsInDrawOrder() const;

 private:
  struct PointerState {
    Ref<GameObject> pressed;    // the raycast hit at the press
    Ref<Component> downHandler, clickHandler, dragHandler;
    Vector2 pressPosition, lastPosition;
    bool dragging = false;
  };
  /// An element of the drawing order with what deciding whether it stops a pointer needs: the groups
  /// at and above it and its graphics and handlers. Built by walking the scene, kept while the
  /// hierarchy is unchanged (HierarchyVersion); the flags they carry are read when asked.
  struct Element {
    GameObject* object;
    RectTransform* rect;
    std::vector<const CanvasGroup*> groups;
    std::vector<std::pair<const Component*, bool>> stoppers;  // (component, is a Graphic)
  };
  const std::vector<Element>& Elements() const;
  static bool StopsPointer(const Element& element);
  GameObject* Topmost(Vector2 referencePosition) const;
  void Press(const PointerInput& in);
  void Move(const PointerInput& in);
  void Release(const PointerInput& in);

  World& world_;
  mutable std::vector<Element> elements_;
  mutable std::vector<std::pair<const Canvas*, int>> elementsCanvasOrder_;  // (root canvas, sortingOrder)
  mutable uint64_t elementsVersion_ = 0;
  mutable bool elementsBuilt_ = false;
  std::map<int, PointerState> pointers_;
  Ref<Component> focus_;
};

}  // namespace engine
