#pragma once
// Holds the two bodies in their pose relative to each other at creation.

#include "engine/physics/joint.hpp"

namespace engine {

class FixedJoint : public Joint {};

}  // namespace engine
