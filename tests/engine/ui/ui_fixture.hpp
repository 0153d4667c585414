#pragma once
// A world with an event system and a canvas, on a virtual screen, for interface tests.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    Input::SetWindowSize({540, 960});
    events = &world.service<EventSystem>();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  void TearDown() override { Input::SetWindowSize({540, 960}); }

  /// An element under `parent` (the canvas by default) with the given anchors, position and size.
  GameObject* Element(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                      GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, &(parent ? parent : canvas)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
  }
  /// Feeds one pointer event at a point in reference pixels and lets the event system route it.
  void Pointer(PointerInput::Type type, Vector2 reference, int id = 0) {
    Input::PushPointer({type, Canvas::ReferenceToScreen(reference), id});
    events->Process();
  }

  World world;
  EventSystem* events = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace engine::testing
