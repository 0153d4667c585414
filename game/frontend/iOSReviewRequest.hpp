#pragma once
// The store-review request of the other platform; on this one it asks nothing.

#include "engine/scene/type_registry.hpp"

class iOSReviewRequest : public engine::Component {
 public:
  static void Request() {}
};
