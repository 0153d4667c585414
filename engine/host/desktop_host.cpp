/*
 * Replays scripted reactions to the game's host calls. The constructor reads a JSON file, and Load
 * checks it through the Read functions, which report the first problem as a Fault; an empty `what`
 * means success. The result is two maps keyed by call name. Call looks the name up in both:
 * answers are queued on the bridge, and a show goes to Present, which drives the DesktopScreens
 * panels.
 */
#include "engine/host/desktop_host.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/host/desktop_screens.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Used for logging only. Method "Buy" with arguments a and b gives Buy("a", "b"); quotes inside an
// argument are not escaped.
std::string CallText(const std::string& method, const std::vector<std::string>& args) {
  std::string text = method + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", \"" : "\"") + args[i] + "\"";
  return text + ")";
}

std::string Substitute(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out = pattern;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string slot = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted text, so an argument that contains its own slot is not
    // expanded again and the loop ends. A slot without an argument stays as written: "{0}/{1}"
    // with the single argument "5" becomes "5/{1}".
    for (size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at + args[i].size()))
      out.replace(at, slot.size(), args[i]);
  }
  return out;
}

/// A problem found in the file: where (a JSON pointer) and what.
struct Fault {
  std::string where, what;
};

// Reads one answer at `where`; returns a fault with an empty `what` when it is well formed.
Fault ReadAnswer(const json& j, const std::string& where, DesktopHost::Answer& a) {
  if (!j.is_object()) return {where, "expected an object"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    std::string at = where + "/" + key;
    if (key == "object" || key == "method" || key == "argument") {
      if (!it->is_string()) return {at, "expected a string"};
      (key == "object" ? a.object : key == "method" ? a.method : a.argument) = it->get<std::string>();
    } else if (key == "delay") {
      // The type test has to come first, because get<double> throws on a value that is not a
      // number.
      if (!it->is_number() || it->get<double>() < 0) return {at, "expected a number of seconds, 0 or more"};
      a.delay = it->get<float>();
    } else {
      return {at, "unknown field"};
    }
  }
  // The loop sees only keys that exist, so required ones are checked afterwards. A name given as
  // an empty string also counts as missing.
  if (a.object.empty()) return {where + "/object", "missing"};
  if (a.method.empty()) return {where + "/method", "missing"};
  return {};
}

// Stops at the first bad element, leaving the earlier ones in `out`, so callers must discard `out`
// on a fault. The index becomes part of the pointer: the second answer of call "X" is reported
// under "/answers/X/1".
Fault ReadAnswers(const json& j, const std::string& where, std::vector<DesktopHost::Answer>& out) {
  if (!j.is_array()) return {where, "expected an array of answers"};
  for (size_t i = 0; i < j.size(); ++i) {
    DesktopHost::Answer a;
    Fault f = ReadAnswer(j[i], where + "/" + std::to_string(i), a);
    if (!f.what.empty()) return f;
    out.push_back(std::move(a));
  }
  return {};
}

Fault ReadKind(const json& j, const std::string& where, DesktopHost::ShowKind& kind) {
  static const std::map<std::string, DesktopHost::ShowKind> kinds = {
      {"banner", DesktopHost::ShowKind::Banner}, {"interstitial", DesktopHost::ShowKind::Interstitial},
      {"rewardedVideo", DesktopHost::ShowKind::RewardedVideo}, {"page", DesktopHost::ShowKind::Page},
      {"quit", DesktopHost::ShowKind::Quit}};
  // A value that is not a string takes the same route as an unknown name, so get<std::string>
  // never runs on the wrong type.
  auto it = j.is_string() ? kinds.find(j.get<std::string>()) : kinds.end();
  if (it == kinds.end()) return {where, "expected \"banner\", \"interstitial\", \"rewardedVideo\", \"page\" or \"quit\""};
  kind = it->second;
  return {};
}

Fault ReadViewer(const json& j, const std::string& where, DesktopHost::Viewer& viewer) {
  static const std::map<std::string, DesktopHost::Viewer> viewers = {{"player", DesktopHost::Viewer::Player},
                                                                     {"watches", DesktopHost::Viewer::Watches},
                                                                     {"skips", DesktopHost::Viewer::Skips},
                                                                     {"never", DesktopHost::Viewer::Never}};
  auto it = j.is_string() ? viewers.find(j.get<std::string>()) : viewers.end();
  if (it == viewers.end()) return {where, "expected \"player\", \"watches\", \"skips\" or \"never\""};
  viewer = it->second;
  return {};
}

Fault ReadShow(const json& j, const std::string& where, DesktopHost::Show& show) {
  if (!j.is_object()) return {where, "expected an object"};
  // Without this check, a show that names no kind would silently become a banner, the default in
  // Show.
  if (!j.contains("kind")) return {where + "/kind", "missing"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    std::string at = where + "/" + key;
    Fault f;
    if (key == "kind") {
      f = ReadKind(*it, at, show.kind);
    } else if (key == "seconds") {
      if (!it->is_number() || it->get<double>() < 0) f = {at, "expected a number of seconds, 0 or more"};
      else show.seconds = it->get<float>();
    } else if (key == "viewer") {
      f = ReadViewer(*it, at, show.viewer);
    } else if (key == "reward") {
      f = ReadAnswers(*it, at, show.reward);
    } else if (key == "title" || key == "text") {
      if (!it->is_string()) f = {at, "expected a string"};
      else (key == "title" ? show.title : show.text) = it->get<std::string>();
    } else {
      f = {at, "unknown field"};
    }
    // Shared by all the branches above: a branch that read its field well leaves `f` empty and the
    // loop goes on.
    if (!f.what.empty()) return f;
  }
  return {};
}

}  // namespace

std::string DesktopHost::DefaultConfigPath() { return Assets::root() + "/config/desktop_host.json"; }

// Defined here rather than in the header because destroying screens_ needs the complete
// DesktopScreens type, which the header only declares.
DesktopHost::DesktopHost() = default;
DesktopHost::~DesktopHost() = default;

DesktopHost::DesktopHost(const std::string& configPath) : configPath_(configPath) {
  std::ifstream in(configPath);
  if (!in) {
    Log::DebugF("desktop host: no configuration at {}; calls are only logged", configPath);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!Load(text.str())) {
    // Load stores entries as it goes, so those read before the fault have to be removed for the
    // file to be refused as a whole.
    answers_.clear();
    shows_.clear();
  }
}

bool DesktopHost::Load(const std::string& text) {
  auto fail = [&](const Fault& f) {
    Log::ErrorF("desktop host configuration {}: {}: {}; ignoring the file", configPath_, f.where.empty() ? "/" : f.where,
                f.what);
    return false;
  };
  // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail({"", "not valid JSON"});
  if (!doc.is_object()) return fail({"", "expected an object"});
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "answers" && it.key() != "shows") return fail({"/" + it.key(), "unknown field"});
  if (doc.contains("answers")) {
    const json& answers = doc["answers"];
    if (!answers.is_object()) return fail({"/answers", "expected an object of call names"});
    for (auto call = answers.begin(); call != answers.end(); ++call) {
      std::vector<Answer> list;
      Fault f = ReadAnswers(*call, "/answers/" + call.key(), list);
      if (!f.what.empty()) return fail(f);
      answers_[call.key()] = std::move(list);
    }
  }
  if (doc.contains("shows")) {
    const json& shows = doc["shows"];
    if (!shows.is_object()) return fail({"/shows", "expected an object of call names"});
    for (auto call = shows.begin(); call != shows.end(); ++call) {
      Show show;
      Fault f = ReadShow(*call, "/shows/" + call.key(), show);
      if (!f.what.empty()) return fail(f);
      shows_[call.key()] = std::move(show);
    }
  }
  return true;
}

// A method may have answers, a show, both or neither; with neither, the log line is the only
// effect. Answers are queued, not delivered here, so the game's receiving methods do not run
// inside its own call.
void DesktopHost::Call(const std::string& method, const std::vector<std::string>& args, HostBridge& bridge) {
  Log::DebugF("host call {}", CallText(method, args));
  if (auto it = answers_.find(method); it != answers_.end()) {
    for (const Answer& a : it->second) {
      HostMessage m{a.object, a.method, Substitute(a.argument, args), "desktop host (answer to " + method + ")"};
      bridge.SendMessageAfter(a.delay, std::move(m));
    }
  }
  if (auto it = shows_.find(method); it != shows_.end()) Present(it->second, args, bridge);
}

void DesktopHost::Present(const Show& show, const std::vector<std::string>& args, HostBridge& bridge) {
  // Created at the first show, since the world is only reachable through the bridge.
  if (!screens_) screens_ = std::make_unique<DesktopScreens>(bridge.world());
  switch (show.kind) {
    case ShowKind::Banner: screens_->ShowBanner(); break;
    case ShowKind::Interstitial: screens_->ShowInterstitial(); break;
    case ShowKind::Page: screens_->ShowPage(show.title, show.text); break;
    case ShowKind::Quit:
      Log::Debug("desktop host: the application ends");
      bridge.RequestQuit();
      break;
    case ShowKind::RewardedVideo: {
      if (show.viewer == Viewer::Never) return;
      DesktopScreens::Video video;
      video.seconds = show.seconds;
      // Player gives closesItself false and earn true, Watches gives true and true, and Skips
      // gives true and false. DesktopScreens takes that last pair as a video to drop without
      // showing it.
      video.closesItself = show.viewer != Viewer::Player;
      video.earn = show.viewer != Viewer::Skips;
      // Built now because `args` belongs to the caller and may be gone when the countdown ends;
      // the callback keeps its own copies.
      std::vector<std::pair<float, HostMessage>> reward;
      for (const Answer& a : show.reward)
        reward.push_back({a.delay, {a.object, a.method, Substitute(a.argument, args), "desktop host (rewarded video)"}});
      // Held as a plain pointer, so the bridge must outlive any video still queued.
      HostBridge* to = &bridge;
      video.onEarned = [to, reward] {
        // The delays count from the moment the reward is earned, not from the game's call.
        for (const auto& [delay, m] : reward) to->SendMessageAfter(delay, m);
      };
      screens_->ShowVideo(std::move(video));
      break;
    }
  }
}

}  // namespace engine
