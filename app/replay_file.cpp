/*
 * Converts replays between structs and lines of JSON, in both directions. ReplayHeaderLine and
 * ReplayFrameLine each build one line without its newline; ParseReplay takes the whole text, gives
 * the first non-empty line to HeaderFromJson and the later ones to FrameFromJson, which uses
 * FeedFromJson for the input calls. The writing and reading halves must change together, since the
 * reader checks shapes, types and ranges strictly. As in the input script, the inner readers
 * return a problem as text or "", and ParseReplay adds the label and line.
 */
#include "app/replay_file.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/quoted.hpp"

namespace brawl::app {

namespace {

using nlohmann::json;
using engine::InputFeed;

// Written to the header and compared on reading; a replay with another number is refused before
// its other fields are looked at.
constexpr int kFormat = 1;

// The element order here is the one FeedFromJson reads by index, so a change to either needs the
// same change in the other.
json FeedToJson(const InputFeed& f) {
  switch (f.kind) {
    case InputFeed::Kind::Key: return {"key", f.code, f.down};
    case InputFeed::Kind::MouseButton: return {"button", f.code, f.down};
    case InputFeed::Kind::Pointer:
      return {"pointer", static_cast<int>(f.pointer.type), f.pointer.windowPosition.x, f.pointer.windowPosition.y,
              f.pointer.pointerId};
    case InputFeed::Kind::Scroll: return {"scroll", f.vector.x, f.vector.y};
    case InputFeed::Kind::Text: return {"text", f.text};
    case InputFeed::Kind::WindowSize: return {"screen", f.vector.x, f.vector.y};
  }
  // Reached for a kind outside the cases above; FeedFromJson refuses an empty array.
  return json::array();
}

// Tests the type first, because get<double>() throws on a value that is not a number.
bool IsFinite(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
/// Positions, wheel steps and sizes: finite, and small enough to stay finite as 32-bit floats.
bool IsCoordinate(const json& j) { return IsFinite(j) && std::fabs(j.get<double>()) <= 1e6; }

/// Reads one input call; "" when it is well formed.
std::string FeedFromJson(const json& j, InputFeed& f) {
  if (!j.is_array() || j.empty() || !j[0].is_string()) return "an input call must be [\"kind\", ...]";
  const std::string& kind = j[0].get_ref<const std::string&>();
  // True when exactly `count` elements follow index `from` and all are coordinates. For a pointer,
  // numbers(1, 4) asks for five elements in total, the kind included.
  auto numbers = [&](size_t from, size_t count) {
    if (j.size() != from + count) return false;
    for (size_t i = from; i < j.size(); ++i)
      if (!IsCoordinate(j[i])) return false;
    return true;
  };
  if (kind == "key" || kind == "button") {
    if (j.size() != 3 || !j[1].is_number_integer() || !j[2].is_boolean()) return "expected [\"" + kind + "\", code, down]";
    f.kind = kind == "key" ? InputFeed::Kind::Key : InputFeed::Kind::MouseButton;
    long long code = j[1].get<long long>();
    // The limit is exclusive: mouse buttons are 0 to 2, and key codes stop below KeyCode::Count.
    // The code is compared as a 64-bit value, before the cast to int could cut it down.
    long long limit = kind == "key" ? static_cast<long long>(engine::KeyCode::Count) : 3;
    if (code < 0 || code >= limit) return kind + " code " + std::to_string(code) + " is out of range";
    f.code = static_cast<int>(code);
    f.down = j[2].get<bool>();
  } else if (kind == "pointer") {
    // The type and id pass the coordinate check and must also be whole, so 1.5 is refused as a
    // type.
    if (!numbers(1, 4) || !j[1].is_number_integer() || !j[4].is_number_integer())
      return "expected [\"pointer\", type, x, y, id]";
    long long type = j[1].get<long long>(), id = j[4].get<long long>();
    // The type is cast to an enum below, so it has to be one of the three known values, 0 to 2.
    if (type < 0 || type > 2 || id < 0 || id > 1000) return "pointer type or id out of range";
    f.kind = InputFeed::Kind::Pointer;
    f.pointer = {static_cast<engine::PointerInput::Type>(type), {j[2].get<float>(), j[3].get<float>()}, static_cast<int>(id)};
  } else if (kind == "scroll" || kind == "screen") {
    if (!numbers(1, 2)) return "expected [\"" + kind + "\", x, y]";
    f.kind = kind == "scroll" ? InputFeed::Kind::Scroll : InputFeed::Kind::WindowSize;
    f.vector = {j[1].get<float>(), j[2].get<float>()};
    // The same range the header demands of its "screen", applied to a size change during the run.
    // A scroll step skips it and may be zero or negative.
    if (kind == "screen" && (f.vector.x < 1 || f.vector.y < 1 || f.vector.x > 1e5f || f.vector.y > 1e5f))
      return "screen size out of range";
  } else if (kind == "text") {
    if (j.size() != 2 || !j[1].is_string()) return "expected [\"text\", \"...\"]";
    f.kind = InputFeed::Kind::Text;
    f.text = j[1].get<std::string>();
  } else {
    return "unknown input call " + engine::Quoted(kind);
  }
  return "";
}

// Fills `h` while checking, so after a problem it holds the fields read so far; ParseReplay then
// throws the whole replay away.
std::string HeaderFromJson(const json& j, ReplayHeader& h) {
  if (!j.is_object() || !j.contains("replay")) return "not a replay (the first line has no \"replay\" format number)";
  if (j["replay"] != kFormat) return "replay format " + engine::Quoted(j["replay"].dump()) + " is not known to this build";
  auto text = [&](const char* key, std::string& out) {
    if (!j.contains(key) || !j[key].is_string()) return false;
    out = j[key].get<std::string>();
    return true;
  };
  if (!text("build", h.build) || !text("data", h.data) || !text("scene", h.scene) || !text("clock", h.clock) ||
      !text("hostConfig", h.hostConfig))
    return "the header needs the strings \"build\", \"data\", \"scene\", \"clock\" and \"hostConfig\"";
  // A negative or fractional seed is refused; an unsigned one keeps the full 64-bit range.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return "the header needs a whole \"seed\"";
  h.seed = j["seed"].get<unsigned long long>();
  if (!j.contains("bot") || !j["bot"].is_boolean()) return "the header needs \"bot\": true or false";
  h.bot = j["bot"].get<bool>();
  // A missing key becomes null, which fails the array test and gets the same message as a
  // malformed one. "settings" below works the same way.
  const json& s = j.value("screen", json());
  if (!s.is_array() || s.size() != 2 || !IsFinite(s[0]) || !IsFinite(s[1]) || s[0].get<double>() < 1 ||
      s[1].get<double>() < 1 || s[0].get<double>() > 1e5 || s[1].get<double>() > 1e5)
    return "the header needs \"screen\": [width, height]";
  h.screen = {s[0].get<float>(), s[1].get<float>()};
  const json& settings = j.value("settings", json());
  if (!settings.is_array()) return "the header needs a \"settings\" list";
  for (auto& entry : settings) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return "a setting must be [key, value]";
    long long n = 0;
    if (entry[1].is_string()) h.settings.push_back({entry[0].get<std::string>(), entry[1].get<std::string>()});
    else if (entry[1].is_number_integer() && (n = entry[1].get<long long>()) >= INT32_MIN && n <= INT32_MAX)
      h.settings.push_back({entry[0].get<std::string>(), static_cast<int>(n)});
    else return "setting " + engine::Quoted(entry[0].get<std::string>()) + " must be a 32-bit integer or a string";
  }
  return "";
}

// Requires "dt" and treats "in" and "host" as optional, matching ReplayFrameLine, which leaves out
// empty lists. Other keys are ignored.
std::string FrameFromJson(const json& j, ReplayFrame& f) {
  if (!j.is_object() || !j.contains("dt") || !IsFinite(j["dt"])) return "a frame needs a number \"dt\"";
  f.dt = j["dt"].get<double>();
  if (f.dt < 0 || f.dt > 60) return "\"dt\" must be 0 to 60 seconds";
  if (j.contains("in")) {
    if (!j["in"].is_array()) return "\"in\" must be a list of input calls";
    for (auto& call : j["in"]) {
      InputFeed feed;
      // One bad input call fails the frame, and through ParseReplay the whole replay.
      if (auto problem = FeedFromJson(call, feed); !problem.empty()) return problem;
      f.input.push_back(std::move(feed));
    }
  }
  if (j.contains("host")) {
    if (!j["host"].is_array()) return "\"host\" must be a list of messages";
    for (auto& m : j["host"]) {
      if (!m.is_array() || m.size() != 4) return "a host message must be [object, method, argument, source]";
      // All four parts are checked before any is read, as get<std::string>() throws on another
      // type.
      for (auto& part : m)
        if (!part.is_string()) return "a host message must be [object, method, argument, source]";
      f.host.push_back({m[0].get<std::string>(), m[1].get<std::string>(), m[2].get<std::string>(), m[3].get<std::string>()});
    }
  }
  return "";
}

}  // namespace

std::string ReplayHeaderLine(const ReplayHeader& h) {
  // Starts as an array and not as null, so a run without settings writes [], which HeaderFromJson
  // accepts where null would be refused.
  json settings = json::array();
  for (auto& [key, value] : h.settings) {
    if (auto* n = std::get_if<int>(&value)) settings.push_back({key, *n});
    else settings.push_back({key, std::get<std::string>(value)});
  }
  json j = {{"replay", kFormat}, {"build", h.build}, {"data", h.data},  {"seed", h.seed}, {"scene", h.scene},
            {"bot", h.bot},      {"screen", {h.screen.x, h.screen.y}}, {"clock", h.clock}, {"settings", settings},
            {"hostConfig", h.hostConfig}};
  // An indent of -1 keeps the JSON on one line, and newlines inside strings are escaped, so a line
  // in the file is one record. The replace handler puts a substitute character where a string
  // holds invalid UTF-8; the default handler would throw.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Leaves out "in" and "host" when they are empty, so a frame without input is just its "dt".
std::string ReplayFrameLine(const ReplayFrame& f) {
  json j = {{"dt", f.dt}};
  if (!f.input.empty()) {
    json in = json::array();
    for (auto& feed : f.input) in.push_back(FeedToJson(feed));
    j["in"] = std::move(in);
  }
  if (!f.host.empty()) {
    json host = json::array();
    for (auto& m : f.host) host.push_back({m.object, m.method, m.argument, m.source});
    j["host"] = std::move(host);
  }
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<Replay> ParseReplay(const std::string& text, const std::string& label, std::string& error) {
  Replay replay;
  int number = 0;
  bool headerRead = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A view into `text`, which outlives the loop, so lines are parsed without being copied.
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++number;
    // Skipped lines still count in `number`, which keeps the reported line right.
    if (line.empty()) continue;
    json j = json::parse(line, nullptr, false);
    // The conditions are tested in order, so a frame is added when the line is valid JSON and the
    // header has been read. A frame that then fails stays in the list, but the replay is dropped
    // with it.
    std::string problem = j.is_discarded() ? "not valid JSON"
                          : !headerRead    ? HeaderFromJson(j, replay.header)
                                           : FrameFromJson(j, replay.frames.emplace_back());
    headerRead = true;
    if (!problem.empty()) {
      error = label + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
  }
  // Also reached when the text holds nothing but empty lines.
  if (!headerRead) {
    error = label + ": is empty, not a replay";
    return std::nullopt;
  }
  return replay;
}

}  // namespace brawl::app
