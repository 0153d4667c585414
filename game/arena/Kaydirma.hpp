#pragma once
// A push zone: every body standing in it is shoved to the zone's left (`sag`) or forward, and a fighter
// is knocked over and left sliding, so that it does not get up on its own.

#include "engine/scene/component.hpp"

class Kaydirma : public engine::Component {
 public:
  bool sag = false;
  float force = 0;
  void OnTriggerStay(engine::Collider& other) override;
};
