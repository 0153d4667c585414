#include "game/match/InfoManager.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/match/InfoFlagNames.hpp"
#include "game/match/PrefManager.hpp"

namespace {

void ShowOnLabel(engine::Transform* label, engine::Material* flag, const std::string& name) {
  if (!label) return;
  if (engine::Transform* f = label->Find("flag"))
    if (auto* renderer = f->gameObject().GetComponent<engine::MeshRenderer>(); renderer && flag)
      renderer->SetSharedMaterial(flag);
  if (engine::Transform* nick = label->Find("nick"))
    if (auto* text = nick->gameObject().GetComponent<engine::TextMesh3D>()) {
      text->text = name;
      text->color = engine::Color{1, 1, 1, 1};
    }
}

}  // namespace

// Labels are filled in Start so that every pool has read its names in its own Awake first. The player's
// label shows the saved name too, so every fighter on the arena carries a name and a flag.
void InfoManager::Start() {
  SetInfos();
  SetMyInfo();
}

void InfoManager::SetInfos() {
  engine::Transform* first = transform().GetChild(0);
  auto* pool = first ? first->gameObject().GetComponent<InfoFlagNames>() : nullptr;
  if (!pool) return;
  for (auto& label : _infoTransforms) ShowOnLabel(label.get(), pool->_flagMaterial.get(), pool->FindName().value_or(""));
}

void InfoManager::SetMyInfo() {
  engine::Transform* french = transform().Find(humanPool);
  auto* pool = french ? french->gameObject().GetComponent<InfoFlagNames>() : nullptr;
  engine::Material* flag = pool ? pool->_flagMaterial.get() : nullptr;
  if (flag) flag->color = engine::Color{1, 1, 1, 1};
  ShowOnLabel(_myInfoTransform.get(), flag, PrefManager::GetUserName());
}

REGISTER_COMPONENT(InfoManager) {
  t.Field("_myInfoTransform", &InfoManager::_myInfoTransform);
  t.Field("_infoTransforms", &InfoManager::_infoTransforms);
  t.Method("SetInfos", &InfoManager::SetInfos);
  t.Method("SetMyInfo", &InfoManager::SetMyInfo);
}
