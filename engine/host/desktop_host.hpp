#pragma once
// The desktop stand-in for the phone's host application. It logs every call as a debug line and
// answers as its configuration says (assets/config/desktop_host.json):
//
//   {"answers": {
//      "GameVideo1": [{"object": "Ads", "method": "OnReward", "argument": "{0}", "delay": 1.0}],
//      "JudgeChannel": [{"object": "Ads", "method": "SetChannel", "argument": "NONE"}]}}
//
// Each call named under "answers" sends its messages after `delay` seconds of real time (default 0:
// the next frame start). In an argument, {0}, {1}, … stand for the call's arguments.

#include <map>
#include <string>
#include <vector>

#include "engine/host/host.hpp"

namespace engine {

class DesktopHost : public Host {
 public:
  struct Answer {
    std::string object, method, argument;
    float delay = 0.0f;
  };

  /// Reads the configuration; a missing file means calls are only logged, a faulty one is refused
  /// whole with an error line naming the file and the place in it.
  explicit DesktopHost(const std::string& configPath);
  DesktopHost() = default;
  static std::string DefaultConfigPath();

  void Call(const std::string& method, const std::vector<std::string>& args, HostBridge& bridge) override;

  void SetAnswers(const std::string& method, std::vector<Answer> answers) { answers_[method] = std::move(answers); }
  const std::string& configPath() const { return configPath_; }

 private:
  bool Load(const std::string& text);
  std::string configPath_;
  std::map<std::string, std::vector<Answer>> answers_;
};

}  // namespace engine
