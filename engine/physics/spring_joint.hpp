#pragma once
// Keeps the anchors between minDistance and maxDistance: outside that range an implicit spring
// (N per metre, damper N·s per metre) pulls them back; spring 0 = no force.

#include "engine/physics/joint.hpp"

namespace engine {

class SpringJoint : public Joint {
 public:
  float spring() const { return spring_; }
  void SetSpring(float k);
  float damper() const { return damper_; }
  void SetDamper(float d);
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float m);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float m);

 private:
  void WriteRows(detail::JointRows& rows) const override;

  float spring_ = 10.0f;
  float damper_ = 0.2f;
  float minDistance_ = 0.0f;
  float maxDistance_ = 0.0f;
};

}  // namespace engine
