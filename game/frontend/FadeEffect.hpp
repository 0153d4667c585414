#pragma once
// Fades a canvas group in or out over a set time; a finished fade-out hides the object.

#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
class CanvasGroup;
}

class FadeEffect : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float fadeDuration = 0.3f;

  void FadeIn();
  void FadeOut();
  bool fading() const { return fade_.running(); }

 private:
  engine::Routine Fade(float target);
  void StartFade(float target);
  engine::RoutineHandle fade_;
};
