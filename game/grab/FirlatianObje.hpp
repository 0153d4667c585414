#pragma once
// A throwable prop: lifted by a fighter's arms without any joint, pushed by the release, and broken
// into its pieces by a hard enough hit. A thrown prop is five times easier to break.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
}
class PlayerController_A;

class FirlatianObje : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> icObjeler;
  engine::Ref<PlayerController_A> ilkTutan;
  bool tutuldu = false, kaldirildi = false;
  float dayaniklilikcarpani = 1;
  /// The whole-looking mesh, hidden when the prop breaks; the object itself when not set.
  engine::Ref<engine::GameObject> gorunum;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void Parcala();
  bool kirildi() const { return kirildi_; }

 private:
  bool kirildi_ = false;
};
