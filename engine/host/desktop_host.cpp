#include "engine/host/desktop_host.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/host/stand_in_view.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

using nlohmann::json;

namespace {

std::string CallText(const std::string& method, const std::vector<std::string>& args) {
  std::string text = method + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", \"" : "\"") + args[i] + "\"";
  return text + ")";
}

std::string Substitute(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out = pattern;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string slot = "{" + std::to_string(i) + "}";
    for (size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at + args[i].size()))
      out.replace(at, slot.size(), args[i]);
  }
  return out;
}

// Reads one answer; returns the problem, or "" when it is well formed.
std::string ReadAnswer(const json& j, DesktopHost::Answer& a) {
  if (!j.is_object()) return "expected an object";
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "object" || key == "method" || key == "argument") {
      if (!it->is_string()) return "/" + key + ": expected a string";
      (key == "object" ? a.object : key == "method" ? a.method : a.argument) = it->get<std::string>();
    } else if (key == "delay") {
      if (!it->is_number() || it->get<double>() < 0) return "/delay: expected a number of seconds, 0 or more";
      a.delay = it->get<float>();
    } else {
      return "/" + key + ": unknown field";
    }
  }
  if (a.object.empty()) return "/object: missing";
  if (a.method.empty()) return "/method: missing";
  return "";
}

}  // namespace

std::string DesktopHost::DefaultConfigPath() { return Assets::root() + "/config/desktop_host.json"; }

DesktopHost::DesktopHost(const std::string& configPath) : configPath_(configPath) {
  std::ifstream in(configPath);
  if (!in) {
    Log::DebugF("desktop host: no configuration at {}; calls are only logged", configPath);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!Load(text.str())) answers_.clear();
}

bool DesktopHost::Load(const std::string& text) {
  auto fail = [&](const std::string& where, const std::string& what) {
    Log::ErrorF("desktop host configuration {}: {}: {}; ignoring the file", configPath_, where.empty() ? "/" : where,
                what);
    return false;
  };
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("", "not valid JSON");
  if (!doc.is_object()) return fail("", "expected an object");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "answers") return fail("/" + it.key(), "unknown field");
  if (!doc.contains("answers")) return true;
  const json& answers = doc["answers"];
  if (!answers.is_object()) return fail("/answers", "expected an object of call names");
  for (auto call = answers.begin(); call != answers.end(); ++call) {
    std::string where = "/answers/" + call.key();
    if (!call->is_array()) return fail(where, "expected an array of answers");
    std::vector<Answer> list;
    for (size_t i = 0; i < call->size(); ++i) {
      Answer a;
      std::string problem = ReadAnswer((*call)[i], a);
      if (problem.empty()) {
        list.push_back(std::move(a));
        continue;
      }
      // "/field: what" names a member of the answer; anything else is about the answer as a whole.
      std::string at = where + "/" + std::to_string(i);
      size_t colon = problem[0] == '/' ? problem.find(": ") : std::string::npos;
      if (colon == std::string::npos) return fail(at, problem);
      return fail(at + problem.substr(0, colon), problem.substr(colon + 2));
    }
    answers_[call.key()] = std::move(list);
  }
  return true;
}

void DesktopHost::Call(const std::string& method, const std::vector<std::string>& args, HostBridge& bridge) {
  Log::DebugF("host call {}", CallText(method, args));
  auto it = answers_.find(method);
  if (it == answers_.end()) return;
  float longest = 0.0f;
  for (const Answer& a : it->second) longest = std::max(longest, a.delay);
  if (longest > 0.0f) detail::ShowStandIn(CallText(method, args), longest);
  for (const Answer& a : it->second) {
    HostMessage m{a.object, a.method, Substitute(a.argument, args), "desktop host (answer to " + method + ")"};
    bridge.SendMessageAfter(a.delay, std::move(m));
  }
}

}  // namespace engine
