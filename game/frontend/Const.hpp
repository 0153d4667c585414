#pragma once
// Names of the sound clips, loaded from the resources "AudioClip/<name>".

struct Const {
  static constexpr const char* BGM1 = "BGM1";
  static constexpr const char* ButtonSFX = "ButtonSFX";
  static constexpr const char* failSFX = "failSFX";
  static constexpr const char* winSFX = "winSFX";
};
