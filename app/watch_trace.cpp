/*
 * Records the pose of chosen scene objects as CSV rows. ParseWatchList splits the command line's
 * list, Open stores the names and writes the header, and WriteFrame resolves each name through
 * WatchedObjects before writing a row per match. Names are looked up again every frame and no
 * object pointer is kept between frames, so objects may appear or be destroyed during the run.
 */
#include "app/watch_trace.hpp"

#include <fmt/format.h>

#include <functional>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace brawl::app {

namespace {

/// Every live object of the loaded scenes, hidden ones too, depth first.
void ForEachObject(engine::World& world, const std::function<bool(engine::GameObject&)>& visit) {
  std::function<bool(engine::GameObject&)> walk = [&](engine::GameObject& obj) {
    // An object about to be destroyed is skipped with its whole subtree, yet true lets the walk go
    // on to its siblings. False from the visitor instead ends the walk through all scenes.
    if (obj.destroyPending()) return true;
    if (!visit(obj)) return false;
    for (engine::Transform* child : obj.transform().children())
      if (!walk(child->gameObject())) return false;
    return true;
  };
  for (engine::Scene* scene : world.LoadedScenes())
    for (engine::GameObject* root : scene->roots())
      if (!walk(*root)) return;
}

}  // namespace

std::optional<std::vector<std::string>> ParseWatchList(const std::string& list, std::string& error) {
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    size_t comma = list.find(',', start);
    std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // An empty list, a doubled comma and a trailing comma all end up here: "Glove," fails at
    // position 2. A bare "*" is refused too, as its prefix would match every object.
    if (name.empty() || name == "*") {
      error = "--watch: empty name at position " + std::to_string(names.size() + 1) + " of \"" + list + "\"";
      return std::nullopt;
    }
    names.push_back(name);
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

namespace {

/// The first object a name or a path of names stands for, hidden ones included.
engine::GameObject* FirstNamed(engine::World& world, const std::string& name) {
  size_t slash = name.find('/');
  std::string first = name.substr(0, slash);
  engine::GameObject* found = nullptr;
  ForEachObject(world, [&](engine::GameObject& obj) {
    if (obj.name != first) return true;
    // When several objects share the first name, one without the rest of the path does not end the
    // search; the walk goes on to the next.
    engine::Transform* t = slash == std::string::npos ? &obj.transform() : obj.transform().Find(name.substr(slash + 1));
    if (t && !t->gameObject().destroyPending()) found = &t->gameObject();
    return found == nullptr;
  });
  return found;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::vector<WatchedObject> WatchedObjects(engine::World& world, const std::string& name) {
  std::vector<WatchedObject> found;
  // The empty check must come first, since back() on an empty string is undefined.
  if (name.empty() || name.back() != '*') {
    if (engine::GameObject* obj = FirstNamed(world, name)) found.push_back({name, obj});
    return found;
  }
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) {
    std::string prefix = name.substr(0, name.size() - 1);
    ForEachObject(world, [&](engine::GameObject& obj) {
      if (StartsWith(obj.name, prefix)) found.push_back({obj.name, &obj});
      return true;
    });
    return found;
  }
  std::string parentPath = name.substr(0, slash), prefix = name.substr(slash + 1, name.size() - slash - 2);
  if (engine::GameObject* parent = FirstNamed(world, parentPath))
    for (engine::Transform* child : parent->transform().children()) {
      engine::GameObject& obj = child->gameObject();
      if (!obj.destroyPending() && StartsWith(obj.name, prefix)) found.push_back({parentPath + "/" + obj.name, &obj});
    }
  return found;
}

bool WatchTrace::Open(const std::string& path, std::vector<std::string> names) {
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  names_ = std::move(names);
  out_ << "frame,time,name,x,y,z,ex,ey,ez,active\n";
  return true;
}

void WatchTrace::WriteFrame(engine::World& world, long frame, double time) {
  if (!out_.is_open()) return;
  // An object matched by two names gets a row for each.
  for (const std::string& name : names_)
    for (const WatchedObject& watched : WatchedObjects(world, name)) WriteRow(frame, time, watched.name, *watched.object);
}

void WatchTrace::WriteRow(long frame, double time, const std::string& name, const engine::GameObject& obj) {
  engine::Vector3 p = obj.transform().position();
  engine::Vector3 e = obj.transform().eulerAngles();
  out_ << fmt::format("{},{:.4f},{},{:.4f},{:.4f},{:.4f},{:.3f},{:.3f},{:.3f},{}\n", frame, time, name, p.x, p.y, p.z,
                      e.x, e.y, e.z, obj.activeInHierarchy() ? 1 : 0);
}

}  // namespace brawl::app
