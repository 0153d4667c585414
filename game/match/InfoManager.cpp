#include "game/match/InfoManager.hpp"

#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/InfoFlagNames.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {

// Space between the flag and the name, in lines of the name's text.
constexpr float kFlagGap = 0.3f;

float NameWidth(const engine::TextMesh3D& text) {
  engine::TextLayoutOptions options;
  options.size = text.characterSize;
  options.wrap = false;
  options.pixelsPerUnit = 100;  // lay out at about the size names are drawn, so the widths match
  engine::TextLayoutResult layout;
  engine::LayoutText(engine::Font::Default(), engine::DecodeUtf8(text.text), options, layout);
  return layout.extent.x;
}

// Names differ in length, so the flag and the name are placed side by side and centred together over
// the fighter: a long name never runs over its flag.
void PlaceFlagBesideName(engine::Transform& flag, engine::Transform& nick, const engine::TextMesh3D& text) {
  const float flagWidth = flag.localScale().x, nameWidth = NameWidth(text);
  const float left = -(flagWidth + kFlagGap * text.characterSize + nameWidth) / 2;
  engine::Vector3 f = flag.localPosition(), n = nick.localPosition();
  flag.SetLocalPosition({left + flagWidth / 2, f.y, f.z});
  nick.SetLocalPosition({left + flagWidth + kFlagGap * text.characterSize + nameWidth / 2, n.y, n.z});
}

void ShowOnLabel(engine::Transform* label, engine::Material* flag, const std::string& name) {
  if (!label) return;
  engine::Transform* f = label->Find("flag");
  if (f)
    if (auto* renderer = f->gameObject().GetComponent<engine::MeshRenderer>(); renderer && flag)
      renderer->SetSharedMaterial(flag);
  if (engine::Transform* nick = label->Find("nick"))
    if (auto* text = nick->gameObject().GetComponent<engine::TextMesh3D>()) {
      text->text = name;
      text->color = engine::Color{1, 1, 1, 1};
      if (f) PlaceFlagBesideName(*f, *nick, *text);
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

engine::Transform* InfoManager::LabelOf(int number) const {
  if (number <= 0) return _myInfoTransform.get();
  return number <= static_cast<int>(_infoTransforms.size()) ? _infoTransforms[number - 1].get() : nullptr;
}

void InfoManager::LateUpdate() {
  auto* gm = GameManager_A::gameManager;
  if (!gm) return;
  for (auto& ref : gm->allPlayers2) {
    PlayerController_A* fighter = ref.get();
    engine::Transform* label = fighter ? LabelOf(fighter->number) : nullptr;
    if (!label) continue;
    bool inPlay = fighter->gameObject().activeInHierarchy() && !fighter->oldu;
    if (label->gameObject().activeSelf() != inPlay) label->gameObject().SetActive(inPlay);
  }
}

REGISTER_COMPONENT(InfoManager) {
  t.Field("_myInfoTransform", &InfoManager::_myInfoTransform);
  t.Field("_infoTransforms", &InfoManager::_infoTransforms);
  t.Method("SetInfos", &InfoManager::SetInfos);
  t.Method("SetMyInfo", &InfoManager::SetMyInfo);
}
