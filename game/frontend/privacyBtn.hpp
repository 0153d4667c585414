#pragma once
// A button that asks the publisher bridge to show the privacy policy.

#include "engine/scene/type_registry.hpp"

class privacyBtn : public engine::Component {
 public:
  void onPress();
};
