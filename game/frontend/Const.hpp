#pragma once
// Names of the sound clips, loaded from the resources "AudioClip/<name>".

struct Const {
  static constexpr const char* BGM1 = "BGM1";
  static constexpr const char* ButtonSFX = "ButtonSFX";
  static constexpr const char* failSFX = "failSFX";
  static constexpr const char* winSFX = "winSFX";
  // The match's action sounds.
  static constexpr const char* grabSFX = "grabSFX";
  static constexpr const char* throwSFX = "throwSFX";
  static constexpr const char* hitSFX = "hitSFX";
  static constexpr const char* fallSFX = "fallSFX";
  static constexpr const char* eliminatedSFX = "eliminatedSFX";
};
