#pragma once
// A receiver for every pointer event over its rectangle (usually stretched over the whole screen,
// below the buttons): game code subclasses it or sets the callbacks. It draws nothing.

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class TouchSurface : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  using Callback = std::function<void(const PointerEventData&)>;
  Callback onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag;

  void OnPointerDown(const PointerEventData& d) override { if (onPointerDown) onPointerDown(d); }
  void OnPointerUp(const PointerEventData& d) override { if (onPointerUp) onPointerUp(d); }
  void OnPointerClick(const PointerEventData& d) override { if (onClick) onClick(d); }
  void OnBeginDrag(const PointerEventData& d) override { if (onBeginDrag) onBeginDrag(d); }
  void OnDrag(const PointerEventData& d) override { if (onDrag) onDrag(d); }
  void OnEndDrag(const PointerEventData& d) override { if (onEndDrag) onEndDrag(d); }
};

}  // namespace engine
