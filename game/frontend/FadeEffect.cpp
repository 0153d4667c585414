/*
 * Fades by a coroutine that sets the group's alpha once a frame; FadeIn and FadeOut both go
 * through StartFade, which stops the running fade first so that two do not write alpha against
 * each other.
 */
#include "game/frontend/FadeEffect.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

void FadeEffect::FadeIn() {
  if (canvasGroup) canvasGroup->alpha = 0.0f;
  gameObject().SetActive(true);
  StartFade(1.0f);
}

void FadeEffect::FadeOut() { StartFade(0.0f); }

void FadeEffect::StartFade(float target) {
  StopCoroutine(fade_);
  fade_ = StartCoroutine(Fade(target));
}

engine::Routine FadeEffect::Fade(float target) {
  if (!canvasGroup) co_return;
  // Starting from the present alpha avoids a jump: a fade-out that interrupts a fade-in at 0.4
  // goes down from 0.4, still over the full fadeDuration.
  float start = canvasGroup->alpha;
  float elapsed = 0.0f;
  while (elapsed < fadeDuration) {
    elapsed += engine::Time::deltaTime;
    if (canvasGroup) canvasGroup->alpha = engine::Mathf::Lerp(start, target, elapsed / fadeDuration);
    co_await engine::NextFrame();
  }
  // Sets the exact target, also when fadeDuration is 0 and the loop never runs.
  if (canvasGroup) canvasGroup->alpha = target;
  if (target == 0.0f) gameObject().SetActive(false);
}

REGISTER_COMPONENT(FadeEffect) {
  t.Field("canvasGroup", &FadeEffect::canvasGroup);
  t.Field("fadeDuration", &FadeEffect::fadeDuration);
  t.Method("FadeIn", &FadeEffect::FadeIn);
  t.Method("FadeOut", &FadeEffect::FadeOut);
}
