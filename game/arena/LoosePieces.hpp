#pragma once
// Pieces held in place until something knocks them loose: a block (`Kiril`) jumps up when a body
// enters it at 5 m/s or more; a shatter piece (`Parcala`) is kicked loose by a contact of 3 m/s or more
// within 0.1 s of its first contact, and never after.

#include "engine/scene/component.hpp"

class Kiril : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

class Parcala : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool ilkTemas_ = true;
};
