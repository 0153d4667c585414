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
    if (name.empty() || name == "*") {
      error = "--watch: empty name at position " + std::to_string(names.size() + 1) + " of \"" + list + "\"";
      return std::nullopt;
    }
    names.push_back(name);
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

std::vector<engine::GameObject*> WatchedObjects(engine::World& world, const std::string& name) {
  std::vector<engine::GameObject*> found;
  if (!name.empty() && name.back() == '*') {
    std::string prefix = name.substr(0, name.size() - 1);
    ForEachObject(world, [&](engine::GameObject& obj) {
      if (obj.name.compare(0, prefix.size(), prefix) == 0) found.push_back(&obj);
      return true;
    });
    return found;
  }
  size_t slash = name.find('/');
  std::string first = name.substr(0, slash);
  ForEachObject(world, [&](engine::GameObject& obj) {
    if (obj.name != first) return true;
    engine::Transform* t = slash == std::string::npos ? &obj.transform() : obj.transform().Find(name.substr(slash + 1));
    if (t && !t->gameObject().destroyPending()) found.push_back(&t->gameObject());
    return found.empty();
  });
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
  for (const std::string& name : names_) {
    bool pattern = !name.empty() && name.back() == '*';
    for (engine::GameObject* obj : WatchedObjects(world, name)) WriteRow(frame, time, pattern ? obj->name : name, *obj);
  }
}

void WatchTrace::WriteRow(long frame, double time, const std::string& name, const engine::GameObject& obj) {
  engine::Vector3 p = obj.transform().position();
  engine::Vector3 e = obj.transform().eulerAngles();
  out_ << fmt::format("{},{:.4f},{},{:.4f},{:.4f},{:.4f},{:.3f},{:.3f},{:.3f},{}\n", frame, time, name, p.x, p.y, p.z,
                      e.x, e.y, e.z, obj.activeInHierarchy() ? 1 : 0);
}

}  // namespace brawl::app
