/*
 * Turns script text into a list of time-ordered events, or into one message about the first faulty
 * line. LoadInputScript reads the file and hands its text to ParseInputScript, which splits it
 * into lines and passes each non-blank one to ParseLine. That checks what the lines have in
 * common, then goes either to ParseHostMessage or, through the Kinds table, to the reader for the
 * event's type. The readers report a problem as text, with "" for success, and the file and line
 * are put in front of it in one place, ParseInputScript.
 */
#include "app/input_script.hpp"

#include <cmath>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/quoted.hpp"
#include "engine/core/text_file.hpp"
#include "engine/ui/canvas.hpp"

namespace brawl::app {

namespace {
using nlohmann::json;
using engine::Quoted;

/// Reads the keys that belong to one type of event into `ev`; returns the problem, or "".
using EventReader = std::string (*)(const json& j, ScriptEvent& ev);

// One row of the table that drives ParseLine. `keys` is checked before `read` runs, so a reader
// that takes a new key needs that key listed here too, or the line is refused as having an unknown
// key.
struct EventKind {
  const char* name;
  ScriptEvent::Type type;
  std::vector<const char*> keys;  // besides "t" and "type"
  EventReader read;
};

// Reads one required number into `out`, which stays unchanged on a problem. The range is checked
// as a double before narrowing to float, and both ends are allowed: with a limit of 1080, 0 and
// 1080 pass and 1080.5 is refused.
std::string ReadCoordinate(const json& j, const char* key, float limit, float& out) {
  if (!j.contains(key) || !j[key].is_number()) return std::string("\"") + key + "\" must be a number";
  double v = j[key].get<double>();
  if (!std::isfinite(v) || v < 0 || v > limit)
    return fmt::format("\"{}\" = {:g} is off the screen (0 to {:g} reference pixels)", key, v, limit);
  out = static_cast<float>(v);
  return "";
}

std::string ReadFinger(const json& j, ScriptEvent& ev) {
  // Left out, the finger keeps the event's default of 0.
  if (!j.contains("finger")) return "";
  const json& f = j["finger"];
  // A JSON number with a fraction part is not an integer here, so 1 passes and 1.0 is refused.
  if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > kMaxScriptFinger)
    return fmt::format("\"finger\" must be a whole number from 0 to {}", kMaxScriptFinger);
  ev.finger = f.get<int>();
  return "";
}

std::string ReadPointer(const json& j, ScriptEvent& ev) {
  if (auto problem = ReadFinger(j, ev); !problem.empty()) return problem;
  bool hasTarget = j.contains("target"), hasXY = j.contains("x") || j.contains("y");
  // Equal flags mean both forms were given or neither was. A lone "x" or "y" counts as the
  // position form and gets past this test; the missing one is then reported by ReadCoordinate.
  if (hasTarget == hasXY) return "a pointer event needs either \"target\" or both \"x\" and \"y\"";
  if (hasTarget) {
    const json& t = j["target"];
    if (!t.is_string() || t.get<std::string>().empty()) return "\"target\" must be a name or path";
    ev.target = t.get<std::string>();
    if (ev.target.size() > 1024) return "\"target\" " + Quoted(ev.target) + " is longer than 1024 bytes";
    return "";
  }
  const engine::Vector2 screen = engine::Canvas::kReferenceResolution;
  // Filled in a local first, so the event gets a position when both coordinates are good and none
  // otherwise.
  engine::Vector2 p;
  if (auto problem = ReadCoordinate(j, "x", screen.x, p.x); !problem.empty()) return problem;
  if (auto problem = ReadCoordinate(j, "y", screen.y, p.y); !problem.empty()) return problem;
  ev.position = p;
  return "";
}

std::string ReadKey(const json& j, ScriptEvent& ev) {
  if (!j.contains("key") || !j["key"].is_string()) return "a key event needs a string \"key\"";
  const std::string& name = j["key"].get_ref<const std::string&>();
  auto key = engine::KeyFromName(name);
  if (!key) return "unknown key " + Quoted(name);
  ev.key = *key;
  return "";
}

const std::vector<EventKind>& Kinds() {
  // Built on the first call and unchanged afterwards. ParseLine keeps a pointer to a row, which
  // relies on the rows staying in place.
  static const std::vector<EventKind> kinds = {
      {"tap", ScriptEvent::Type::Tap, {"x", "y", "target", "finger"}, ReadPointer},
      {"press", ScriptEvent::Type::Press, {"x", "y", "target", "finger"}, ReadPointer},
      {"move", ScriptEvent::Type::Move, {"x", "y", "target", "finger"}, ReadPointer},
      {"release", ScriptEvent::Type::Release, {"x", "y", "target", "finger"}, ReadPointer},
      {"key_down", ScriptEvent::Type::KeyDown, {"key"}, ReadKey},
      {"key_up", ScriptEvent::Type::KeyUp, {"key"}, ReadKey},
  };
  return kinds;
}

// {"t": …, "host": {"object": …, "method": …, "argument": …}}: "argument" may be left out.
std::string ParseHostMessage(const json& j, ScriptEvent& ev) {
  // Extra keys are faults, so a misspelt one is reported instead of ignored. This covers "type" as
  // well: a line is either a host message or a typed event.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "t" && it.key() != "host") return "unknown key " + Quoted(it.key()) + " beside \"host\"";
  const json& m = j["host"];
  if (!m.is_object()) return "\"host\" must be an object";
  for (auto it = m.begin(); it != m.end(); ++it) {
    if (it.key() != "object" && it.key() != "method" && it.key() != "argument")
      return "unknown key " + Quoted("host." + it.key());
    // Every value is known to be a string after this loop, which the get<std::string>() calls
    // below depend on, as they throw on another type.
    if (!it->is_string()) return Quoted("host." + it.key()) + " must be a string";
  }
  if (!m.contains("object") || m["object"].get<std::string>().empty()) return "\"host\" needs an \"object\"";
  if (!m.contains("method") || m["method"].get<std::string>().empty()) return "\"host\" needs a \"method\"";
  ev.type = ScriptEvent::Type::Host;
  ev.host.object = m["object"].get<std::string>();
  ev.host.method = m["method"].get<std::string>();
  ev.host.argument = m.value("argument", "");
  return "";
}

// Checks go from cheap to specific: length and NUL bytes before parsing, then the JSON form, then
// "t", then the keys. `ev` may be partly filled when a problem comes back, so the caller must drop
// it.
std::string ParseLine(const std::string& text, ScriptEvent& ev) {
  if (text.size() > kMaxScriptLineBytes)
    return "the line is " + std::to_string(text.size()) + " bytes long (at most " + std::to_string(kMaxScriptLineBytes) + ")";
  if (text.find('\0') != std::string::npos) return "the line holds a NUL byte";
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  if (!j.is_object()) return "expected a JSON object";
  if (!j.contains("t") || !j["t"].is_number()) return "missing number \"t\"";
  ev.t = j["t"].get<double>();
  if (!std::isfinite(ev.t)) return "\"t\" must be a finite number";
  if (ev.t < 0) return "\"t\" is negative";
  // Decided before "type" is looked for, because a host message has none.
  if (j.contains("host")) return ParseHostMessage(j, ev);
  if (!j.contains("type") || !j["type"].is_string()) return "missing string \"type\"";
  const std::string& typeName = j["type"].get_ref<const std::string&>();
  const EventKind* kind = nullptr;
  for (auto& k : Kinds())
    if (typeName == k.name) kind = &k;
  if (!kind) return "unknown type " + Quoted(typeName);
  ev.type = kind->type;
  // Runs before the reader, so an unknown key is reported ahead of a missing or bad value.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = it.key() == "t" || it.key() == "type";
    for (const char* k : kind->keys) known = known || it.key() == k;
    if (!known) return "unknown key " + Quoted(it.key()) + " for a \"" + kind->name + "\" event";
  }
  return kind->read(j, ev);
}
}  // namespace

// Stops at the first problem and returns no partial script. Blank lines are skipped but still
// counted, so the number in a message is the line's place in the text.
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& label, std::string& error) {
  InputScript script;
  script.file = label;
  int number = 0;
  double last = 0.0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    // A last line without a newline ends at the end of the text; `start` then moves past the size
    // and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Accepts files with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ScriptEvent ev;
    ev.line = number;
    std::string problem = ParseLine(line, ev);
    // Equal times are fine and keep their order in the text: 1.0, 1.0, 2.0 passes, while 1.0, 0.9
    // stops at the second. The first event cannot fail here, since `last` starts at 0 and
    // ParseLine refuses negative times.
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
  std::string text, problem;
  if (!engine::ReadTextFile(path, text, problem)) {
    error = path + ": " + problem;
    return std::nullopt;
  }
  // The path serves as the label, so read faults and parse faults both begin with it.
  return ParseInputScript(text, path, error);
}

}  // namespace brawl::app
