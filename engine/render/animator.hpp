#pragma once
// Keyframed clips of local position and local rotation, looping, played at a speed that may change every
// frame. Keys are linearly interpolated (rotations by slerp between the keys' Euler angles).
//
//   "clips": [ { "name": "walk", "length": 1.0, "loop": true,
//                "curves": [ { "path": "hips/leg_L", "property": "localRotation",
//                              "keys": [ { "time": 0, "value": [20, 0, 0] }, ... ] } ] } ]
// `path` is relative to the animator's object ("" = the object itself); property is "localRotation"
// (Euler degrees) or "localPosition". "clipResources": ["Animation/walk"] loads clips from
// resources/Animation/walk.json (one clip object as above).

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

struct AnimationKey {
  float time = 0.0f;
  Vector3 value;
};
struct AnimationCurve {
  std::string path;
  std::string property = "localRotation";
  std::vector<AnimationKey> keys;
  Vector3 Evaluate(float t, bool rotation) const;
};
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimationCurve> curves;
};

class AnimationClipResource : public Resource {
 public:
  AnimationClip clip;
};

class Animator : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::vector<std::string> clipResources;
  /// Clip played on start ("" = the first).
  std::string defaultClip;
  /// Playback speed; 0 holds the pose, negative plays backwards.
  float speed = 1.0f;

  void Play(const std::string& clipName, float normalizedTime = 0.0f);
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& currentClip() const;
  /// Time in the current clip, in seconds.
  float time() const { return time_; }
  /// Moves the playhead by dt * speed and writes the pose.
  void Advance(float dt);
  /// Writes the pose of the current clip at the current time.
  void Sample();

  void Start() override;
  void Update() override;

 private:
  struct Binding {
    Ref<Transform> target;
    const AnimationCurve* curve;
    bool rotation;
  };
  void Bind();
  const AnimationClip* clip_ = nullptr;
  std::vector<Binding> bindings_;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
