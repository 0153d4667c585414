/*
 * Finds the interface element under a pointer and delivers press, move and release events to
 * handlers at or above it. Hit tests walk a cached drawing order from the top down, and the cache
 * is rebuilt when the hierarchy or a root canvas's sortingOrder changes. A press stores its
 * handlers in pointers_ under the pointer's id; moves and the release then go to those stored
 * handlers, wherever the pointer is by then. A move or release without an earlier press is
 * dropped.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/input_field.hpp"

namespace engine {

namespace {
// Climbs from the hit object towards the root and returns the first active component with the
// interface, so a press on a button's label reaches the button. A null start gives null.
template <typename Handler> Component* NearestHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return c.get();
  return nullptr;
}

// The target was remembered at the press and may since have been destroyed or disabled, so it is
// checked again here. The cast also covers a component that lacks this interface, such as a down
// handler that does not listen for OnPointerUp.
template <typename Handler, typename Call> void Send(const Ref<Component>& target, Call&& call) {
  Component* c = target.get();
  if (!c || !c->isActiveAndEnabled()) return;
  if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
}

// Parents come before their children, so children draw on top. An inactive object cuts off its
// whole subtree, while an active one without a RectTransform is left out but its children are
// still visited.
void CollectDrawOrder(GameObject& obj, std::vector<GameObject*>& out) {
  if (!obj.activeInHierarchy()) return;
  if (obj.GetComponent<RectTransform>()) out.push_back(&obj);
  for (Transform* child : obj.transform().children()) CollectDrawOrder(child->gameObject(), out);
}

/// Root canvases (nested ones draw with their root) in hierarchy order.
std::vector<Canvas*> RootCanvases(const World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
    Transform* p = c->transform().parent();
    // A nested canvas is already reached from its root; listing it here would put its elements in
    // the order twice.
    if (!p || !p->gameObject().GetComponentInParent<Canvas>()) canvases.push_back(c);
  }
  return canvases;
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem* EventSystem::current() {
  World* w = World::currentOrNull();
  return w ? w->findService<EventSystem>() : nullptr;
}

const std::vector<EventSystem::Element>& EventSystem::Elements() const {
  // The hierarchy rarely changes between presses, but a canvas's sortingOrder is a plain field: it is
  // compared every time.
  bool sorted = elementsBuilt_ && elementsVersion_ == HierarchyVersion();
  // Testing sorted first matters: the stored canvas pointers are followed only while the hierarchy
  // version matches, since after a change they may point to removed canvases.
  for (size_t i = 0; sorted && i < elementsCanvasOrder_.size(); ++i)
    sorted = elementsCanvasOrder_[i].first->sortingOrder == elementsCanvasOrder_[i].second;
  if (sorted) return elements_;
  std::vector<Canvas*> canvases = RootCanvases(world_);
  // The stable sort keeps hierarchy order between canvases with equal sortingOrder: orders 1, 0, 1
  // become 0, 1, 1 with the two ones in their first sequence.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GameObject*> order;
  for (Canvas* c : canvases) CollectDrawOrder(c->gameObject(), order);
  elements_.clear();
  for (GameObject* obj : order) {
    Element e{obj, obj->GetComponent<RectTransform>(), {}, {}};
    // Only pointers to the groups are cached. Their flags can change without a new hierarchy
    // version, so StopsPointer reads them each time.
    for (const Transform* t = &obj->transform(); t; t = t->parent())
      for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) e.groups.push_back(g);
    for (auto& c : obj->components()) {
      bool graphic = dynamic_cast<const Graphic*>(c.get()) != nullptr;
      if (graphic || dynamic_cast<const IEventHandler*>(c.get())) e.stoppers.emplace_back(c.get(), graphic);
    }
    elements_.push_back(std::move(e));
  }
  elementsCanvasOrder_.clear();
  for (Canvas* c : canvases) elementsCanvasOrder_.emplace_back(c, c->sortingOrder);
  elementsVersion_ = HierarchyVersion();
  elementsBuilt_ = true;
  return elements_;
}

std::vector<GameObject*> EventSystem::ElementsInDrawOrder() const {
  std::vector<GameObject*> out;
  for (const Element& e : Elements()) out.push_back(e.object);
  return out;
}

bool EventSystem::StopsPointer(const Element& e) {
  for (const CanvasGroup* g : e.groups)
    if (g->enabled() && !g->blocksRaycasts) return false;
  for (auto [c, graphic] : e.stoppers) {
    if (!c->enabled()) continue;
    // A handler always stops the pointer; a graphic only as a raycast target.
    if (!graphic || static_cast<const Graphic*>(c)->raycastTarget) return true;
    // Reached by a graphic that is no raycast target; it still stops the pointer if the same
    // component is also a handler.
    if (dynamic_cast<const IEventHandler*>(c)) return true;
  }
  return false;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 windowPosition) const {
  Vector2 p = Canvas::ScreenToReference(windowPosition);
  const std::vector<Element>& order = Elements();
  std::vector<GameObject*> hits;
  // The order is bottom first, so walking it backwards yields the topmost hit first.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (StopsPointer(*it) && it->rect->canvasRect().Contains(p)) hits.push_back(it->object);
  return hits;
}

GameObject* EventSystem::Topmost(Vector2 p) const {
  const std::vector<Element>& order = Elements();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (StopsPointer(*it) && it->rect->canvasRect().Contains(p)) return it->object;
  return nullptr;
}

GameObject* EventSystem::RaycastTopmost(Vector2 windowPosition) const {
  return Topmost(Canvas::ScreenToReference(windowPosition));
}

std::optional<Vector2> EventSystem::ReferenceCentreOf(const GameObject& object) const {
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  return rt->canvasRect().center();
}

// The cast holds because SetFocus, which takes an InputField, is the only place that assigns
// focus_.
InputField* EventSystem::focused() const { return static_cast<InputField*>(focus_.get()); }

void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused();
  if (old == field) return;
  // The new focus is stored before the old field is deactivated, so focused() no longer returns
  // the old field while that runs.
  focus_ = Ref<Component>(field);
  if (old) old->DeactivateInputField();
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
  Vector2 pos = Input::mousePosition();
  // pointers_ holds only pressed pointers; for others the mouse position is used.
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) pos = it->second.lastPosition;
  return RaycastTopmost(pos) != nullptr;
}

void EventSystem::Process() {
  for (const PointerInput& in : Input::TakePointerEvents()) Handle(in);
}

void EventSystem::Handle(const PointerInput& in) {
  switch (in.type) {
    case PointerInput::Type::Press: Press(in); break;
    case PointerInput::Type::Move: Move(in); break;
    case PointerInput::Type::Release: Release(in); break;
  }
}

void EventSystem::Press(const PointerInput& in) {
  // A second press with the same id first ends the earlier one, so its handlers still get their
  // drag end and pointer up before the state is overwritten.
  if (pointers_.count(in.pointerId)) Release({PointerInput::Type::Release, in.windowPosition, in.pointerId});
  GameObject* hit = RaycastTopmost(in.windowPosition);
  // Pressing anywhere but on the focused field takes the keyboard away from it. Comparing the
  // nearest click handler, not the hit itself, keeps the focus when a child of the field is
  // pressed.
  if (InputField* f = focused(); f && (!hit || NearestHandler<IPointerClickHandler>(hit) != f)) SetFocus(nullptr);
  PointerState& s = pointers_[in.pointerId];
  s.pressed = hit;
  s.downHandler = NearestHandler<IPointerDownHandler>(hit);
  s.clickHandler = NearestHandler<IPointerClickHandler>(hit);
  s.dragHandler = NearestHandler<IDragHandler>(hit);
  s.pressPosition = s.lastPosition = in.windowPosition;
  s.dragging = false;
  PointerEventData d{in.pointerId, in.windowPosition, {0, 0}, in.windowPosition, false, hit, FingerOfPointer(in.pointerId)};
  Send<IPointerDownHandler>(s.downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(const PointerInput& in) {
  auto it = pointers_.find(in.pointerId);
  if (it == pointers_.end()) return;  // hovering: nothing to send
  PointerState& s = it->second;
  Vector2 delta = in.windowPosition - s.lastPosition;
  s.lastPosition = in.windowPosition;
  PointerEventData d{in.pointerId, in.windowPosition, delta, s.pressPosition, s.dragging, s.pressed.get(),
                     FingerOfPointer(in.pointerId)};
  if (!s.dragging && s.dragHandler) {
    // The distance is measured from the press point, not the last move, so slow movement adds up.
    // At scale 0.5, 6 window pixels are 12 canvas pixels and start a drag; exactly 10 canvas
    // pixels do not.
    float moved = Vector2::Distance(in.windowPosition, s.pressPosition) / Canvas::ScaleFactor();
    if (moved > kDragThreshold) {
      // The event's own flag was copied before the threshold test, so both are set. The same move
      // then goes on to OnDrag below.
      s.dragging = d.dragging = true;
      Send<IBeginDragHandler>(s.dragHandler, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
  }
  if (s.dragging) Send<IDragHandler>(s.dragHandler, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(const PointerInput& in) {
  auto it = pointers_.find(in.pointerId);
  if (it == pointers_.end()) return;
  // The state is copied and erased before any handler runs, so handlers already find the pointer
  // released and cannot disturb the values used here.
  PointerState s = it->second;
  pointers_.erase(it);
  Vector2 delta = in.windowPosition - s.lastPosition;
  PointerEventData d{in.pointerId, in.windowPosition, delta, s.pressPosition, s.dragging, s.pressed.get(),
                     FingerOfPointer(in.pointerId)};
  if (s.dragging) Send<IEndDragHandler>(s.dragHandler, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  Send<IPointerUpHandler>(s.downHandler, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (!s.dragging && s.clickHandler) {
    // The hit test is repeated after OnPointerUp, which may have changed the interface. Handlers
    // are compared, not elements: pressing a button's label and releasing on its background is
    // still a click.
    GameObject* over = RaycastTopmost(in.windowPosition);
    if (over && NearestHandler<IPointerClickHandler>(over) == s.clickHandler.get())
      Send<IPointerClickHandler>(s.clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
}

}  // namespace engine
