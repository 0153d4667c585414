#pragma once
// Draws a mesh with a material. Switching the component off hides the mesh. With no material set, a
// renderer draws its own material of the colour given in the scene file ("color").

#include <memory>
#include <string>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  /// Built-in primitive name: "box", "sphere", "capsule", "cylinder", "disc", "plane", "quad".
  const std::string& meshName() const { return meshName_; }
  void SetMeshName(const std::string& name);
  const Mesh* mesh() const { return mesh_; }
  /// A mesh owned elsewhere (must outlive the renderer).
  void SetMesh(const Mesh* mesh) { mesh_ = mesh; }

  /// The shared material (may be the renderer's own instance once material() was called).
  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* m);
  /// This renderer's own copy of its material, made on first call; writes affect only this renderer.
  Material* material();

  /// Inline colour: writes the renderer's own material (scene files set it as "color").
  Color color() const;
  void SetColor(Color c);

  /// For copies: takes the other renderer's own material (a clone of it), if it has one.
  void CopyOwnMaterialFrom(const MeshRenderer& other);
  bool hasOwnMaterial() const { return instance_ != nullptr; }

  bool castShadows = true;
  bool receiveShadows = true;

 private:
  std::string meshName_ = "box";
  const Mesh* mesh_ = nullptr;
  Ref<Material> shared_;
  std::unique_ptr<Material> instance_;
};

}  // namespace engine
