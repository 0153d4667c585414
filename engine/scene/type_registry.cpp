/*
 * Reads JSON values into typed fields and holds the table of registered component types. A reader
 * checks the kind of JSON value first, then numbers go through CheckNumber, which applies the rule
 * that a RuleScope has put in the context. Faults are reported through FieldContext::Fail and come
 * back as false. The table is filled by registration blocks during static initialisation and
 * afterwards searched by name.
 */
#include "engine/scene/type_registry.hpp"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <map>

namespace engine {

// The article is part of the text so that it fits straight into messages such as "expected a
// boolean, got an integer".
std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

bool FieldCodec<bool>::Read(const Json& j, bool& v, FieldContext& c) {
  if (!j.is_boolean()) {
    c.Fail("expected a boolean, got " + JsonTypeName(j));
    return false;
  }
  v = j.get<bool>();
  return true;
}

namespace {
/// Whole numbers as written (2147483647, not 2.14748e+09), others shortest.
std::string NumberText(double v) {
  // The limit keeps the cast well inside long long; 0.5 fails the floor test and goes to the
  // general format.
  if (std::fabs(v) < 1e15 && v == std::floor(v)) return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{:g}", v);
}
}  // namespace

std::string FieldRule::Describe() const {
  const double none = std::numeric_limits<double>::max();
  // A bound left at its default extreme counts as absent and is not mentioned.
  std::string low = min == -none ? "" : fmt::format("{} {}", aboveMin ? "above" : "at least", NumberText(min));
  std::string high = max == none ? "" : "at most " + NumberText(max);
  std::string text = low.empty() ? high : high.empty() ? low : low + " and " + high;
  return infinity ? text + " (or \"Infinity\")" : text;
}

bool CheckNumber(double value, bool isFloat, FieldContext& c) {
  const FieldRule* rule = c.rule;
  if (std::isnan(value)) {
    c.Fail("not a number");
    return false;
  }
  if (std::isinf(value)) {
    // Positive infinity bypasses the range: a rule with max 1000 and OrInfinity takes it although
    // Accepts would refuse it.
    if (rule && rule->infinity && value > 0) return true;
    c.Fail("must be a finite number");
    return false;
  }
  // Checked while still a double, since 1e39 has no finite float value.
  if (isFloat && std::fabs(value) > FLT_MAX) {
    c.Fail(NumberText(value) + " is too large for a 32-bit number");
    return false;
  }
  if (rule && !rule->Accepts(value)) {
    c.Fail(NumberText(value) + " is out of range: must be " + rule->Describe());
    return false;
  }
  return true;
}

bool JsonIntegerIn(const Json& j, long long lo, long long hi, long long& out) {
  // Tested first because is_number_integer is also true for unsigned values. Comparing before the
  // cast matters: 18446744073709551615 would turn into -1. A negative hi rules out every unsigned
  // value, and casting it would make it huge.
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (hi < 0 || u > static_cast<unsigned long long>(hi)) return false;
    out = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    out = j.get<long long>();
  } else {
    return false;
  }
  // out may already be written when this is false, so callers must go by the result.
  return out >= lo && out <= hi;
}

bool FieldCodec<int>::Read(const Json& j, int& v, FieldContext& c) {
  // A number written 3.0 is stored as floating point and refused here.
  if (!j.is_number_integer()) {
    c.Fail("expected an integer, got " + JsonTypeName(j));
    return false;
  }
  long long n = 0;
  if (!JsonIntegerIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
    c.Fail(j.dump() + " is too large for a 32-bit integer");
    return false;
  }
  // The range was settled above, so isFloat is off; the call applies the field's rule. A double
  // holds each 32-bit integer exactly.
  if (!CheckNumber(static_cast<double>(n), false, c)) return false;
  v = static_cast<int>(n);
  return true;
}

namespace {
bool ReadNumber(const Json& j, double& v, bool isFloat, FieldContext& c) {
  if (j.is_number()) {
    v = j.get<double>();
  } else if (j.is_string() && (j == "inf" || j == "Infinity")) {
    // JSON has no infinity literal, hence the strings. Whether the field may take it is left to
    // CheckNumber.
    v = HUGE_VAL;
  } else {
    c.Fail("expected a number, got " + JsonTypeName(j));
    return false;
  }
  return CheckNumber(v, isFloat, c);
}
bool ReadFloats(const Json& j, float* out, size_t n, FieldContext& c) {
  if (!j.is_array() || j.size() != n) {
    c.Fail("expected an array of " + std::to_string(n) + " numbers, got " + JsonTypeName(j));
    return false;
  }
  std::string base = c.pointer;
  bool ok = true, allZero = true;
  for (size_t i = 0; i < n && ok; ++i) {
    if (!j[i].is_number()) {
      c.Fail("expected an array of " + std::to_string(n) + " numbers; item " + std::to_string(i) + " is " +
             JsonTypeName(j[i]));
      return false;
    }
    double d = j[i].get<double>();
    // Points a fault at the item: the second number of "/axis" is reported at "/axis/1".
    c.pointer = base + "/" + std::to_string(i);
    ok = CheckNumber(d, true, c);
    out[i] = static_cast<float>(d);
    // Tested after narrowing, so 1e-60, which becomes 0 as a float, counts as zero.
    allZero = allZero && out[i] == 0.0f;
  }
  // Restored before the zero check, because that fault concerns the whole vector.
  c.pointer = base;
  if (ok && allZero && c.rule && c.rule->nonZero) {
    c.Fail("may not be all zeros");
    return false;
  }
  return ok;
}
}  // namespace

bool FieldCodec<float>::Read(const Json& j, float& v, FieldContext& c) {
  // Reading into a local leaves v unchanged on a fault, and the narrowing comes only after the
  // range check.
  double d;
  if (!ReadNumber(j, d, true, c)) return false;
  v = static_cast<float>(d);
  return true;
}
bool FieldCodec<double>::Read(const Json& j, double& v, FieldContext& c) { return ReadNumber(j, v, false, c); }

bool FieldCodec<std::string>::Read(const Json& j, std::string& v, FieldContext& c) {
  if (!j.is_string()) {
    c.Fail("expected a string, got " + JsonTypeName(j));
    return false;
  }
  v = j.get<std::string>();
  return true;
}

bool FieldCodec<Vector2>::Read(const Json& j, Vector2& v, FieldContext& c) {
  float f[2];
  if (!ReadFloats(j, f, 2, c)) return false;
  v = {f[0], f[1]};
  return true;
}
bool FieldCodec<Vector3>::Read(const Json& j, Vector3& v, FieldContext& c) {
  float f[3];
  if (!ReadFloats(j, f, 3, c)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}
bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, FieldContext& c) {
  // Accepted only as the sole key; an object with anything else beside it falls through to the
  // error below.
  if (j.is_object() && j.contains("euler") && j.size() == 1) {
    float f[3];
    std::string base = c.pointer;
    c.pointer += "/euler";
    bool ok = ReadFloats(j["euler"], f, 3, c);
    c.pointer = base;
    if (!ok) return false;
    v = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  float f[4];
  if (!j.is_array()) {
    c.Fail("expected [x, y, z, w] or {\"euler\": [x, y, z]}, got " + JsonTypeName(j));
    return false;
  }
  if (!ReadFloats(j, f, 4, c)) return false;
  // Hand-written rotations are rounded; a zero or far-off one would turn every pose it touches to NaN.
  double length = std::sqrt(double(f[0]) * f[0] + double(f[1]) * f[1] + double(f[2]) * f[2] + double(f[3]) * f[3]);
  // [0, 0, 0.7, 0.7] has length about 0.99 and passes; [0, 0, 0.5, 0.5], about 0.71, is refused.
  // Accepted values are passed on as written, not rescaled.
  if (std::fabs(length - 1.0) > kUnitRotationTolerance) {
    c.Fail(fmt::format("[{:g}, {:g}, {:g}, {:g}] is not a unit rotation (length {:g})", f[0], f[1], f[2], f[3], length));
    return false;
  }
  v = Quaternion{f[0], f[1], f[2], f[3]};
  return true;
}
bool FieldCodec<Color>::Read(const Json& j, Color& v, FieldContext& c) {
  if (j.is_string()) {
    auto parsed = Color::Parse(j.get<std::string>());
    if (!parsed) {
      c.Fail("\"" + j.get<std::string>() + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
      return false;
    }
    v = *parsed;
    return true;
  }
  float f[4];
  // Three numbers mean an opaque colour: [0.5, 0, 0] gets alpha 1. Anything else goes to the
  // four-number reader, which reports a wrong kind or count.
  if (j.is_array() && j.size() == 3) {
    if (!ReadFloats(j, f, 3, c)) return false;
    v = {f[0], f[1], f[2], 1.0f};
    return true;
  }
  if (!ReadFloats(j, f, 4, c)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

// Searches in registration order, so the first of two equal names wins. The pointer refers into
// the vector and holds only until another field is added.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

namespace {
// A function-local static is built on first use, so registrations may run from static initialisers
// in any order across source files. The transparent comparator lets Find search by string_view
// without building a string.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
  return t;
}
}  // namespace

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  auto& t = types()[name];
  // A name already present keeps its entry, so registering it again extends the same field and
  // method lists. The heap allocation keeps pointers held by TypeSlot valid as the map grows.
  if (!t) t = std::make_unique<TypeInfo>();
  t->name = name;
  t->type = type;
  return *t;
}
const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second.get();
}
// The map's ordering returns the types sorted by name.
std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : types()) out.push_back(t.get());
  return out;
}

// The empty block makes the type known and creatable by name but registers no fields or methods.
REGISTER_COMPONENT(Transform) {}

}  // namespace engine
