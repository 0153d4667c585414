#pragma once
// Scene and template files: one JSON format for both.
//
//   { "objects": [ OBJECT, ... ] }                      a scene; a template has exactly one object
//
//   OBJECT = { "name": "Floor", "tag": "Ground", "layer": 0 | "Default", "active": true,
//              "position": [x, y, z], "rotation": [ex, ey, ez] | [x, y, z, w], "scale": s | [x, y, z],
//              "components": [ { "type": "BoxCollider", "enabled": true, FIELD: VALUE, ... } ],
//              "children": [ OBJECT, ... ] }
//          | { "template": "fighter", (any OBJECT key: applied to the copy's root),
//              "overrides": { "hips/gogus": { "active": false, "HingeJoint": { FIELD: VALUE } } } }
//
// References in field values are paths of names from the top of the file ("Canvas/Panel/Start");
// template references inside a template are resolved within the template. Every fault is reported as
// FILE:/json/pointer: message, and a file with any fault is refused whole. Numbers must be finite and
// within what their field takes (see FieldRule); positions stay within 100 km, scales within 1e-4 to
// 1e4, layers 0 to 31; objects nest at most kMaxDepth deep; template names are checked like every
// asset name (Assets::NameProblem).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/game_object.hpp"

namespace engine {

struct SceneFileResult {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

class SceneFile {
 public:
  /// Objects nested deeper than this (counting template contents) are a fault of the file.
  static constexpr int kMaxDepth = 256;
  /// Reads a scene or template file into detached hierarchies; nothing is woken.
  static SceneFileResult Load(const std::string& path);
  /// The same from parsed JSON; `label` names the file in messages.
  static SceneFileResult FromJson(const nlohmann::json& doc, const std::string& label);
  /// Reads a template's prototype (cached); null with errors logged when it cannot be loaded.
  static class PrefabResource* Template(const std::string& name, std::vector<std::string>* errors = nullptr);
};

}  // namespace engine
