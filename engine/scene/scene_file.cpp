/*
 * Turns a scene or template JSON file into detached object hierarchies, or into a list of faults.
 * Load parses the text and hands it to Parse, where a Builder makes each object: template copy or
 * new object, then own keys, components, children and overrides. A template key leads back through
 * Template and LoadPrototype into Load, so files recurse, guarded by a shared stack of file names.
 * References between objects are queued in the FileContext while building and resolved once the
 * whole file is built. Faults are collected rather than stopping at the first, and one is enough
 * to drop the roots.
 */
#include "engine/scene/scene_file.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/quoted.hpp"
#include "engine/core/text_file.hpp"
#include "engine/scene/instantiator.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

namespace {

using nlohmann::json;

const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",   "layer",      "active",   "position",
                                                        "rotation", "scale", "components", "children", "template",
                                                        "overrides", "comment"};

// What an object's own keys may hold: a position within 100 km, each part of a scale within 1e-4..1e4.
const FieldRule kPositionRule = FieldRule::Range(-1e5, 1e5);
// The lower bound lies above 0, so zero and negative scales are out of range.
const FieldRule kScaleRule = FieldRule::Range(1e-4, 1e4);

/// How many objects deep a hierarchy may be (templates included): deeper ones are faults, so a
/// hostile file can neither exhaust the stack nor make the loader's work grow with depth squared.
constexpr int kMaxDepth = SceneFile::kMaxDepth;

/// Levels below `obj` (0 for an object without children), counted without recursion.
int HeightOf(const GameObject& obj) {
  // Each stack entry carries its own depth, so the largest one popped is the height: a root with a
  // child and a grandchild gives 0, 1, 2 and returns 2.
  int height = 0;
  std::vector<std::pair<const Transform*, int>> stack{{&obj.transform(), 0}};
  while (!stack.empty()) {
    auto [t, depth] = stack.back();
    stack.pop_back();
    height = std::max(height, depth);
    for (const Transform* c : t->children()) stack.push_back({c, depth + 1});
  }
  return height;
}

/// Template files being read, innermost last: a template that reaches itself is a fault, not a hang.
std::vector<std::string>& loadingStack() {
  // Shared by nested loads, since each file has its own FileContext and could not see the files
  // that led to it. It is static and has no lock, so template loading belongs on one thread.
  static std::vector<std::string> s;
  return s;
}

// "~" and "/" have a meaning in a JSON pointer, so the override key "hips/gogus" becomes
// "hips~1gogus" and stays one step of the pointer.
std::string EscapePointer(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Gathers the faults and pending references of one file. Field readers report through Fail, which
// uses the current `pointer`; the builder names a place itself through FailAt.
class FileContext : public FieldContext {
 public:
  explicit FileContext(std::string label) : label_(std::move(label)) {}

  void Fail(const std::string& message) override { errors.push_back(label_ + ":" + Where() + ": " + message); }
  void FailAt(const std::string& ptr, const std::string& message) {
    errors.push_back(label_ + ":" + (ptr.empty() ? "/" : ptr) + ": " + message);
  }
  // The place is saved with the request, because `pointer` has moved on by the time Resolve runs.
  void DeferObject(const std::string& path, std::function<bool(GameObject*)> assign) override {
    deferred.push_back({path, Where(), std::move(assign)});
  }
  Resource* LoadResource(const std::string& path, const std::type_info& type) override {
    Resource* r = Resources::Load(path, type);
    if (!r) Fail("names a missing resource " + Quoted(path));
    return r;
  }

  /// Resolves every deferred reference against the file's top-level objects.
  void Resolve(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (auto& d : deferred) {
      GameObject* target = Lookup(roots, d.path);
      if (!target) {
        FailAt(d.pointer, "reference \"" + d.path + "\" names no object in this file");
        continue;
      }
      if (!d.assign(target)) FailAt(d.pointer, "object \"" + d.path + "\" has no component of the referenced type");
    }
    deferred.clear();
  }

  // Matches the first name against the roots and leaves the rest to Transform::Find:
  // "Canvas/Panel/Start" asks a root called "Canvas" for "Panel/Start". If roots share a name, the
  // search goes on to the next one when the rest is not found; a path with no slash takes the
  // first match. A leading "/" is ignored.
  static GameObject* Lookup(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (auto& r : roots) {
      if (r->name != first) continue;
      if (slash == std::string_view::npos) return r.get();
      if (Transform* t = r->transform().Find(p.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  std::string Where() const { return pointer.empty() ? "/" : pointer; }

  struct Deferred {
    std::string path;
    std::string pointer;
    std::function<bool(GameObject*)> assign;
  };
  std::vector<Deferred> deferred;
  std::vector<std::string> errors;

 private:
  std::string label_;
};

// A null object means its fault is already recorded, so callers only skip it.
class Builder {
 public:
  explicit Builder(FileContext& ctx) : ctx_(ctx) {}

  /// `depth` counts from 0 for a top-level object of the file.
  std::unique_ptr<GameObject> BuildObject(const json& j, const std::string& ptr, int depth) {
    if (!j.is_object()) {
      ctx_.FailAt(ptr, "expected an object, got " + JsonTypeName(j));
      return nullptr;
    }
    if (depth >= kMaxDepth) {
      ctx_.FailAt(ptr, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
      return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) ctx_.FailAt(ptr + "/" + EscapePointer(it.key()), "unknown object key \"" + it.key() + "\"");

    std::unique_ptr<GameObject> obj;
    if (j.contains("template")) {
      obj = InstantiateTemplate(j, ptr);
      if (!obj) return nullptr;
      // The copy arrives with its own levels, which the depth check above cannot see. At depth 250
      // a template of height 5 reaches 255 and passes; height 6 reaches 256 and is refused.
      if (depth + HeightOf(*obj) >= kMaxDepth) {
        ctx_.FailAt(ptr + "/template", "with the template's own objects this is nested more than " +
                                           std::to_string(kMaxDepth) + " deep");
        return nullptr;
      }
    } else {
      if (j.contains("overrides")) ctx_.FailAt(ptr + "/overrides", "overrides apply only to a template instance");
      obj = std::make_unique<GameObject>("GameObject");
    }
    ApplyObjectKeys(*obj, j, ptr);
    if (j.contains("components")) AddComponents(*obj, j["components"], ptr + "/components");
    if (j.contains("children")) {
      const json& ch = j["children"];
      if (!ch.is_array()) ctx_.FailAt(ptr + "/children", "expected an array of objects");
      else
        for (size_t i = 0; i < ch.size(); ++i)
          if (auto child = BuildObject(ch[i], ptr + "/children/" + std::to_string(i), depth + 1))
            obj->AddChild(std::move(child));
    }
    // Overrides come last, so their paths can also reach the components and children just added
    // here.
    if (j.contains("overrides") && obj) ApplyOverrides(*obj, j["overrides"], ptr + "/overrides");
    return obj;
  }

 private:
  std::unique_ptr<GameObject> InstantiateTemplate(const json& j, const std::string& ptr) {
    const json& t = j["template"];
    if (!t.is_string()) {
      ctx_.FailAt(ptr + "/template", "expected a template name");
      return nullptr;
    }
    std::string name = t.get<std::string>();
    if (std::string problem = Assets::NameProblem(name); !problem.empty()) {
      ctx_.FailAt(ptr + "/template", "template " + Quoted(name) + " cannot be used: " + problem);
      return nullptr;
    }
    // Passing a list keeps Template from logging: the faults go into this file's errors, after a
    // line that points at the key which asked for the template.
    std::vector<std::string> nested;
    PrefabResource* proto = SceneFile::Template(name, &nested);
    if (!proto || !proto->root()) {
      bool cycle = false;
      // Depends on the wording of the message pushed in LoadPrototype; the two have to change
      // together.
      for (auto& e : nested) cycle = cycle || e.find("includes itself") != std::string::npos;
      ctx_.FailAt(ptr + "/template",
                  "template " + Quoted(name) + (cycle ? " includes itself" : " cannot be loaded"));
      for (auto& e : nested) ctx_.errors.push_back(e);
      return nullptr;
    }
    // The prototype is cached and shared by its instances, so the caller gets a copy it can
    // change.
    return Instantiator::Copy(*proto->root());
  }

  void ApplyObjectKeys(GameObject& obj, const json& j, const std::string& ptr) {
    auto at = [&](const char* key) { return ptr + "/" + key; };
    if (j.contains("name")) {
      if (j["name"].is_string()) obj.name = j["name"].get<std::string>();
      else ctx_.FailAt(at("name"), "expected a string, got " + JsonTypeName(j["name"]));
    }
    if (j.contains("tag")) {
      if (j["tag"].is_string()) obj.tag = j["tag"].get<std::string>();
      else ctx_.FailAt(at("tag"), "expected a string, got " + JsonTypeName(j["tag"]));
    }
    if (j.contains("layer")) {
      const json& l = j["layer"];
      long long layer = -1;
      // -1 stands for no valid layer: it stays for values that are neither number nor string, and
      // is put back when JsonIntegerIn turns a number down.
      if (l.is_number() && !JsonIntegerIn(l, 0, 31, layer)) layer = -1;
      else if (l.is_string()) layer = ProjectSettings::Get().LayerIndex(l.get<std::string>());
      if (layer < 0 || layer > 31) ctx_.FailAt(at("layer"), "unknown layer " + Quoted(l.dump()) + " (0 to 31, or a name)");
      else obj.layer = static_cast<int>(layer);
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean()) obj.SetActive(j["active"].get<bool>());
      else ctx_.FailAt(at("active"), "expected a boolean, got " + JsonTypeName(j["active"]));
    }
    // The codecs report through Fail, so `pointer` has to name the key before each read; it is
    // cleared at the end so later faults do not land here.
    ctx_.pointer = at("position");
    if (j.contains("position")) {
      RuleScope rule(ctx_, kPositionRule);
      Vector3 p;
      if (FieldCodec<Vector3>::Read(j["position"], p, ctx_)) obj.transform().SetLocalPosition(p);
    }
    ctx_.pointer = at("rotation");
    if (j.contains("rotation")) {
      const json& r = j["rotation"];
      if (r.is_array() && r.size() == 3) {
        Vector3 e;
        if (FieldCodec<Vector3>::Read(r, e, ctx_)) obj.transform().SetLocalRotation(Quaternion::Euler(e));
      } else {
        Quaternion q;
        if (FieldCodec<Quaternion>::Read(r, q, ctx_)) obj.transform().SetLocalRotation(q);
      }
    }
    ctx_.pointer = at("scale");
    if (j.contains("scale")) {
      RuleScope rule(ctx_, kScaleRule);
      const json& s = j["scale"];
      if (s.is_number()) {
        float f = 0;
        if (FieldCodec<float>::Read(s, f, ctx_)) obj.transform().SetLocalScale({f, f, f});
      } else {
        Vector3 v;
        if (FieldCodec<Vector3>::Read(s, v, ctx_)) obj.transform().SetLocalScale(v);
      }
    }
    ctx_.pointer.clear();
  }

  void ReadFields(Component& comp, const TypeInfo& type, const json& j, const std::string& ptr, bool isOverride) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      std::string fptr = ptr + "/" + EscapePointer(key);
      // In a component list "type" has already chosen the component; in an override the type comes
      // from the key, so "type" is treated like any field name there.
      if (!isOverride && key == "type") continue;
      if (key == "enabled") {
        if (it.value().is_boolean()) comp.SetEnabled(it.value().get<bool>());
        else ctx_.FailAt(fptr, "expected a boolean, got " + JsonTypeName(it.value()));
        continue;
      }
      const FieldInfo* f = type.FindField(key);
      if (!f) {
        ctx_.FailAt(fptr, "unknown field \"" + key + "\" on " + type.name);
        continue;
      }
      ctx_.pointer = fptr;
      f->read(comp, it.value(), ctx_);
      ctx_.pointer.clear();
    }
  }

  void AddComponents(GameObject& obj, const json& list, const std::string& ptr) {
    if (!list.is_array()) {
      ctx_.FailAt(ptr, "expected an array of components");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string cptr = ptr + "/" + std::to_string(i);
      const json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx_.FailAt(cptr, "expected an object with a \"type\" string");
        continue;
      }
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type || typeName == "Transform") {
        ctx_.FailAt(cptr + "/type", "unknown component type \"" + typeName + "\"");
        continue;
      }
      // Detached objects are not in a world, so adding wakes nothing.
      Component* comp = obj.AddComponent(*type);
      ReadFields(*comp, *type, c, cptr, false);
    }
  }

  // Keys are paths from the instance's root, an empty key meaning the root itself. A bad entry is
  // reported and skipped while the others are still applied.
  void ApplyOverrides(GameObject& root, const json& ov, const std::string& ptr) {
    if (!ov.is_object()) {
      ctx_.FailAt(ptr, "expected an object of path to changes");
      return;
    }
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      std::string optr = ptr + "/" + EscapePointer(it.key());
      GameObject* target = &root;
      if (!it.key().empty()) {
        Transform* t = root.transform().Find(it.key());
        if (!t) {
          ctx_.FailAt(optr, "no object \"" + it.key() + "\" in the template");
          continue;
        }
        target = &t->gameObject();
      }
      const json& changes = it.value();
      if (!changes.is_object()) {
        ctx_.FailAt(optr, "expected an object of changes");
        continue;
      }
      // Object keys are set aside and applied in one call after the components, since
      // ApplyObjectKeys takes the same JSON shape as an object in the file.
      json objectKeys = json::object();
      for (auto c = changes.begin(); c != changes.end(); ++c) {
        const std::string& key = c.key();
        if (key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
            key == "rotation" || key == "scale") {
          objectKeys[key] = c.value();
          continue;
        }
        // "Type" or "Type#N" for the N-th component of that type on the object.
        std::string typeName = key;
        int index = 0;
        if (auto hash = key.find('#'); hash != std::string::npos) {
          typeName = key.substr(0, hash);
          index = std::atoi(key.c_str() + hash + 1);
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        std::string cptr = optr + "/" + EscapePointer(key);
        if (!type) {
          ctx_.FailAt(cptr, "unknown component type \"" + typeName + "\"");
          continue;
        }
        // N counts from 0 in component order: "BoxCollider#1" passes over the first BoxCollider
        // (seen 0) and takes the second (seen 1). Without "#" the index stays 0, which is the
        // first.
        Component* comp = nullptr;
        int seen = 0;
        for (auto& owned : target->components())
          if (owned->typeInfo() == type && seen++ == index) comp = owned.get();
        if (!comp) {
          ctx_.FailAt(cptr, "the object has no " + typeName + " to override");
          continue;
        }
        if (!c.value().is_object()) {
          ctx_.FailAt(cptr, "expected an object of field values");
          continue;
        }
        ReadFields(*comp, *type, c.value(), cptr, true);
      }
      ApplyObjectKeys(*target, objectKeys, optr);
    }
  }

  FileContext& ctx_;
};

SceneFileResult Parse(const json& doc, const std::string& label) {
  SceneFileResult result;
  FileContext ctx(label);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.FailAt("", "expected an object with an \"objects\" array");
    result.errors = ctx.errors;
    return result;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "comment") ctx.FailAt("/" + EscapePointer(it.key()), "unknown key");
  Builder builder(ctx);
  const json& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i)
    if (auto o = builder.BuildObject(objs[i], "/objects/" + std::to_string(i), 0)) result.roots.push_back(std::move(o));
  // Has to wait until the last root is built, because a reference may name an object further down
  // the file. Templates parsed on the way had their own context, so their references were already
  // resolved within themselves.
  ctx.Resolve(result.roots);
  result.errors = std::move(ctx.errors);
  if (!result.ok()) result.roots.clear();
  return result;
}

// Reads this file afresh, without consulting Template's cache for it. The file counts as being
// read from the push to the pop: if fighter uses sword and sword uses fighter, the second request
// for fighter finds its path in the stack and fails rather than recursing forever.
std::unique_ptr<PrefabResource> LoadPrototype(const std::string& file, std::vector<std::string>* errors) {
  auto& stack = loadingStack();
  for (auto& f : stack)
    if (f == file) {
      if (errors) errors->push_back(file + ":/: template includes itself");
      return nullptr;
    }
  stack.push_back(file);
  SceneFileResult r = SceneFile::Load(file);
  stack.pop_back();
  // Checked only for a file without faults, because a refused one has its roots cleared and would
  // also be reported as holding 0 objects.
  if (r.ok() && r.roots.size() != 1)
    r.errors.push_back(file + ":/objects: a template holds exactly one object, found " + std::to_string(r.roots.size()));
  if (!r.ok()) {
    if (errors)
      for (auto& e : r.errors) errors->push_back(e);
    return nullptr;
  }
  auto res = std::make_unique<PrefabResource>();
  res->SetRoot(std::move(r.roots.front()));
  return res;
}

}  // namespace

// Unreadable text and invalid JSON come back as a result with one error, so the parser's
// exceptions do not escape to callers.
SceneFileResult SceneFile::Load(const std::string& path) {
  std::string text, problem;
  if (!ReadTextFile(path, text, problem)) {
    SceneFileResult r;
    r.errors.push_back(path + ":/: " + problem);
    return r;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    SceneFileResult r;
    r.errors.push_back(path + ":/: not valid JSON (" + e.what() + ")");
    return r;
  }
  return Parse(doc, path);
}

SceneFileResult SceneFile::FromJson(const json& doc, const std::string& label) { return Parse(doc, label); }

// With `errors` the faults go to the caller's list, without it to the log. The cache keeps
// ownership, so the returned pointer must not be deleted, and instances are made by copying.
PrefabResource* SceneFile::Template(const std::string& name, std::vector<std::string>* errors) {
  static std::map<std::string, std::unique_ptr<PrefabResource>> cache;
  if (std::string problem = Assets::NameProblem(name); !problem.empty()) {
    std::string line = "template " + Quoted(name) + " cannot be used: " + problem;
    if (errors) errors->push_back(line);
    else Log::Error(line);
    return nullptr;
  }
  std::string file = Assets::TemplatePath(name);
  if (auto it = cache.find(file); it != cache.end() && it->second) return it->second.get();
  std::vector<std::string> local;
  auto proto = LoadPrototype(file, errors ? errors : &local);
  // Failures are not cached, so a later request reads the file again.
  if (!proto) {
    if (!errors)
      for (auto& e : local) Log::Error(e);
    return nullptr;
  }
  PrefabResource* raw = proto.get();
  raw->path = name;
  cache[file] = std::move(proto);
  return raw;
}

// Makes "res:" references and Resources::Load<PrefabResource> read template files.
[[maybe_unused]] static const bool registeredPrefabLoader = [] {
  // Goes to LoadPrototype directly, so a template loaded as a resource is a separate prototype
  // from the one Template caches for the same file. Faults are logged here because a loader can
  // only return null.
  Resources::RegisterLoader(typeid(PrefabResource), [](const std::string& path) -> std::unique_ptr<Resource> {
    std::string file = Resources::Locate(path, {".json"});
    if (file.empty()) return nullptr;
    std::vector<std::string> errors;
    auto proto = LoadPrototype(file, &errors);
    for (auto& e : errors) Log::Error(e);
    return proto;
  });
  return true;
}();

}  // namespace engine
