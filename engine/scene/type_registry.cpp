#include "engine/scene/type_registry.hpp"

#include <map>

namespace engine {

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

bool FieldCodec<int>::Read(const Json& j, int& v, FieldContext& c) {
  if (!j.is_number_integer()) {
    c.Fail("expected an integer, got " + JsonTypeName(j));
    return false;
  }
  v = j.get<int>();
  return true;
}

namespace {
bool ReadNumber(const Json& j, double& v, FieldContext& c) {
  if (j.is_number()) {
    v = j.get<double>();
    return true;
  }
  if (j.is_string() && (j == "inf" || j == "Infinity")) {
    v = HUGE_VAL;
    return true;
  }
  c.Fail("expected a number, got " + JsonTypeName(j));
  return false;
}
bool ReadFloats(const Json& j, float* out, size_t n, FieldContext& c) {
  if (!j.is_array() || j.size() != n) {
    c.Fail("expected an array of " + std::to_string(n) + " numbers, got " + JsonTypeName(j));
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) {
      c.Fail("expected an array of " + std::to_string(n) + " numbers; item " + std::to_string(i) + " is " +
             JsonTypeName(j[i]));
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

bool FieldCodec<float>::Read(const Json& j, float& v, FieldContext& c) {
  double d;
  if (!ReadNumber(j, d, c)) return false;
  v = static_cast<float>(d);
  return true;
}
bool FieldCodec<double>::Read(const Json& j, double& v, FieldContext& c) { return ReadNumber(j, v, c); }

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
  if (j.is_array() && j.size() == 3) {
    if (!ReadFloats(j, f, 3, c)) return false;
    v = {f[0], f[1], f[2], 1.0f};
    return true;
  }
  if (!ReadFloats(j, f, 4, c)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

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
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
  return t;
}
}  // namespace

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  auto& t = types()[name];
  if (!t) t = std::make_unique<TypeInfo>();
  t->name = name;
  t->type = type;
  return *t;
}
const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second.get();
}
std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : types()) out.push_back(t.get());
  return out;
}

REGISTER_COMPONENT(Transform) {}

}  // namespace engine
