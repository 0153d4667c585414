/*
 * Plays keyframed clips onto transforms. Play finds a clip by name, Bind resolves its curves to
 * transforms once, and Sample writes the pose for the current time. While playing, Update calls
 * Advance, which moves the time and samples again. The current clip and the bound curves are
 * pointers into the clips vector, so that vector must stay unchanged until the next Play.
 */
#include "engine/render/animator.hpp"

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

Vector3 AnimationCurve::Evaluate(float t, bool rotation) const {
  (void)rotation;
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      // Keys must be sorted by time, as the first key at or after t ends the search. With keys at
      // 0.2 and 0.6, t = 0.3 gives f = 0.25.
      float f = (t - keys[i - 1].time) / std::max(1e-6f, keys[i].time - keys[i - 1].time);
      return Vector3::LerpUnclamped(keys[i - 1].value, keys[i].value, f);
    }
  return keys.back().value;
}

namespace {
// Same key search as Evaluate, but blends quaternions; a curve without keys gives the identity
// rotation.
Quaternion EvaluateRotation(const AnimationCurve& c, float t) {
  const auto& keys = c.keys;
  if (keys.empty()) return Quaternion::identity();
  if (t <= keys.front().time) return Quaternion::Euler(keys.front().value);
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float f = (t - keys[i - 1].time) / std::max(1e-6f, keys[i].time - keys[i - 1].time);
      return Quaternion::Slerp(Quaternion::Euler(keys[i - 1].value), Quaternion::Euler(keys[i].value), f);
    }
  return Quaternion::Euler(keys.back().value);
}
}  // namespace

const std::string& Animator::currentClip() const {
  static const std::string none;
  return clip_ ? clip_->name : none;
}

void Animator::Start() {
  for (const std::string& path : clipResources)
    if (auto* res = Resources::Load<AnimationClipResource>(path)) clips.push_back(res->clip);
  if (clips.empty()) return;
  Play(defaultClip.empty() ? clips.front().name : defaultClip);
}

void Animator::Play(const std::string& clipName, float normalizedTime) {
  clip_ = nullptr;
  // The search runs to the end, so of clips sharing a name the last one wins.
  for (const AnimationClip& c : clips)
    if (c.name == clipName) clip_ = &c;
  if (!clip_) {
    Log::ErrorF("{}: no animation clip named \"{}\"", gameObject().name, clipName);
    playing_ = false;
    return;
  }
  time_ = normalizedTime * clip_->length;
  playing_ = true;
  Bind();
  Sample();
}

void Animator::Bind() {
  bindings_.clear();
  for (const AnimationCurve& curve : clip_->curves) {
    Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (!target) {
      Log::ErrorF("{}: animation path \"{}\" names no child", gameObject().name, curve.path);
      // A curve that cannot be bound is logged and skipped; the clip's other curves still play.
      continue;
    }
    bool rotation = curve.property == "localRotation" || curve.property == "localEulerAngles";
    if (!rotation && curve.property != "localPosition") {
      Log::ErrorF("{}: cannot animate \"{}\"", gameObject().name, curve.property);
      continue;
    }
    bindings_.push_back({target, &curve, rotation});
  }
}

void Animator::Update() {
  if (playing_) Advance(Time::deltaTime);
}

void Animator::Advance(float dt) {
  if (!clip_) return;
  time_ += dt * speed;
  float length = std::max(1e-4f, clip_->length);
  if (clip_->loop) {
    time_ = Mathf::Repeat(time_, length);
  } else {
    // A clip that does not loop holds its end pose, and playing_ stays true there.
    time_ = Mathf::Clamp(time_, 0.0f, length);
  }
  Sample();
}

void Animator::Sample() {
  if (!clip_) return;
  for (const Binding& b : bindings_) {
    Transform* t = b.target.get();
    if (!t) continue;
    if (b.rotation) t->SetLocalRotation(EvaluateRotation(*b.curve, time_));
    else t->SetLocalPosition(b.curve->Evaluate(time_, false));
  }
}

}  // namespace engine
