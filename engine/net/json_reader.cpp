/*
 * Reads typed fields from a JSON document and keeps the first problem met. Readers made from one
 * another share the document and the problem text, and a failed step yields a reader with a null
 * node, whose reads return defaults and report nothing more. A caller can therefore read a whole
 * structure and look at the problem once. The typed getters go through Typed, which asks Field
 * whether the value is there and then checks its kind.
 */
#include "engine/net/json_reader.hpp"

#include <climits>
#include <cmath>

namespace engine {

using nlohmann::json;

namespace {

// The texts carry their article because they follow "got " in messages; integers and floats alike
// fall to the default.
const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

bool IsString(const json& j) { return j.is_string(); }
bool IsNumber(const json& j) { return j.is_number(); }
bool IsBool(const json& j) { return j.is_boolean(); }
bool IsObject(const json& j) { return j.is_object(); }
bool IsArray(const json& j) { return j.is_array(); }
// Accepts what fits an int, however it was written: 3, 3.0 and 1e3 pass, 2.5 and 3000000000 do
// not. Signed and unsigned values are compared in their own type, so a large unsigned one cannot
// wrap into range.
bool IsInt(const json& j) {
  if (j.is_number_integer()) return j.is_number_unsigned() ? j.get<uint64_t>() <= INT_MAX
                                                           : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  return j.is_number_float() && std::nearbyint(j.get<double>()) == j.get<double>() &&
         std::fabs(j.get<double>()) <= INT_MAX;
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text) {
  auto problem = std::make_shared<std::string>();
  auto doc = std::make_shared<json>();
  try {
    *doc = json::parse(text);
  } catch (const json::exception& e) {  // a syntax error, or a number too large for a double (out_of_range)
    *problem = std::string("not JSON: ") + e.what();
    // The null node makes later reads return defaults, and the parse error stays the reported
    // problem.
    return JsonReader(doc, nullptr, "", problem);
  }
  if (!doc->is_object() && !doc->is_array()) *problem = std::string("expected an object, got ") + KindOf(*doc);
  return JsonReader(doc, doc.get(), "", problem);
}

// Builds the place named in messages: "b" under "a" gives "a.b", "[2]" under "a" gives "a[2]", and
// at the root the field stands alone.
std::string JsonReader::PathOf(std::string_view field) const {
  if (path_.empty()) return std::string(field);
  if (!field.empty() && field[0] == '[') return path_ + std::string(field);
  return path_ + "." + std::string(field);
}

void JsonReader::Report(const std::string& where, const std::string& what) const {
  // Later problems are ignored, since the first one is kept for all readers of the document.
  if (problem_->empty()) *problem_ = "field \"" + where + "\": " + what;
}

const json* JsonReader::Field(std::string_view field, bool required) const {
  if (!node_ || !node_->is_object()) return nullptr;  // the parent's problem is already reported
  auto it = node_->find(field);
  // A null value counts as absent; only a required field reports it, with its own wording.
  if (it == node_->end() || it->is_null()) {
    if (required) Report(PathOf(field), it == node_->end() ? "missing" : "is null");
    return nullptr;
  }
  return &*it;
}

// A value of the wrong kind is reported even when the field is optional; required matters only for
// absence.
const json* JsonReader::Typed(std::string_view field, bool required, bool (*accept)(const json&),
                              const char* expected) const {
  const json* j = Field(field, required);
  if (!j) return nullptr;
  if (accept(*j)) return j;
  Report(PathOf(field), std::string("expected ") + expected + ", got " + KindOf(*j));
  return nullptr;
}

std::string JsonReader::String(std::string_view field) const {
  const json* j = Typed(field, true, IsString, "a string");
  return j ? j->get<std::string>() : std::string();
}

int JsonReader::Int(std::string_view field) const {
  const json* j = Typed(field, true, IsInt, "an integer");
  // IsInt lets through both integer and float storage; a double holds any int exactly, so one
  // conversion serves both.
  return j ? static_cast<int>(j->get<double>()) : 0;
}

double JsonReader::Number(std::string_view field) const {
  const json* j = Typed(field, true, IsNumber, "a number");
  return j ? j->get<double>() : 0.0;
}

bool JsonReader::Bool(std::string_view field) const {
  const json* j = Typed(field, true, IsBool, "a boolean");
  return j && j->get<bool>();
}

JsonReader JsonReader::Object(std::string_view field) const {
  const json* j = Typed(field, true, IsObject, "an object");
  // If j is null the child still knows its path but reads as empty.
  return JsonReader(doc_, j, PathOf(field), problem_);
}

JsonReader JsonReader::Array(std::string_view field) const {
  const json* j = Typed(field, true, IsArray, "an array");
  return JsonReader(doc_, j, PathOf(field), problem_);
}

JsonReader JsonReader::At(size_t index) const {
  // In a root array path_ is empty, so element 1 is "[1]" and its field "name" becomes "[1].name".
  std::string where = path_ + "[" + std::to_string(index) + "]";
  if (!node_ || !node_->is_array()) return JsonReader(doc_, nullptr, where, problem_);
  if (index >= node_->size()) {
    Report(where, "missing (the array has " + std::to_string(node_->size()) + ")");
    return JsonReader(doc_, nullptr, where, problem_);
  }
  return JsonReader(doc_, &(*node_)[index], where, problem_);
}

// Anything but an array counts as 0, so a loop up to size() simply does not run.
size_t JsonReader::size() const { return node_ && node_->is_array() ? node_->size() : 0; }

// The fallback covers a missing, null or wrongly typed field, and only the last of these is
// reported.
std::string JsonReader::StringOr(std::string_view field, std::string_view fallback) const {
  const json* j = Typed(field, false, IsString, "a string");
  return j ? j->get<std::string>() : std::string(fallback);
}

int JsonReader::IntOr(std::string_view field, int fallback) const {
  const json* j = Typed(field, false, IsInt, "an integer");
  return j ? static_cast<int>(j->get<double>()) : fallback;
}

// Reports nothing, and treats null as absent just as Field does.
bool JsonReader::Has(std::string_view field) const {
  return node_ && node_->is_object() && node_->contains(field) && !(*node_)[std::string(field)].is_null();
}

}  // namespace engine
