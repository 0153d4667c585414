#pragma once
// The project settings file (assets/project.json): layer names, the collision matrix between layers,
// tags, and the build list of scenes.
//
//   { "layers": { "0": "Default", "8": "Fighter1", ... },
//     "collision": { "ignore": [ ["Fighter1", "Fighter1"], ["HeldBody", "Fighter1"] ] },
//     "buildList": [ "consent", "loading", "garage", ... ] }
//
// Every pair of layers collides unless listed under "ignore".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
 public:
  static ProjectSettings& Get();
  /// Reads the file; on any fault returns false with the faults in `errors` and keeps the defaults.
  bool Load(const std::string& path, std::vector<std::string>& errors);

  const std::string& LayerName(int layer) const { return layerNames_[static_cast<size_t>(layer & 31)]; }
  /// -1 when no layer has that name.
  int LayerIndex(std::string_view name) const;
  bool LayersCollide(int a, int b) const { return (collisionMask_[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  /// Bit j set when layer `layer` collides with layer j.
  uint32_t CollisionMask(int layer) const { return collisionMask_[static_cast<size_t>(layer & 31)]; }
  /// Mask of the named layers, for queries.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  const std::vector<std::string>& buildList() const { return buildList_; }
  void SetBuildList(std::vector<std::string> list) { buildList_ = std::move(list); }
  int BuildIndexOf(std::string_view scene) const;

  void ResetToDefaults();

 private:
  ProjectSettings() { ResetToDefaults(); }
  std::array<std::string, 32> layerNames_;
  std::array<uint32_t, 32> collisionMask_{};
  std::vector<std::string> buildList_;
};

}  // namespace engine
