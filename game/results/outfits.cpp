/*
 * Dresses a fighter and makes it grow. Giydir swaps the visible outfit and paints the body. Growth
 * takes two steps: buyut restores the pose recorded at Start and hides the body, then Scale_Up,
 * invoked shortly after, enlarges it and shows it again. The lists trnsfrm, pos and rot run
 * parallel: entry i of each describes the same transform.
 */
#include "game/results/outfits.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/input.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {

// Walks depth first and skips an inactive child with its whole subtree, so outfits hidden at the
// start are not part of the rest pose. The starting transform itself is not recorded either.
void RecordActiveDescendants(engine::Transform& of, kiyafet_secim_ai& into) {
  for (engine::Transform* child : of.children()) {
    if (!child->gameObject().activeSelf()) continue;
    into.trnsfrm.emplace_back(child);
    into.pos.push_back(child->localPosition());
    into.rot.push_back(child->localRotation());
    RecordActiveDescendants(*child, into);
  }
}

}  // namespace

void ShowOutfitWithParts(engine::GameObject* outfit, bool on) {
  if (!outfit) return;
  outfit->SetActive(on);
  if (auto* parts = outfit->GetComponent<acilacak_kiyafetler>())
    for (auto& piece : parts->kiyafet)
      if (piece) piece->SetActive(on);
}

engine::Transform* kiyafet_secim_ai::Body() const { return transform().GetChild(0); }

PlayerController_A* kiyafet_secim_ai::Fighter() const {
  engine::Transform* body = Body();
  return body ? body->gameObject().GetComponent<PlayerController_A>() : nullptr;
}

void kiyafet_secim_ai::Start() {
  trnsfrm.clear();
  pos.clear();
  rot.clear();
  if (engine::Transform* body = Body()) RecordActiveDescendants(*body, *this);
}

void kiyafet_secim_ai::Update() {
  PlayerController_A* fighter = Fighter();
  if (!fighter || fighter->isAI || !engine::Input::GetKeyDown(engine::KeyCode::E)) return;
  buyut();
  // Raised after buyut, yet Scale_Up runs later and so already sees the new score.
  fighter->myScore += 1;
}

void kiyafet_secim_ai::buyut() {
  // The lists are public, so the loop stops at the shortest one.
  for (size_t i = 0; i < trnsfrm.size() && i < pos.size() && i < rot.size(); ++i)
    if (trnsfrm[i]) {
      trnsfrm[i]->SetLocalPosition(pos[i]);
      trnsfrm[i]->SetLocalRotation(rot[i]);
    }
  if (PlayerController_A* fighter = Fighter()) fighter->StopAllCoroutines();
  if (engine::Transform* body = Body()) body->gameObject().SetActive(false);
  // The call is scheduled on this component at the root, not on the body that was just
  // deactivated.
  Invoke(&kiyafet_secim_ai::Scale_Up, 0.01f);
}

void kiyafet_secim_ai::Scale_Up() {
  engine::Transform* body = Body();
  if (!body) return;
  PlayerController_A* fighter = Fighter();
  // Starting from scale 1, one call at each score from 1 to 5 ends at 2.5. At 6 the body is only
  // shown again, as it is when there is no fighter record.
  if (fighter && fighter->myScore <= kGrowthEliminations)
    body->SetLocalScale(body->localScale() + engine::Vector3(kGrowthStep, kGrowthStep, kGrowthStep));
  body->gameObject().SetActive(true);
}

void kiyafet_secim_ai::Giydir(int k, const engine::Color& colour) {
  // Hiding everything first means a piece listed by two outfits still ends up shown with the
  // chosen one. An index out of range leaves the fighter without an outfit and its colour
  // unchanged.
  for (auto& outfit : kiyafet) ShowOutfitWithParts(outfit.get(), false);
  if (k < 0 || k >= static_cast<int>(kiyafet.size())) return;
  ShowOutfitWithParts(kiyafet[k].get(), true);
  if (mat) mat->color = colour;
  for (auto& renderer : govde)
    if (renderer) renderer->SetColor(colour);
}

REGISTER_COMPONENT(acilacak_kiyafetler) { t.Field("kiyafet", &acilacak_kiyafetler::kiyafet); }
REGISTER_COMPONENT(kiyafet_secim_ai) {
  t.Field("kiyafet", &kiyafet_secim_ai::kiyafet);
  t.Field("mat", &kiyafet_secim_ai::mat);
  t.Field("govde", &kiyafet_secim_ai::govde);
  t.Method("buyut", &kiyafet_secim_ai::buyut);
  t.Method("Scale_Up", &kiyafet_secim_ai::Scale_Up);
}
