/*
 * Start schedules Wobble after 2 seconds and then every 4. Each call swaps the hinge's spring
 * strength for a random one, with damper and target position at zero; without a hinge it does
 * nothing.
 */
#include "game/frontend/menu_adam.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"

void menu_adam::Start() { InvokeRepeating(&menu_adam::Wobble, kFirstDelay, kRepeat); }

void menu_adam::Wobble() {
  auto* hinge = GetComponent<engine::HingeJoint>();
  if (!hinge) return;
  hinge->SetSpring({static_cast<float>(engine::Random::Range(kSpringFrom, kSpringBelow)), 0.0f, 0.0f});
}

REGISTER_COMPONENT(menu_adam) { t.Method("Wobble", &menu_adam::Wobble); }
