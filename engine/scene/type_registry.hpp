#pragma once
// The type registry: every component type registers, once, the fields a scene file may set and the
// methods a button, a delayed call or a host message may name. The scene loader, Instantiate (which
// copies registered fields) and calls by name all go through it.
//
//   REGISTER_COMPONENT(Spinner) {
//     t.Field("speed", &Spinner::speed);
//     t.Property("mass", &Spinner::mass, &Spinner::SetMass);
//     t.Method("Reverse", &Spinner::Reverse);
//   }

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

using Json = nlohmann::json;

class GameObject;
class Resource;

/// What a field's numbers may be, beyond being numbers. The loader checks every number a field holds
/// (each part of a vector, each item of a list) and names the field's pointer when one is outside.
/// Whatever the rule, every number must be finite and fit its C++ type; only a rule that allows it
/// takes "Infinity" (written as a string, for break forces and the like).
struct FieldRule {
  double min = -std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::max();
  bool aboveMin = false;  // min itself is refused
  bool infinity = false;  // "Infinity" is accepted
  bool nonZero = false;   // a vector may not be all zeros (axes)

  static FieldRule Range(double lo, double hi) { return FieldRule{lo, hi}; }
  /// Above 0, at most `hi`: masses, radii, periods.
  static FieldRule Positive(double hi) {
    FieldRule r{0, hi};
    r.aboveMin = true;
    return r;
  }
  /// 0 to `hi`: stiffness, damping, counts.
  static FieldRule NotNegative(double hi) { return FieldRule{0, hi}; }
  FieldRule OrInfinity() const {
    FieldRule r = *this;
    r.infinity = true;
    return r;
  }
  FieldRule NotZero() const {
    FieldRule r = *this;
    r.nonZero = true;
    return r;
  }
  bool Accepts(double v) const { return v >= min && v <= max && !(aboveMin && v == min); }
  /// "above 0 and at most 1000" — what Accepts wants, for messages.
  std::string Describe() const;
};

/// What a field reader needs while a file is read: where it is (for messages) and a way to resolve
/// references once every object of the file exists.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// Reports a fault at the current location.
  virtual void Fail(const std::string& message) = 0;
  /// Resolves an object path later; `assign` receives null when the path names nothing, which the
  /// context reports as a dangling reference.
  virtual void DeferObject(const std::string& path, std::function<bool(GameObject*)> assign) = 0;
  /// Loads a resource by path and type name; null when missing (reported by the context).
  virtual Resource* LoadResource(const std::string& path, const std::type_info& type) = 0;
  /// Current JSON pointer, for nested readers.
  std::string pointer;
  /// The rule of the field being read (null: any finite number).
  const FieldRule* rule = nullptr;
};

/// Puts a field's rule in force while its value is read.
class RuleScope {
 public:
  RuleScope(FieldContext& c, const FieldRule& rule) : c_(c), saved_(c.rule) { c.rule = &rule; }
  ~RuleScope() { c_.rule = saved_; }
  RuleScope(const RuleScope&) = delete;
  RuleScope& operator=(const RuleScope&) = delete;

 private:
  FieldContext& c_;
  const FieldRule* saved_;
};

/// Checks one number read for a field: finite (unless infinite and the rule allows it), within a
/// 32-bit float when `isFloat`, and within the rule in force. Reports the fault and returns false.
bool CheckNumber(double value, bool isFloat, FieldContext& c);
/// An integer JSON value within lo..hi (a fraction, or a number out of range, is not).
bool JsonIntegerIn(const Json& j, long long lo, long long hi, long long& out);

/// Where copies of references should point during Instantiate.
struct CopyContext {
  std::unordered_map<const Object*, Object*> remap;
  template <typename T> T* Map(T* p) const {
    if (!p) return nullptr;
    auto it = remap.find(p);
    return it == remap.end() ? p : static_cast<T*>(it->second);
  }
};

// ---- Enum names ---------------------------------------------------------------------------------

template <typename E> struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> names;
  static inline bool flags = false;  // a number may combine the named values' bits
};
template <typename E> void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
  EnumNames<E>::names = std::move(names);
}
/// An enum whose values are bits that combine ("FreezePositionX" | "FreezeRotationY").
template <typename E> void RegisterFlagEnum(std::vector<std::pair<std::string, E>> names) {
  EnumNames<E>::names = std::move(names);
  EnumNames<E>::flags = true;
}

// ---- Field codecs -------------------------------------------------------------------------------

std::string JsonTypeName(const Json& j);

template <typename T, typename = void> struct FieldCodec;

template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};

template <> struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& v, FieldContext& c);
  static void Copy(bool& d, const bool& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<int> {
  static bool Read(const Json& j, int& v, FieldContext& c);
  static void Copy(int& d, const int& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<float> {
  static bool Read(const Json& j, float& v, FieldContext& c);
  static void Copy(float& d, const float& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<double> {
  static bool Read(const Json& j, double& v, FieldContext& c);
  static void Copy(double& d, const double& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& v, FieldContext& c);
  static void Copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<Vector2> {
  static bool Read(const Json& j, Vector2& v, FieldContext& c);
  static void Copy(Vector2& d, const Vector2& s, const CopyContext&) { d = s; }
};
template <> struct FieldCodec<Vector3> {
  static bool Read(const Json& j, Vector3& v, FieldContext& c);
  static void Copy(Vector3& d, const Vector3& s, const CopyContext&) { d = s; }
};
/// How far from length 1 a rotation written [x, y, z, w] may be (hand-written ones are rounded).
constexpr double kUnitRotationTolerance = 0.05;
/// [x, y, z, w] of length 1 (within kUnitRotationTolerance; a zero rotation is a fault), or
/// {"euler": [x, y, z]} in degrees.
template <> struct FieldCodec<Quaternion> {
  static bool Read(const Json& j, Quaternion& v, FieldContext& c);
  static void Copy(Quaternion& d, const Quaternion& s, const CopyContext&) { d = s; }
};
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
template <> struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& v, FieldContext& c);
  static void Copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <typename E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& v, FieldContext& c) {
    if (j.is_number_integer()) {
      long long n = 0;
      if (!JsonIntegerIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n) || !Known(n)) {
        c.Fail(j.dump() + " is not one of the enum's values");
        return false;
      }
      v = static_cast<E>(n);
      return true;
    }
    if (j.is_string()) {
      for (auto& [name, value] : EnumNames<E>::names)
        if (name == j.get<std::string>()) {
          v = value;
          return true;
        }
      c.Fail("unknown enum value \"" + j.get<std::string>() + "\"");
      return false;
    }
    c.Fail("expected an enum name or integer, got " + JsonTypeName(j));
    return false;
  }
  static void Copy(E& d, const E& s, const CopyContext&) { d = s; }

 private:
  /// A named value, or for flags any combination of the named bits; an enum registered without
  /// names takes any number.
  static bool Known(long long n) {
    auto& names = EnumNames<E>::names;
    if (names.empty()) return true;
    long long all = 0;
    for (auto& entry : names) {
      auto value = static_cast<long long>(entry.second);
      if (value == n) return true;
      all |= value;
    }
    return EnumNames<E>::flags && n >= 0 && (n & ~all) == 0;
  }
};

/// References to objects and components: a path of names from the top of the file ("Canvas/Panel").
/// A component reference takes the first component of its type on that object. Resource references
/// are resource paths ("AudioClip/BGM1"). An object reference "res:PATH" names a template resource.
template <typename T> struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& v, FieldContext& c);
  static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext& ctx) { d = Ref<T>(ctx.Map(s.get())); }
};

template <typename T> struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, FieldContext& c) {
    if (!j.is_array()) {
      c.Fail("expected an array, got " + JsonTypeName(j));
      return false;
    }
    v.assign(j.size(), T{});
    std::string base = c.pointer;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      c.pointer = base + "/" + std::to_string(i);
      ok = FieldCodec<T>::Read(j[i], v[i], c) && ok;
    }
    c.pointer = base;
    return ok;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext& ctx) {
    d.assign(s.size(), T{});
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], ctx);
  }
};

template <typename T, size_t N> struct FieldCodec<std::array<T, N>> {
  static bool Read(const Json& j, std::array<T, N>& v, FieldContext& c) {
    if (!j.is_array() || j.size() != N) {
      c.Fail("expected an array of " + std::to_string(N) + ", got " + JsonTypeName(j));
      return false;
    }
    std::string base = c.pointer;
    bool ok = true;
    for (size_t i = 0; i < N; ++i) {
      c.pointer = base + "/" + std::to_string(i);
      ok = FieldCodec<T>::Read(j[i], v[i], c) && ok;
    }
    c.pointer = base;
    return ok;
  }
  static void Copy(std::array<T, N>& d, const std::array<T, N>& s, const CopyContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(d[i], s[i], ctx);
  }
};

/// Plain records inside components register their members like a component does.
template <typename T> struct RecordFields;  // specialise with a static Register(RecordBuilder<T>&)

// ---- Type information ---------------------------------------------------------------------------

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const Json&, FieldContext&)> read;
  std::function<void(Component& dst, const Component& src, const CopyContext&)> copy;
};

struct MethodInfo {
  std::string name;
  MethodKey key;  // empty for string-argument methods
  std::function<void(Component&)> call;
  std::function<void(Component&, const std::string&)> callWithString;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

template <typename T> struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};

class TypeRegistry {
 public:
  static TypeInfo& Add(const std::string& name, std::type_index type);
  static const TypeInfo* Find(std::string_view name);
  template <typename T> static const TypeInfo* Of() { return TypeSlot<T>::info; }
  static std::vector<const TypeInfo*> All();
};

template <typename T> class TypeBuilder {
 public:
  explicit TypeBuilder(const std::string& name) : info_(TypeRegistry::Add(name, typeid(T))) {
    info_.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeSlot<T>::info = &info_;
  }

  template <typename F, typename C>
  TypeBuilder& Field(const std::string& name, F C::*member, FieldRule rule = {}) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(FieldInfo{
        name,
        [member, rule](Component& c, const Json& j, FieldContext& ctx) {
          RuleScope scope(ctx, rule);
          return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        },
        [member](Component& d, const Component& s, const CopyContext& ctx) {
          FieldCodec<F>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, ctx);
        }});
    return *this;
  }

  /// A value read and written through accessors (for fields whose change has effects).
  template <typename F, typename C, typename G>
  TypeBuilder& Property(const std::string& name, G (C::*getter)() const, void (C::*setter)(F), FieldRule rule = {}) {
    using V = std::decay_t<F>;
    info_.fields.push_back(FieldInfo{
        name,
        [setter, rule](Component& c, const Json& j, FieldContext& ctx) {
          V v{};
          RuleScope scope(ctx, rule);
          if (!FieldCodec<V>::Read(j, v, ctx)) return false;
          (static_cast<T&>(c).*setter)(v);
          return true;
        },
        [getter, setter](Component& d, const Component& s, const CopyContext& ctx) {
          V v{};
          FieldCodec<V>::Copy(v, (static_cast<const T&>(s).*getter)(), ctx);
          (static_cast<T&>(d).*setter)(v);
        }});
    return *this;
  }

  template <typename C> TypeBuilder& Method(const std::string& name, void (C::*m)()) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo info{name, MethodKey::Of(static_cast<void (T::*)()>(m)),
                    [m](Component& c) { (static_cast<T&>(c).*m)(); }, nullptr};
    info.callWithString = [m](Component& c, const std::string&) { (static_cast<T&>(c).*m)(); };
    info_.methods.push_back(std::move(info));
    return *this;
  }
  template <typename C, typename S> TypeBuilder& Method(const std::string& name, void (C::*m)(S)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(std::is_convertible_v<const std::string&, S>);
    info_.methods.push_back(MethodInfo{name, {}, [m](Component& c) { (static_cast<T&>(c).*m)(std::string{}); },
                                       [m](Component& c, const std::string& s) { (static_cast<T&>(c).*m)(s); }});
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

/// Plain structs used as component fields (joint-value records and the like).
template <typename R> class RecordBuilder {
 public:
  template <typename F> RecordBuilder& Field(const std::string& name, F R::*member, FieldRule rule = {}) {
    fields_.push_back({name, [member, rule](R& r, const Json& j, FieldContext& c) {
                         RuleScope scope(c, rule);
                         return FieldCodec<F>::Read(j, r.*member, c);
                       },
                       [member](R& d, const R& s, const CopyContext& c) {
                         FieldCodec<F>::Copy(d.*member, s.*member, c);
                       }});
    return *this;
  }
  struct Entry {
    std::string name;
    std::function<bool(R&, const Json&, FieldContext&)> read;
    std::function<void(R&, const R&, const CopyContext&)> copy;
  };
  std::vector<Entry> fields_;
};

template <typename R> struct FieldCodec<R, std::void_t<decltype(RecordFields<R>::Register)>> {
  static const std::vector<typename RecordBuilder<R>::Entry>& Fields() {
    static const auto fields = [] {
      RecordBuilder<R> b;
      RecordFields<R>::Register(b);
      return b.fields_;
    }();
    return fields;
  }
  static bool Read(const Json& j, R& v, FieldContext& c) {
    if (!j.is_object()) {
      c.Fail("expected an object, got " + JsonTypeName(j));
      return false;
    }
    std::string base = c.pointer;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      c.pointer = base + "/" + it.key();
      const typename RecordBuilder<R>::Entry* entry = nullptr;
      for (auto& f : Fields())
        if (f.name == it.key()) entry = &f;
      if (!entry) {
        c.Fail("unknown field \"" + it.key() + "\"");
        ok = false;
        continue;
      }
      ok = entry->read(v, it.value(), c) && ok;
    }
    c.pointer = base;
    return ok;
  }
  static void Copy(R& d, const R& s, const CopyContext& c) {
    for (auto& f : Fields()) f.copy(d, s, c);
  }
};

#define BRAWL_CONCAT_(a, b) a##b
#define BRAWL_CONCAT(a, b) BRAWL_CONCAT_(a, b)

/// Registers a component type under its C++ name; the block that follows registers its members
/// through `t`.
#define REGISTER_COMPONENT(Type)                                                        \
  static void BRAWL_CONCAT(RegisterMembers_, Type)(::engine::TypeBuilder<Type> & t);    \
  [[maybe_unused]] static const bool BRAWL_CONCAT(registered_, Type) = [] {             \
    ::engine::TypeBuilder<Type> builder(#Type);                                         \
    BRAWL_CONCAT(RegisterMembers_, Type)(builder);                                      \
    return true;                                                                        \
  }();                                                                                  \
  static void BRAWL_CONCAT(RegisterMembers_, Type)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

}  // namespace engine

#include "engine/scene/resources.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

template <typename T> bool FieldCodec<Ref<T>>::Read(const Json& j, Ref<T>& v, FieldContext& c) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) {
    c.Fail("expected a reference path (string) or null, got " + JsonTypeName(j));
    return false;
  }
  std::string path = j.get<std::string>();
  if constexpr (std::is_base_of_v<Resource, T>) {
    v = Ref<T>(static_cast<T*>(c.LoadResource(path, typeid(T))));
    return true;
  } else if constexpr (std::is_same_v<T, GameObject>) {
    if (path.rfind("res:", 0) == 0) {
      auto* prefab = static_cast<PrefabResource*>(c.LoadResource(path.substr(4), typeid(PrefabResource)));
      v = Ref<T>(prefab ? prefab->root() : nullptr);
      return true;
    }
    Ref<T>* target = &v;
    c.DeferObject(path, [target](GameObject* go) {
      *target = Ref<T>(go);
      return go != nullptr;
    });
    return true;
  } else {
    static_assert(std::is_base_of_v<Component, T>, "references point to objects, components or resources");
    Ref<T>* target = &v;
    if (path.rfind("res:", 0) == 0) {
      auto* prefab = static_cast<PrefabResource*>(c.LoadResource(path.substr(4), typeid(PrefabResource)));
      T* comp = prefab && prefab->root() ? prefab->root()->template GetComponent<T>() : nullptr;
      if (prefab && !comp) c.Fail("template \"" + path.substr(4) + "\" has no component of the referenced type");
      v = Ref<T>(comp);
      return comp != nullptr || !prefab;
    }
    c.DeferObject(path, [target](GameObject* go) {
      if (!go) return false;
      *target = Ref<T>(go->template GetComponent<T>());
      return target->get() != nullptr;
    });
    return true;
  }
}

}  // namespace engine
