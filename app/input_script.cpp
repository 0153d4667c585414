#include "app/input_script.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace brawl::app {

namespace {
using nlohmann::json;

std::optional<ScriptEvent::Type> TypeOf(const std::string& s) {
  if (s == "tap") return ScriptEvent::Type::Tap;
  if (s == "press") return ScriptEvent::Type::Press;
  if (s == "move") return ScriptEvent::Type::Move;
  if (s == "release") return ScriptEvent::Type::Release;
  if (s == "key_down") return ScriptEvent::Type::KeyDown;
  if (s == "key_up") return ScriptEvent::Type::KeyUp;
  return std::nullopt;
}

// {"t": …, "host": {"object": …, "method": …, "argument": …}}: "argument" may be left out.
std::string ParseHostMessage(const json& j, ScriptEvent& ev) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "t" && it.key() != "host") return "unknown key \"" + it.key() + "\" beside \"host\"";
  const json& m = j["host"];
  if (!m.is_object()) return "\"host\" must be an object";
  for (auto it = m.begin(); it != m.end(); ++it) {
    if (it.key() != "object" && it.key() != "method" && it.key() != "argument")
      return "unknown key \"host." + it.key() + "\"";
    if (!it->is_string()) return "\"host." + it.key() + "\" must be a string";
  }
  if (!m.contains("object") || m["object"].get<std::string>().empty()) return "\"host\" needs an \"object\"";
  if (!m.contains("method") || m["method"].get<std::string>().empty()) return "\"host\" needs a \"method\"";
  ev.type = ScriptEvent::Type::Host;
  ev.host.object = m["object"].get<std::string>();
  ev.host.method = m["method"].get<std::string>();
  ev.host.argument = m.value("argument", "");
  return "";
}

std::string ParseLine(const std::string& text, ScriptEvent& ev) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  if (!j.is_object()) return "expected a JSON object";
  if (!j.contains("t") || !j["t"].is_number()) return "missing number \"t\"";
  ev.t = j["t"].get<double>();
  if (ev.t < 0) return "\"t\" is negative";
  if (j.contains("host")) return ParseHostMessage(j, ev);
  if (!j.contains("type") || !j["type"].is_string()) return "missing string \"type\"";
  auto type = TypeOf(j["type"].get<std::string>());
  if (!type) return "unknown type \"" + j["type"].get<std::string>() + "\"";
  ev.type = *type;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "t" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "target" &&
        it.key() != "key")
      return "unknown key \"" + it.key() + "\"";
  if (ev.type == ScriptEvent::Type::KeyDown || ev.type == ScriptEvent::Type::KeyUp) {
    if (!j.contains("key") || !j["key"].is_string()) return "a key event needs a string \"key\"";
    ev.key = j["key"].get<std::string>();
    return "";
  }
  bool hasTarget = j.contains("target"), hasXY = j.contains("x") || j.contains("y");
  if (hasTarget == hasXY) return "a pointer event needs either \"target\" or both \"x\" and \"y\"";
  if (hasTarget) {
    if (!j["target"].is_string() || j["target"].get<std::string>().empty()) return "\"target\" must be a name or path";
    ev.target = j["target"].get<std::string>();
  } else {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
      return "\"x\" and \"y\" must both be numbers";
    ev.position = engine::Vector2{j["x"].get<float>(), j["y"].get<float>()};
  }
  return "";
}
}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& label, std::string& error) {
  InputScript script;
  script.file = label;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double last = 0.0;
  while (std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptEvent ev;
    ev.line = number;
    std::string problem = ParseLine(line, ev);
    if (problem.empty() && ev.t < last) problem = "events must be ordered by time";
    if (!problem.empty()) {
      error = label + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    last = ev.t;
    script.events.push_back(std::move(ev));
  }
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  return ParseInputScript(buf.str(), path, error);
}

}  // namespace brawl::app
