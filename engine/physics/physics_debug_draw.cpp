// Line segments for the debug overlay: collider outlines through Bullet's shape drawer, joint
// anchors and axes, and this step's contact points with their normals.

#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using detail::FromBt;

namespace {

// Turns the state of the physics world into coloured line segments appended to the caller's
// vector. CollectDebugLines runs one section per flag. Colliders go through Bullet's shape drawer,
// which calls back into a temporary LineSink, while joints and contacts are read directly and
// pushed as segments, with Cross marking points. The vector is never cleared here, so lines from
// earlier calls stay in it.
class LineSink : public btIDebugDraw {
 public:
  explicit LineSink(std::vector<DebugLine>& out) : out_(out) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    out_.push_back(DebugLine{FromBt(from), FromBt(to), Color(color.x(), color.y(), color.z(), 1)});
  }
  // Contact points are left out here because CollectDebugLines builds them itself from the
  // manifolds.
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  std::vector<DebugLine>& out_;
  // Wireframe alone keeps Bullet from adding an axis frame for each object it draws.
  int mode_ = DBG_DrawWireframe;
};

void Cross(std::vector<DebugLine>& out, Vector3 p, float s, Color c) {
  out.push_back({p - Vector3(s, 0, 0), p + Vector3(s, 0, 0), c});
  out.push_back({p - Vector3(0, s, 0), p + Vector3(0, s, 0), c});
  out.push_back({p - Vector3(0, 0, s), p + Vector3(0, 0, s), c});
}

}  // namespace

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out, uint32_t flags) const {
  detail::WorldData& w = *data_;
  if (flags & DebugDrawColliders) {
    LineSink sink(out);
    // The sink lives on this stack frame, so the former drawer must be put back before the block
    // ends, or Bullet would keep a dangling pointer.
    btIDebugDraw* previous = w.dynamics->getDebugDrawer();
    w.dynamics->setDebugDrawer(&sink);
    for (detail::BodyData* b : w.bodies)
      if (b->rb && b->inWorld) {
        btVector3 colour = b->owner->isKinematic() ? btVector3(0.3f, 0.6f, 1) : btVector3(0.2f, 1, 0.3f);
        w.dynamics->debugDrawObject(b->rb->getWorldTransform(), b->rb->getCollisionShape(), colour);
      }
    for (detail::ColliderData* c : w.colliders)
      if (c->object && c->object->getBroadphaseHandle())
        w.dynamics->debugDrawObject(c->object->getWorldTransform(), c->object->getCollisionShape(),
                                    c->trigger ? btVector3(1, 0.9f, 0.2f) : btVector3(0.7f, 0.7f, 0.7f));
    w.dynamics->setDebugDrawer(previous);
  }
  if (flags & DebugDrawJoints) {
    for (detail::JointData* j : w.joints) {
      if (!j->constraint) continue;
      Vector3 a = FromBt(j->constraint->AnchorA()), b = FromBt(j->constraint->AnchorB());
      Cross(out, a, 0.05f, Color(1, 0.3f, 1));
      // The red line spans the gap between the two anchors and has no length where they coincide.
      out.push_back({a, b, Color(1, 0, 0)});
      // Body rotation times the joint frame's local rotation gives the frame in world space; its x
      // axis is then drawn 0.2 long from anchor A.
      btQuaternion q = j->own->rb->getWorldTransform().getRotation() * j->constraint->frameA().getRotation();
      out.push_back({a, a + FromBt(quatRotate(q, btVector3(0.2f, 0, 0))), Color(1, 0.5f, 0)});
      out.push_back({FromBt(j->own->rb->getCenterOfMassPosition()), a, Color(0.6f, 0.2f, 0.6f)});
    }
  }
  if (flags & DebugDrawContacts) {
    for (int i = 0; i < w.dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = w.dispatcher->getManifoldByIndexInternal(i);
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        Vector3 at = FromBt(pt.getPositionWorldOnB());
        // Bullet's normal points from the second body towards the first.
        out.push_back({at, at + FromBt(pt.m_normalWorldOnB) * 0.2f, Color(1, 1, 0)});
        Cross(out, at, 0.02f, Color(1, 0.6f, 0));
      }
    }
  }
}

}  // namespace engine
