// Contact bookkeeping: which collider pairs touch this step, compared with the last step, becomes
// enter, stay and exit callbacks; joints past their break force are removed and reported.

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/trigger_overlap.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine::detail {

namespace {

// Turns Bullet's contacts and trigger overlaps into component callbacks. CollectPairs builds a
// sorted, duplicate-free list of touching pairs and keeps the last one; MakeEvents merges the two
// lists into events, and Dispatch delivers them, so they must run in that order. CheckJointBreaks
// fills the list of broken joints that Dispatch empties at its end. ReportExitsOf works outside
// this path and delivers exits at once for a single collider. Ordering by serial rather than by
// address keeps the callback order independent of memory layout.
bool PairLess(const TrackedPair& x, const TrackedPair& y) {
  if (x.a->serial != y.a->serial) return x.a->serial < y.a->serial;
  return x.b->serial < y.b->serial;
}
// Ignores manifold and trigger flag, so the same two colliders found by several manifolds count as
// one pair.
bool SamePair(const TrackedPair& x, const TrackedPair& y) { return x.a == y.a && x.b == y.b; }

// A collider without a body counts as standing still.
btVector3 VelocityOf(const ColliderData& c) { return c.body ? c.body->preStepVelocity : btVector3(0, 0, 0); }

// Index and size are read anew each turn, so a list that grows during a callback leaves no stale
// iterator behind.
template <typename F> void CallComponents(GameObject& go, F&& f) {
  const auto& comps = go.components();
  for (size_t i = 0; i < comps.size(); ++i) f(*comps[i]);
}

/// Components on the collider's object, and on its body's object where that differs.
template <typename F> void Deliver(ColliderData& self, F&& f) {
  GameObject& go = self.owner->gameObject();
  CallComponents(go, f);
  if (self.body && &self.body->owner->gameObject() != &go) CallComponents(self.body->owner->gameObject(), f);
}

}  // namespace

// Stores the pair with the lower serial as a, whatever order Bullet used. With serials 9 and 4 for
// c0 and c1, a becomes c1, b becomes c0 and aIsBody0 is false, which later decides the sign of the
// normals. A null collider, a collider paired with itself or one outside the world is dropped.
void WorldData::Track(ColliderData* c0, ColliderData* c1, const btPersistentManifold* m) {
  if (!c0 || !c1 || c0 == c1 || !c0->world || !c1->world) return;
  bool trigger = c0->trigger || c1->trigger;
  // Solid pairs need at least one body that is not kinematic; trigger pairs are exempt from this.
  if (!trigger) {
    bool dynamic0 = c0->body && !c0->body->owner->isKinematic();
    bool dynamic1 = c1->body && !c1->body->owner->isKinematic();
    if (!dynamic0 && !dynamic1) return;
  }
  bool aFirst = c0->serial < c1->serial;
  currentPairs.push_back(TrackedPair{aFirst ? c0 : c1, aFirst ? c1 : c0, m, aFirst, trigger});
}

void WorldData::CollectPairs() {
  // After the swap the older list is overwritten and its storage reused, so exactly one step of
  // history is kept.
  std::swap(previousPairs, currentPairs);
  currentPairs.clear();
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    // Distance is negative when shapes penetrate and positive across a gap. A manifold counts as
    // touching if its nearest point is within kContactOffset, even when its other points are
    // farther away.
    float nearest = m->getContactPoint(0).getDistance();
    for (int p = 1; p < points; ++p) nearest = std::min(nearest, m->getContactPoint(p).getDistance());
    if (nearest > kContactOffset) continue;
    // The first point's child indices choose the collider on each side for the whole manifold.
    const btManifoldPoint& first = m->getContactPoint(0);
    Track(ColliderOf(m->getBody0(), first.m_index0), ColliderOf(m->getBody1(), first.m_index1), m);
  }
  for (const TriggerOverlap* overlap : triggerOverlaps)
    for (auto [i0, i1] : overlap->touching())
      Track(ColliderOf(overlap->objectA(), i0), ColliderOf(overlap->objectB(), i1), nullptr);
  // std::unique removes only neighbouring duplicates, so the sort must come first; MakeEvents
  // relies on the same order for its merge.
  std::sort(currentPairs.begin(), currentPairs.end(), PairLess);
  currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(), SamePair), currentPairs.end());
}

namespace {

struct EventMaker {
  std::vector<PhysicsEvent>& events;
  std::vector<ContactPoint>& contacts;

  void Trigger(PhysicsEvent::Type type, const TrackedPair& p) {
    events.push_back(PhysicsEvent{type, p.a, p.b, 0, 0, {}, {}});
    events.push_back(PhysicsEvent{type, p.b, p.a, 0, 0, {}, {}});
  }

  // Records the contacts as a start index and a count, since a pointer would dangle when the
  // vector grows. With 3 contacts stored, a two-point manifold gives this side start 3 and the
  // other side its own copies from start 5.
  void Side(PhysicsEvent::Type type, ColliderData* self, ColliderData* other, const btPersistentManifold* m,
            bool selfIsBody0) {
    PhysicsEvent e{type, self, other, static_cast<int>(contacts.size()), 0,
                   FromBt(VelocityOf(*self) - VelocityOf(*other)), {}};
    if (m) {
      btVector3 impulse(0, 0, 0);
      for (int i = 0; i < m->getNumContacts(); ++i) {
        const btManifoldPoint& pt = m->getContactPoint(i);
        // Flipped where needed so that the normal points towards self on both sides.
        btVector3 normal = selfIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        contacts.push_back(ContactPoint{FromBt(point), FromBt(normal), pt.getDistance(), self->owner, other->owner});
        // Sums the normal impulses only; friction is not part of it.
        impulse += normal * pt.getAppliedImpulse();
      }
      e.contactCount = m->getNumContacts();
      e.impulse = FromBt(impulse);
    }
    events.push_back(e);
  }

  void Collision(PhysicsEvent::Type type, const TrackedPair& p, bool withContacts) {
    Side(type, p.a, p.b, withContacts ? p.manifold : nullptr, p.aIsBody0);
    Side(type, p.b, p.a, withContacts ? p.manifold : nullptr, !p.aIsBody0);
  }

  void Pair(const TrackedPair& p, bool entered, bool left) {
    if (p.trigger) {
      Trigger(left ? PhysicsEvent::TriggerExit : entered ? PhysicsEvent::TriggerEnter : PhysicsEvent::TriggerStay, p);
    } else {
      // An exiting pair comes from the previous step and its manifold may since have been released
      // by Bullet, so contacts are not read for it.
      Collision(left ? PhysicsEvent::CollisionExit : entered ? PhysicsEvent::CollisionEnter : PhysicsEvent::CollisionStay,
                p, !left);
    }
  }
};

}  // namespace

// Merges two sorted lists: a pair only in the current one enters, only in the previous one exits,
// in both stays. With current {1-2, 1-5} and previous {1-2, 1-3}, the result is stay 1-2, exit
// 1-3, enter 1-5.
void WorldData::MakeEvents() {
  events.clear();
  contacts.clear();
  EventMaker make{events, contacts};
  // Triggers first, then collisions: two passes over the merged lists.
  for (int pass = 0; pass < 2; ++pass) {
    bool wantTrigger = pass == 0;
    size_t i = 0, k = 0;
    while (i < currentPairs.size() || k < previousPairs.size()) {
      if (k == previousPairs.size() || (i < currentPairs.size() && PairLess(currentPairs[i], previousPairs[k]))) {
        if (currentPairs[i].trigger == wantTrigger) make.Pair(currentPairs[i], true, false);
        ++i;
      } else if (i == currentPairs.size() || PairLess(previousPairs[k], currentPairs[i])) {
        if (previousPairs[k].trigger == wantTrigger) make.Pair(previousPairs[k], false, true);
        ++k;
      } else {
        // Uses the current entry because its manifold belongs to this step.
        if (currentPairs[i].trigger == wantTrigger) make.Pair(currentPairs[i], false, false);
        ++i;
        ++k;
      }
    }
  }
}

void WorldData::Dispatch() {
  // Callbacks may hide objects (their colliders leave at once) but never free them before the end of
  // the frame, so the records stay readable; events of colliders that left are skipped.
  for (size_t i = 0; i < events.size(); ++i) {
    const PhysicsEvent e = events[i];
    if (!e.self->world || !e.other->world) continue;
    Collider& other = *e.other->owner;
    switch (e.type) {
      case PhysicsEvent::TriggerEnter: Deliver(*e.self, [&](Component& c) { c.OnTriggerEnter(other); }); break;
      case PhysicsEvent::TriggerStay: Deliver(*e.self, [&](Component& c) { c.OnTriggerStay(other); }); break;
      case PhysicsEvent::TriggerExit: Deliver(*e.self, [&](Component& c) { c.OnTriggerExit(other); }); break;
      default: {
        engine::Collision col;
        col.collider = &other;
        col.rigidbody = e.other->body ? e.other->body->owner : nullptr;
        col.relativeVelocity = e.relativeVelocity;
        col.impulse = e.impulse;
        // Exit events have no contacts, and their start may equal the vector's size, so it must
        // not be used as an index. The pointer is good only until MakeEvents clears the contacts
        // again.
        col.contactsData = e.contactCount ? &contacts[static_cast<size_t>(e.contactStart)] : nullptr;
        col.contactCount = e.contactCount;
        if (e.type == PhysicsEvent::CollisionEnter) Deliver(*e.self, [&](Component& c) { c.OnCollisionEnter(col); });
        else if (e.type == PhysicsEvent::CollisionStay) Deliver(*e.self, [&](Component& c) { c.OnCollisionStay(col); });
        else Deliver(*e.self, [&](Component& c) { c.OnCollisionExit(col); });
      }
    }
  }
  // Taking the list out first means that anything added to broken during a callback waits for the
  // next Dispatch instead of disturbing this loop.
  auto brokenNow = std::move(broken);
  broken.clear();
  for (JointData* j : brokenNow) {
    if (j->world != this) continue;
    Joint& joint = *j->owner;
    // Callbacks receive the joint's break limit, not the load that was measured.
    float force = joint.breakForce();
    CallComponents(joint.gameObject(), [&](Component& c) { c.OnJointBreak(force); });
    // Checked again because the callback itself may have taken the joint out of the world.
    if (j->world == this) RemoveJoint(*j);
    world.Destroy(&joint);
  }
}

void WorldData::ReportExitsOf(ColliderData& c) {
  // The pairs of the last step are the current contacts.
  std::vector<TrackedPair> leaving;
  auto involved = [&](const TrackedPair& p) { return p.a == &c || p.b == &c; };
  for (const TrackedPair& p : currentPairs)
    if (involved(p)) leaving.push_back(p);
  // Pairs leave both lists before any callback runs, so a callback that removes the other collider
  // cannot report the same exit twice, nor can the next merge.
  currentPairs.erase(std::remove_if(currentPairs.begin(), currentPairs.end(), involved), currentPairs.end());
  previousPairs.erase(std::remove_if(previousPairs.begin(), previousPairs.end(), involved), previousPairs.end());
  for (const TrackedPair& p : leaving) {
    for (int side = 0; side < 2; ++side) {
      ColliderData* self = side == 0 ? p.a : p.b;
      ColliderData* other = side == 0 ? p.b : p.a;
      Collider& o = *other->owner;
      if (p.trigger) {
        Deliver(*self, [&](Component& comp) { comp.OnTriggerExit(o); });
      } else {
        engine::Collision col;
        col.collider = &o;
        col.rigidbody = other->body ? other->body->owner : nullptr;
        col.relativeVelocity = FromBt(VelocityOf(*self) - VelocityOf(*other));
        Deliver(*self, [&](Component& comp) { comp.OnCollisionExit(col); });
      }
    }
  }
}

void WorldData::CheckJointBreaks(float dt) {
  (void)dt;
  for (JointData* j : joints) {
    if (!j->breakable || !j->constraint) continue;
    const btJointFeedback& fb = j->feedback;
    btVector3 force = fb.m_appliedForceBodyA;
    // The torque of the angular rows alone: the linear rows' lever about the centre of mass is not
    // the joint twisting.
    btVector3 lever = j->constraint->AnchorA() - j->own->rb->getCenterOfMassPosition();
    // Subtracts lever x force from the total. With lever (1,0,0), force (0,10,0) and total torque
    // (0,0,12), the cross product is (0,0,10) and (0,0,2) remains.
    btVector3 torque = fb.m_appliedTorqueBodyA - lever.cross(force);
    // Either limit is enough to break the joint. The comparison is strict, so a load equal to the
    // limit holds and an infinite limit is not exceeded by a finite load.
    if (force.length() > j->owner->breakForce() || torque.length() > j->owner->breakTorque()) {
      j->owner->broken_ = true;
      // Disabling stops the constraint from being solved straight away, while removal waits for
      // Dispatch, so the joint list is not changed during this loop.
      j->constraint->setEnabled(false);
      broken.push_back(j);
    }
  }
}

}  // namespace engine::detail
