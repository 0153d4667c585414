#pragma once
// Bullet's dynamics world with one step it does not need here: before integrating, Bullet predicts
// every moving body's motion to make contacts ahead of fast bodies. Only bodies given a continuous
// collision threshold use the prediction, and the engine gives none, so the step skips it then.

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
      }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
  }
};

}  // namespace engine::detail
