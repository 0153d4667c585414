/*
 * Fills in the splash labels, then waits for Accept or Refuse, or calls Accept itself when the
 * stored flag is already 1. Accept stores the flag and schedules LoadNextScene, so first and later
 * starts leave by the same way. Labels and dialog are found by path and child position, so
 * renaming or reordering the children breaks the lookups.
 */
#include "game/frontend/YinSi.hpp"

#include "engine/core/log.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/graphic.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/frontend/FadeEffect.hpp"

namespace {

void SetLabel(engine::Transform& root, const char* path, const std::string& text) {
  engine::Transform* t = root.Find(path);
  auto* label = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  if (label) label->text = text;
  else engine::Log::ErrorF("YinSi: no text label \"{}\" under \"{}\"", path, root.gameObject().name);
}

}  // namespace

engine::GameObject* YinSi::Dialog() const {
  engine::Transform* t = transform().GetChild(1);
  return t ? &t->gameObject() : nullptr;
}

void YinSi::Awake() {
  SetLabel(transform(), "splansh/著作权人", AdManager::Owner);
  SetLabel(transform(), "splansh/登记号", AdManager::License);
  // Each rating is a child named by its number: an AgeLimit of 12 activates the child "12". The
  // other ratings are not touched, so they have to be hidden in the scene already.
  if (engine::Transform* ages = transform().Find("splansh/适龄")) {
    std::string age = std::to_string(AdManager::AgeLimit);
    if (engine::Transform* shown = ages->Find(age)) shown->gameObject().SetActive(true);
    else engine::Log::ErrorF("YinSi: no age rating \"{}\" under \"splansh/适龄\"", age);
  }
  if (engine::PlayerPrefs::GetInt(kAcceptedKey) == 1) Accept();
}

void YinSi::Accept() {
  engine::GameObject* dialog = Dialog();
  // The flag is read before it is set below: 1 means consent was already given and the dialog goes
  // at once, otherwise it fades out. Setting the flag first would lose the fade.
  if (engine::PlayerPrefs::GetInt(kAcceptedKey) == 1) {
    if (dialog) dialog->SetActive(false);
  } else if (auto* fade = dialog ? dialog->GetComponent<FadeEffect>() : nullptr) {
    fade->FadeOut();
  }
  engine::PlayerPrefs::SetInt(kAcceptedKey, 1);
  Invoke(&YinSi::LoadNextScene, kNextSceneDelay);
}

void YinSi::Refuse() { AdManager::Instance()->Quit(); }

void YinSi::LoadNextScene() { engine::SceneManager::Get().LoadScene(kNextSceneIndex); }

REGISTER_COMPONENT(YinSi) {
  t.Method("Accept", &YinSi::Accept);
  t.Method("Refuse", &YinSi::Refuse);
  t.Method("LoadNextScene", &YinSi::LoadNextScene);
}
