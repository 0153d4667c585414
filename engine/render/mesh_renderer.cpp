/*
 * Holds what to draw: a borrowed mesh pointer and a material that is either shared or the
 * renderer's own, the own one winning while it exists.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/log.hpp"

namespace engine {

MeshRenderer::MeshRenderer() { mesh_ = Mesh::Primitive(meshName_); }
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::SetMeshName(const std::string& name) {
  meshName_ = name;
  mesh_ = Mesh::Primitive(name);
  if (!mesh_) Log::ErrorF("unknown mesh \"{}\"", name);
}

Material* MeshRenderer::sharedMaterial() const { return instance_ ? instance_.get() : shared_.get(); }

void MeshRenderer::SetSharedMaterial(Material* m) {
  // Drops the own copy, which would otherwise go on hiding the new material.
  instance_.reset();
  shared_ = m;
}

Material* MeshRenderer::material() {
  // Later changes to the shared material do not reach this clone.
  if (!instance_) instance_ = shared_ ? shared_->Clone() : std::make_unique<Material>();
  return instance_.get();
}

Color MeshRenderer::color() const {
  const Material* m = sharedMaterial();
  return m ? m->color : Color::white();
}

void MeshRenderer::SetColor(Color c) { material()->color = c; }

void MeshRenderer::CopyOwnMaterialFrom(const MeshRenderer& other) {
  instance_ = other.instance_ ? other.instance_->Clone() : nullptr;
}

}  // namespace engine
