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
template <typename Handler> Component* NearestHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return c.get();
  return nullptr;
}

template <typename Handler, typename Call> void Send(const Ref<Component>& target, Call&& call) {
  Component* c = target.get();
  if (!c || !c->isActiveAndEnabled()) return;
  if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
}

void CollectDrawOrder(GameObject& obj, std::vector<GameObject*>& out) {
  if (!obj.activeInHierarchy()) return;
  if (obj.GetComponent<RectTransform>()) out.push_back(&obj);
  for (Transform* child : obj.transform().children()) CollectDrawOrder(child->gameObject(), out);
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem* EventSystem::current() {
  World* w = World::currentOrNull();
  return w ? w->findService<EventSystem>() : nullptr;
}

std::vector<GameObject*> EventSystem::ElementsInDrawOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world_.FindObjectsOfType<Canvas>()) {
    Transform* p = c->transform().parent();
    if (!p || !p->gameObject().GetComponentInParent<Canvas>()) canvases.push_back(c);  // nested ones draw with their root
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GameObject*> out;
  for (Canvas* c : canvases) CollectDrawOrder(c->gameObject(), out);
  return out;
}

bool EventSystem::StopsPointer(const GameObject& obj) const {
  if (!CanvasGroup::BlocksRaycasts(obj)) return false;
  for (auto& c : obj.components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<IEventHandler*>(c.get())) return true;
  }
  return false;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 windowPosition) const {
  Vector2 p = Canvas::ScreenToReference(windowPosition);
  std::vector<GameObject*> order = ElementsInDrawOrder(), hits;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* obj = *it;
    if (StopsPointer(*obj) && obj->GetComponent<RectTransform>()->canvasRect().Contains(p)) hits.push_back(obj);
  }
  return hits;
}

GameObject* EventSystem::RaycastTopmost(Vector2 windowPosition) const {
  Vector2 p = Canvas::ScreenToReference(windowPosition);
  std::vector<GameObject*> order = ElementsInDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (StopsPointer(**it) && (*it)->GetComponent<RectTransform>()->canvasRect().Contains(p)) return *it;
  return nullptr;
}

std::optional<Vector2> EventSystem::ReferenceCentreOf(const GameObject& object) const {
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  return rt->canvasRect().center();
}

InputField* EventSystem::focused() const { return static_cast<InputField*>(focus_.get()); }

void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused();
  if (old == field) return;
  focus_ = Ref<Component>(field);
  if (old) old->DeactivateInputField();
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
  Vector2 pos = Input::mousePosition();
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
  if (pointers_.count(in.pointerId)) Release({PointerInput::Type::Release, in.windowPosition, in.pointerId});
  GameObject* hit = RaycastTopmost(in.windowPosition);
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
    float moved = Vector2::Distance(in.windowPosition, s.pressPosition) / Canvas::ScaleFactor();
    if (moved > kDragThreshold) {
      s.dragging = d.dragging = true;
      Send<IBeginDragHandler>(s.dragHandler, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
  }
  if (s.dragging) Send<IDragHandler>(s.dragHandler, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(const PointerInput& in) {
  auto it = pointers_.find(in.pointerId);
  if (it == pointers_.end()) return;
  PointerState s = it->second;
  pointers_.erase(it);
  Vector2 delta = in.windowPosition - s.lastPosition;
  PointerEventData d{in.pointerId, in.windowPosition, delta, s.pressPosition, s.dragging, s.pressed.get(),
                     FingerOfPointer(in.pointerId)};
  if (s.dragging) Send<IEndDragHandler>(s.dragHandler, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  Send<IPointerUpHandler>(s.downHandler, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (!s.dragging && s.clickHandler) {
    GameObject* over = RaycastTopmost(in.windowPosition);
    if (over && NearestHandler<IPointerClickHandler>(over) == s.clickHandler.get())
      Send<IPointerClickHandler>(s.clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
}

}  // namespace engine
