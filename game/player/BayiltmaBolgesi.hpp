#pragma once
// Knock-out region: development key Z knocks its fighter down flat, as a strike would.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class PlayerController_A;

class BayiltmaBolgesi : public engine::Component {
 public:
  bool kafa = false;
  engine::Ref<PlayerController_A> plc;

  void Update() override;

 private:
  float aivurusmuliplier = 0;
};
