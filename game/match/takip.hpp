#pragma once
// A follow marker: names the fighter it belongs to and does nothing else.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Transform;
}

class takip : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;
};
