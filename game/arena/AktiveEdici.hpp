#pragma once
// A trigger pad: anything entering it sets off its glove or trap.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class HareketliObje;

class AktiveEdici : public engine::Component {
 public:
  engine::Ref<HareketliObje> ho;
  void OnTriggerEnter(engine::Collider& other) override;
};
