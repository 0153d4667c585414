// Turning components into Bullet objects: collider shapes, static and trigger objects, bodies with
// their compound shapes and mass properties, and joints.

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/shape_resize.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"

namespace engine::detail {

namespace {

// Sizes must stay positive for Bullet even on a mirrored object, so the signs are dropped here.
// ColliderPose keeps them, so a mirrored object's collider centre still moves to the other side.
Vector3 AbsScale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

/// World pose of a collider's shape: its object's pose moved to the (scaled) centre.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  Vector3 centre = t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), c.center());
  return ToBt(centre, t.rotation());
}

// One bit per layer, wrapped at 32: layer 33 gives the same bit as layer 1. Layer 31 lands in the
// sign bit, so the result may be negative and is to be used as a bit set only.
int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }
int MaskOf(int layer) { return static_cast<int>(ProjectSettings::Get().CollisionMask(layer)); }

/// Bullet's damping multiplies velocity by (1 - c)^dt; a drag shrinks it by 1 / (1 + drag·dt).
float DampingFor(float drag) {
  if (drag <= 0) return 0;
  const float h = Time::fixedDeltaTime;
  // Solving (1 - c)^h = 1 / (1 + drag·h) for c. With drag 1 and h 0.02, 1.02^-50 is about 0.37, so
  // c is about 0.63, and one step then scales velocity by 0.37^0.02, about 0.98, which is 1 /
  // 1.02. The result depends on the step length and is computed only when a body is rebuilt.
  return Mathf::Clamp01(1.0f - std::pow(1.0f + drag * h, -1.0f / h));
}

btVector3 LinearFactor(RigidbodyConstraints c) {
  return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 AngularFactor(RigidbodyConstraints c) {
  return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

/// Joint frame axes in the own object's frame: X = axis, Y = secondary made orthogonal, Z = X × Y.
btMatrix3x3 JointBasis(Vector3 axis, Vector3 secondary) {
  btVector3 x = ToBt(axis);
  // An axis of almost no length cannot be normalized, so X stands in for it.
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 y = ToBt(secondary);
  y -= x * x.dot(y);
  // The secondary axis is parallel to X or zero, so nothing is left after removing its part along
  // X. btPlaneSpace1 then supplies some perpendicular; without it the normalize below would divide
  // by almost zero.
  if (y.length2() < 1e-8f) {
    btVector3 z;
    btPlaneSpace1(x, y, z);
  }
  y.normalize();
  btVector3 z = x.cross(y);
  // The constructor takes its numbers row by row, so x, y and z end up as the columns. Axis (1, 0,
  // 0) with secondary (0, 1, 0) gives the identity.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

/// Inertia of a body's compound shape (its parts in place) about its centre of mass.
btVector3 CompoundInertia(const BodyData& b, float mass) {
  // Each part weighs its share of the volume; their tensors are moved to the centre of mass and
  // summed, and the diagonal is kept.
  float total = 0;
  // The floor keeps the total above zero for parts without volume, so the shares below can be
  // divided. The same floor is needed in both places, or the shares would not add up to the whole
  // mass.
  for (const ColliderData* c : b.solids) total += std::max(c->volume, 1e-9f);
  btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (size_t i = 0; i < b.solids.size(); ++i) {
    // Child i of the compound is solid i, because FitParts adds them in that order; the compound
    // must be complete before this runs.
    const btTransform& child = b.compound->getChildTransform(static_cast<int>(i));
    float mi = mass * std::max(b.solids[i]->volume, 1e-9f) / total;
    btVector3 ii;
    b.solids[i]->shape->calculateLocalInertia(mi, ii);
    const btMatrix3x3& r = child.getBasis();
    // R·D·Rᵀ turns the part's own diagonal inertia into the axes of the body's physics frame.
    btMatrix3x3 local = r.scaled(ii) * r.transpose();
    btVector3 o = child.getOrigin();
    float o2 = o.length2();
    // Parallel axis theorem: a part away from the centre of mass adds its mass times the squared
    // distance from each axis. Two parts of mass 1 at x = -1 and x = 1 add nothing about X and 2
    // each about Y and Z.
    btMatrix3x3 parallel(o2 - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(), o2 - o.y() * o.y(),
                         -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(), o2 - o.z() * o.z());
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) sum[row][col] += local[row][col] + parallel[row][col] * mi;
  }
  // Bullet stores a body's local inertia as three diagonal values, so the off-diagonal terms have
  // no place to go.
  return btVector3(sum[0][0], sum[1][1], sum[2][2]);
}

/// A box, sphere or capsule collider's shape at world scale `s` (null for other colliders), and its volume.
std::unique_ptr<btCollisionShape> PrimitiveShape(const Collider& col, Vector3 s, float& volume) {
  if (auto* box = dynamic_cast<const BoxCollider*>(&col)) {
    Vector3 half = Vector3::Scale(box->size(), s) * 0.5f;
    // A flat or zero-sized box still gets a little thickness, which keeps its volume and inertia
    // above zero.
    half = Vector3::Max(half, Vector3(1e-3f, 1e-3f, 1e-3f));
    volume = 8 * half.x * half.y * half.z;
    return std::make_unique<btBoxShape>(ToBt(half));
  }
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&col)) {
    // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    float r = std::max(1e-3f, sphere->radius() * std::max({s.x, s.y, s.z}));
    volume = 4.18879f * r * r * r;
    return std::make_unique<btSphereShape>(r);
  }
  if (auto* cap = dynamic_cast<const CapsuleCollider*>(&col)) {
    int a = std::clamp(cap->direction(), 0, 2);
    // The radius follows the larger scale of the two axes across the capsule, while the height
    // follows the scale along it.
    float radialScale = a == 0 ? std::max(s.y, s.z) : (a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = std::max(1e-3f, cap->radius() * radialScale);
    // The height includes both round caps but Bullet wants only the part between them: height 2
    // and radius 0.5 leave 1. If the caps alone are as tall as the height or taller, it is 0 and
    // the capsule becomes a sphere.
    float cylinder = std::max(0.0f, cap->height() * s[a] - 2 * r);
    volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
    if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (a == 1) return std::make_unique<btCapsuleShape>(r, cylinder);
    return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  }
  return nullptr;
}

/// The body's physics frame (its centre of mass) relative to its object, from its solids' poses in the
/// object's frame: the one solid's own pose, or the volume-weighted centre (or the set one) unrotated.
btTransform PhysicsFrame(const BodyData& b, const std::vector<btTransform>& poses, Vector3 scale) {
  // With the shape's own pose as the physics frame, the shape can be used directly, without a
  // compound around it. The frame may then be rotated against the object, so code converting
  // between the two has to use the whole transform.
  if (b.solids.size() == 1 && !b.comExplicit) return poses[0];
  btVector3 com(0, 0, 0);
  if (b.comExplicit) {
    // The set centre of mass is in the object's unscaled units, whereas Bullet's poses carry no
    // scale, so the scale goes into the position.
    com = ToBt(Vector3::Scale(scale, b.comLocal));
  } else if (!b.solids.empty()) {
    float total = 0;
    for (size_t i = 0; i < b.solids.size(); ++i) {
      float w = std::max(b.solids[i]->volume, 1e-9f);
      com += poses[i].getOrigin() * w;
      total += w;
    }
    // Two solids with volumes 1 and 3 at x = 0 and x = 4 give a centre at x = 3. A body without
    // solids skips this and keeps its object's origin.
    com /= total;
  }
  return btTransform(btQuaternion::getIdentity(), com);
}

/// Whether the body's shape is the compound of its solids (not its one solid or the empty shape).
bool UsesCompound(const BodyData& b) { return !b.solids.empty() && (b.solids.size() > 1 || b.comExplicit); }

/// The inertia about its centre of mass of a body that is its one solid, or has none.
btVector3 SingleShapeInertia(const BodyData& b, float mass) {
  btVector3 inertia(0, 0, 0);
  if (!b.solids.empty()) {
    b.solids[0]->shape->calculateLocalInertia(mass, inertia);
    return inertia;
  }
  // Without any shape the body still needs a nonzero inertia, as Bullet treats zero as unable to
  // turn. A mass of 10 gives 1 about each axis.
  float i = 0.4f * mass * 0.25f;
  return btVector3(i, i, i);
}

/// Sets the body's physics frame and inertia from its solids' poses in the object's frame, making its
/// compound shape when it has several. Returns the shape the body uses.
btCollisionShape* FitParts(BodyData& b, const std::vector<btTransform>& poses, Vector3 scale, float mass,
                           btVector3& inertia) {
  // Must come first, because the child poses below are relative to this frame.
  b.local = PhysicsFrame(b, poses, scale);
  if (!UsesCompound(b)) {
    if (!b.solids.empty()) b.solids[0]->childIndex = 0;
    inertia = SingleShapeInertia(b, mass);
    return b.solids.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.solids[0]->shape.get();
  }
  b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
  for (size_t i = 0; i < b.solids.size(); ++i) {
    // The compound keeps only raw pointers to the child shapes; the colliders own them. A collider
    // whose shape is replaced must therefore have its body rebuilt, which is what shapeDirty on
    // the body is for.
    b.compound->addChildShape(b.local.inverse() * poses[i], b.solids[i]->shape.get());
    b.solids[i]->childIndex = static_cast<int>(i);
  }
  inertia = CompoundInertia(b, mass);
  return b.compound.get();
}

/// The solids' poses in the frame of the body's object.
std::vector<btTransform> SolidPoses(const BodyData& b, const btTransform& objectInverse) {
  std::vector<btTransform> poses;
  poses.reserve(b.solids.size());
  for (ColliderData* c : b.solids) poses.push_back(objectInverse * ColliderPose(*c->owner));
  return poses;
}

}  // namespace

// Matches each collider with the nearest rigid body at or above it, if that body is in this world,
// and marks whatever the change affects. Nothing is rebuilt here except that a solid joining a
// body loses its own object in the world at once, since it would otherwise collide alongside the
// body.
void WorldData::ResolveOwners() {
  for (ColliderData* c : colliders) {
    Rigidbody* rb = c->owner->GetComponentInParent<Rigidbody>();
    BodyData* b = rb && rb->data()->world == this ? rb->data() : nullptr;
    if (b == c->body && !c->ownerDirty) continue;
    // The former body has lost a part and must be fitted again; after SetOwner the collider no
    // longer knows it.
    if (c->body) c->body->shapeDirty = true;
    SetOwner(*c, b);
    // The shape itself can depend on the owner: a concave mesh becomes a convex hull once it
    // belongs to a body.
    c->shapeDirty = true;
    c->ownerDirty = false;
    if (b) {
      b->shapeDirty = true;
      if (!c->trigger) RemoveObjectFromWorld(*c);
    }
  }
  ownersDirty = false;
}

// Keeps both sides of the link in step: a collider's body pointer and that body's parts list
// change together, so the collider is listed by one body at most.
void WorldData::SetOwner(ColliderData& c, BodyData* body) {
  if (c.body == body) return;
  if (c.body) {
    auto& parts = c.body->parts;
    parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
  }
  c.body = body;
  if (body) body->parts.push_back(&c);
}

// Makes the collider's shape at its present scale and takes its old object out of the world. It
// does not put the object back: PlaceColliderObject or a rebuild of its body has to follow.
void WorldData::BuildColliderShape(ColliderData& c) {
  Collider& col = *c.owner;
  c.trigger = col.isTrigger();
  c.layer = col.gameObject().layer;
  Vector3 s = AbsScale(col.transform());
  std::unique_ptr<btCollisionShape> shape = PrimitiveShape(col, s, c.volume);
  if (auto* mesh = dynamic_cast<MeshCollider*>(&col)) {
    const auto& verts = mesh->vertices();
    const auto& tris = mesh->triangles();
    // A mesh on a body is made convex whatever its setting, because Bullet's triangle mesh shape
    // is meant for objects that do not move dynamically.
    bool convex = mesh->convex() || c.body != nullptr;
    if (verts.empty()) {
      // A mesh without vertices gets a tiny sphere, so that the collider still has a shape for the
      // code after this.
      shape = std::make_unique<btSphereShape>(1e-3f);
      c.volume = 0;
    } else if (convex || tris.size() < 3) {
      auto hull = std::make_unique<btConvexHullShape>();
      Vector3 lo = Vector3::Scale(verts[0], s), hi = lo;
      for (Vector3 v : verts) {
        Vector3 p = Vector3::Scale(v + Vector3() - col.center(), s);
        hull->addPoint(ToBt(p), false);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
      }
      // The points were added with their bounds update switched off to avoid recomputing it for
      // each one, so the bounds have to be brought up to date here.
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      Vector3 e = hi - lo;
      c.volume = e.x * e.y * e.z;
      shape = std::move(hull);
    } else {
      c.meshVertices.clear();
      for (Vector3 v : verts) {
        // Taking the centre off here balances ColliderPose, which places the shape at the
        // collider's centre.
        Vector3 p = Vector3::Scale(v - col.center(), s);
        c.meshVertices.insert(c.meshVertices.end(), {p.x, p.y, p.z});
      }
      // An incomplete last triangle is dropped: 8 indices leave 6.
      c.meshIndices.assign(tris.begin(), tris.end() - static_cast<long>(tris.size() % 3));
      // Indices outside the vertex list are moved to its nearest end, so Bullet never reads past
      // the vertices.
      for (int& i : c.meshIndices) i = std::clamp(i, 0, static_cast<int>(verts.size()) - 1);
      // Bullet's array does not copy the data; it keeps the pointers. meshVertices and meshIndices
      // therefore belong to the collider and must stay unmoved and unchanged for as long as this
      // shape is used.
      c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(verts.size()), c.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      c.volume = 0;
    }
  }
  if (!shape) shape = std::make_unique<btSphereShape>(1e-3f);
  shape->setUserPointer(&c);  // child shapes of a compound name their collider (collision_ignores.hpp)
  // The object keeps pointing at the old shape until it is placed again; swap there.
  if (c.object) RemoveObjectFromWorld(c);
  c.shape = std::move(shape);
  c.shapeDirty = c.sizeDirty = false;
}

void WorldData::RefitCollider(ColliderData& c) {
  c.sizeDirty = false;
  // A body is built again around its parts whatever changed in it: refitting it where it stays in
  // Bullet's world plays measurably differently (timing-sensitive throws and claims come out
  // otherwise), so its part is made anew as before.
  float volume = 0;
  // Null for a collider on a body and for a mesh, so both go through the full build below.
  std::unique_ptr<btCollisionShape> fresh =
      c.body ? nullptr : PrimitiveShape(*c.owner, AbsScale(c.owner->transform()), volume);
  // The short way needs an existing shape that can take the new one's size in place, and an object
  // already in the broadphase. It keeps the object in the world; anything else is built and placed
  // from the start.
  if (!c.shape || !fresh || !ResizeLike(*c.shape, *fresh) || !c.object || !c.object->getBroadphaseHandle()) {
    BuildColliderShape(c);
    if (c.body) c.body->shapeDirty = true;
    else PlaceColliderObject(c);
    return;
  }
  // The centre scales with the object too, so the pose is set again, and the broadphase box is
  // updated by hand because static objects do not move on their own.
  c.volume = volume;
  c.object->setWorldTransform(ColliderPose(*c.owner));
  dynamics->updateSingleAabb(c.object.get());
}

void WorldData::RemoveObjectFromWorld(ColliderData& c) {
  // The broadphase handle tells whether the object is in the world, so calling this twice does no
  // harm.
  if (c.object && c.object->getBroadphaseHandle()) dynamics->removeCollisionObject(c.object.get());
}

void WorldData::AddObjectToWorld(ColliderData& c) {
  // Bullet fixes group and mask when an object is added, so a new layer takes effect only by
  // removing the object and adding it again.
  RemoveObjectFromWorld(c);
  c.layer = c.owner->gameObject().layer;
  dynamics->addCollisionObject(c.object.get(), GroupOf(c.layer), MaskOf(c.layer));
}

// Brings a collider's own object in line with its role: none for a solid on a body, a kinematic
// one that reports but does not push for a trigger on a body, and a static one for a collider
// without a body. A static one may be a trigger too.
void WorldData::PlaceColliderObject(ColliderData& c) {
  if (c.body) c.body->staleBoxKnown = false;
  if (c.body && !c.trigger) {  // a solid part of a body lives in the body's shape
    RemoveObjectFromWorld(c);
    c.object.reset();
    return;
  }
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserIndex(kColliderObject);
    c.object->setUserPointer(&c);
  }
  // Out of the world before shape and flags change, since Bullet's broadphase entry and cached
  // pairs were made for the old ones.
  RemoveObjectFromWorld(c);
  c.object->setCollisionShape(c.shape.get());
  int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The trigger's pose comes from the body's physics pose and the fixed offset inBody, so
    // RebuildBody has to set both before it places the triggers.
    c.object->setWorldTransform(c.body->rb ? c.body->rb->getWorldTransform() * c.inBody : ColliderPose(*c.owner));
    c.object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    c.object->setWorldTransform(ColliderPose(*c.owner));
    c.object->forceActivationState(ISLAND_SLEEPING);
  }
  c.object->setCollisionFlags(flags);
  c.object->setFriction(0.6f);
  c.object->setRestitution(0.0f);
  AddObjectToWorld(c);
}

// Uses the triggers list from the last rebuild, so it must run before that list is cleared. A
// quiet body is only in quietBodies and was never added to Bullet, so it is erased there instead.
void WorldData::RemoveBodyFromWorld(BodyData& b) {
  for (ColliderData* t : b.triggers) RemoveObjectFromWorld(*t);
  if (b.quiet) quietBodies.erase(std::find(quietBodies.begin(), quietBodies.end(), &b));
  else if (b.rb && b.inWorld) dynamics->removeRigidBody(b.rb.get());
  b.inWorld = b.quiet = false;
}

// A kinematic body that could collide with no layer in use, and that no joint refers to, need not
// be in Bullet's world. With a mask of layer 3 alone and objects on layers 0 and 5, the masks
// share no bit and the body stays out. The answer relies on layersInUse and b.layer being current.
bool WorldData::KeepsOutOfWorld(const BodyData& b) const {
  if (!b.owner->isKinematic() || (static_cast<uint32_t>(MaskOf(b.layer)) & layersInUse) != 0) return false;
  for (const JointData* j : joints)
    if (j->owner->GetComponent<Rigidbody>() == b.owner || j->owner->connectedBody.get() == b.owner) return false;
  return true;
}

void WorldData::AddBodyToWorld(BodyData& b) {
  // Set before KeepsOutOfWorld, which reads the mask of this layer.
  b.layer = b.owner->gameObject().layer;
  b.quiet = KeepsOutOfWorld(b);
  if (b.quiet) quietBodies.push_back(&b);
  else dynamics->addRigidBody(b.rb.get(), GroupOf(b.layer), MaskOf(b.layer));
  // Also true for a quiet body: it counts as present, and RemoveBodyFromWorld clears both marks
  // together.
  b.inWorld = true;
  for (ColliderData* t : b.triggers) PlaceColliderObject(*t);
}

// Moves a quiet body into Bullet's world, which BuildJoint needs before it attaches a constraint.
// Its triggers are in the world already and are left alone.
void WorldData::BringIntoWorld(BodyData& b) {
  if (!b.quiet) return;
  quietBodies.erase(std::find(quietBodies.begin(), quietBodies.end(), &b));
  b.quiet = false;
  dynamics->addRigidBody(b.rb.get(), GroupOf(b.layer), MaskOf(b.layer));
}

namespace {

// Bullet gives a kinematic body the velocity from its pose at the last step to its pose at this one,
// and placing one keeps the old pose for that: a slat or a fighter made kinematic and put a few
// metres off would sweep through everything between at hundreds of metres a second. A placed body
// is there, not on its way.
void PlaceWithoutMoving(btRigidBody& rb, const btTransform& pose) {
  rb.setCenterOfMassTransform(pose);
  rb.setInterpolationWorldTransform(pose);
}

}  // namespace

// Fits the Bullet body to its component and parts: out of the world, parts sorted, frame, shape
// and mass computed, properties set, then back in. The btRigidBody itself is reused, so pointers
// to it stay valid. The parts' shapes must have been built first, as a part without a shape is
// passed over.
void WorldData::RebuildBody(BodyData& b) {
  b.staleBoxKnown = false;
  Rigidbody& rbc = *b.owner;
  // The body needs some shape from its construction on, and keeps this one while it has no solids.
  if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
  bool created = false;
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(rbc.mass(), nullptr, b.empty.get());
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(kBodyObject);
    b.rb->setUserPointer(&b);
    created = true;
  }
  // Has to happen before the lists are cleared and the shape is swapped: the old triggers are
  // found through the old list, and Bullet must not hold the body while its shape and flags
  // change.
  RemoveBodyFromWorld(b);
  b.solids.clear();
  b.triggers.clear();
  for (ColliderData* c : b.parts)
    if (c->shape) (c->trigger ? b.triggers : b.solids).push_back(c);
  // The parts list is in the order of joining, which changes as owners do. Sorting by serial gives
  // the same child indices and the same order of summing each time.
  auto bySerial = [](ColliderData* x, ColliderData* y) { return x->serial < y->serial; };
  std::sort(b.solids.begin(), b.solids.end(), bySerial);
  std::sort(b.triggers.begin(), b.triggers.end(), bySerial);

  const Transform& t = rbc.transform();
  btTransform objectPose = ObjectPose(t);
  btTransform objectInverse = objectPose.inverse();
  std::vector<btTransform> poses = SolidPoses(b, objectInverse);

  b.compound.reset();
  Vector3 scale = t.lossyScale();
  // A zero mass would make Bullet treat the body as static, so it is kept just above zero.
  const float mass = std::max(rbc.mass(), 1e-6f);
  btVector3 inertia;
  btCollisionShape* shape = FitParts(b, poses, scale, mass, inertia);
  b.localInverse = b.local.inverse();
  // Tells joints that their frames, which are relative to this physics frame, are out of date;
  // they compare it with the number they noted when built or refreshed.
  ++b.frameVersion;

  btRigidBody& rb = *b.rb;
  rb.setCollisionShape(shape);
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rbc.isKinematic()) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // Written after setMassProps, because a zero mass raises Bullet's static flag there and the
    // flags read beforehand replace it. In the other branch setMassProps comes last, since a mass
    // above zero clears that flag.
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body is moved by its pose and not by forces, so it must not fall asleep and miss
    // those moves.
    rb.forceActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags);
    rb.setMassProps(mass, inertia);
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  rb.updateInertiaTensor();
  PlaceWithoutMoving(rb, objectPose * b.local);
  rb.setDamping(DampingFor(rbc.drag()), DampingFor(rbc.angularDrag()));
  rb.setSleepingThresholds(0.05f, 0.05f);
  rb.setFriction(0.6f);
  rb.setRestitution(0.0f);
  rb.setLinearFactor(LinearFactor(rbc.constraints()));
  rb.setAngularFactor(AngularFactor(rbc.constraints()));
  if (rbc.useGravity()) rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(rbc.useGravity() ? dynamics->getGravity() : btVector3(0, 0, 0));
  // The trigger's pose relative to the physics frame, not the object. It has to be ready before
  // AddBodyToWorld, which places the triggers with it.
  for (ColliderData* c : b.triggers) c->inBody = b.localInverse * (objectInverse * ColliderPose(*c->owner));
  AddBodyToWorld(b);
  // Velocities set before they could take effect wait here. They stay pending while the body is
  // kinematic and are applied by the first rebuild in which it is not. The factors zero the frozen
  // axes.
  if (b.hasPendingVelocity && !rbc.isKinematic()) {
    rb.setLinearVelocity(b.pendingVelocity * rb.getLinearFactor());
    rb.setAngularVelocity(b.pendingAngularVelocity * rb.getAngularFactor());
    b.hasPendingVelocity = false;
  }
  // Only a new body starts both interpolation poses at its object's pose; on a later rebuild they
  // are left as they are.
  if (created) {
    b.prevPosition = b.currPosition = t.position();
    b.prevRotation = b.currRotation = t.rotation();
  }
  // Re-adding resets the gravity of bodies that use it; ours are set again afterwards.
  rb.setGravity(rbc.useGravity() ? dynamics->getGravity() : btVector3(0, 0, 0));
  b.shapeDirty = false;
  // The joints on it take the new frame in WorldData::Sync, after the bodies.
}

void WorldData::TeleportBody(BodyData& b) {
  // A body due for a rebuild takes its pose from the transform there, so moving it now would be
  // wasted, and its local frame may be outdated.
  if (!b.rb || b.shapeDirty) return;
  const Transform& t = b.owner->transform();
  PlaceWithoutMoving(*b.rb, ObjectPose(t) * b.local);
  b.staleBoxKnown = false;
  b.rb->activate(true);
  // Both poses are set, so interpolation does not draw the body sliding from the old place to the
  // new one.
  b.prevPosition = b.currPosition = t.position();
  b.prevRotation = b.currRotation = t.rotation();
  for (ColliderData* c : b.triggers)
    if (c->object) c->object->setWorldTransform(b.rb->getWorldTransform() * c->inBody);
  // The broadphase boxes still lie at the old place. The body is queued for their update, and the
  // flag keeps it from being queued twice when it is teleported again before that.
  if (!b.aabbStale) {
    b.aabbStale = true;
    staleAabbs.push_back(&b);
  }
}

bool WorldData::IsQuiet(const btCollisionObject& o) {
  return o.getUserIndex() == kBodyObject && static_cast<const BodyData*>(o.getUserPointer())->quiet;
}

// A trigger's object is out of date together with its body, because TeleportBody moves both. A
// collider without a body is never stale by this test.
bool WorldData::IsStale(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyObject) return static_cast<const BodyData*>(o.getUserPointer())->aabbStale;
  if (o.getUserIndex() != kColliderObject) return false;
  const auto* c = static_cast<const ColliderData*>(o.getUserPointer());
  return c->body && c->body->aabbStale;
}

void WorldData::MeasureStaleBox(BodyData& b) {
  // Starts inverted, low above high, so the first box added replaces it. If nothing of the body is
  // in the broadphase it stays inverted and overlaps no ordinary box.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  auto add = [&](const btCollisionObject& o) {
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    lo.setMin(min);
    hi.setMax(max);
  };
  if (b.rb && b.rb->getBroadphaseHandle()) add(*b.rb);
  for (ColliderData* c : b.triggers)
    if (c->object && c->object->getBroadphaseHandle()) add(*c->object);
  b.staleLo = lo;
  b.staleHi = hi;
  b.staleBoxKnown = true;
}

// Measures the box from the object's present pose instead of reading the broadphase's stored one,
// so it is right for a body just teleported.
bool WorldData::Reaches(const btCollisionObject& o, const btVector3& lo, const btVector3& hi) {
  btVector3 min, max;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
  return TestAabbAgainstAabb2(min, max, lo, hi);
}

uint32_t WorldData::LayersInUse() const {
  uint32_t used = 0;
  for (const BodyData* b : bodies) used |= 1u << (b->owner->gameObject().layer & 31);
  for (const ColliderData* c : colliders) used |= 1u << (c->owner->gameObject().layer & 31);
  return used;
}

void WorldData::CheckLayers() {
  // Refreshed before the loop, as KeepsOutOfWorld reads it: an object on a newly used layer can
  // force a quiet body in, and the last one leaving a layer can let a body out.
  layersInUse = LayersInUse();
  for (BodyData* b : bodies)
    if (b->inWorld && (b->owner->gameObject().layer != b->layer || b->quiet != KeepsOutOfWorld(*b))) {
      b->shapeDirty = true;
      structureDirty = true;
    }
  for (ColliderData* c : colliders)
    if (c->object && c->owner->gameObject().layer != c->layer) {
      c->shapeDirty = true;
      structureDirty = true;
    }
}

void WorldData::BuildJoint(JointData& j) {
  DestroyConstraint(j);
  Joint& joint = *j.owner;
  // Cleared before the early returns, so a joint that cannot be built now is not tried again
  // through this flag until something sets it.
  j.dirty = false;
  j.builtConnected = joint.connectedBody.get();
  Rigidbody* ownRb = joint.GetComponent<Rigidbody>();
  Rigidbody* conRb = joint.connectedBody.get();
  BodyData* a = ownRb ? ownRb->data() : nullptr;
  BodyData* b = conRb ? conRb->data() : nullptr;
  if (!a || a->world != this || !a->rb) {
    Log::ErrorF("Joint on \"{}\" has no rigid body on its object; it does nothing", joint.gameObject().name);
    return;
  }
  if (conRb && (b->world != this || !b->rb || b == a)) return;  // waits for the connected body
  const Transform& ta = ownRb->transform();
  Vector3 secondary{0, 1, 0};
  if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint)) secondary = cj->secondaryAxis();
  btTransform poseA = ObjectPose(ta);
  // The anchor is in the object's unscaled units and the frame in world lengths, so the scale is
  // multiplied in here.
  j.objectFrameA = btTransform(JointBasis(joint.axis(), secondary), ToBt(Vector3::Scale(ta.lossyScale(), joint.anchor())));
  btTransform worldA = poseA * j.objectFrameA;
  if (b) {
    const Transform& tb = conRb->transform();
    btTransform poseB = ObjectPose(tb);
    btVector3 originB;
    if (joint.autoConfigureConnectedAnchor()) {
      // The stored anchor is in the connected object's unscaled units, while originB keeps world
      // lengths. At scale 2, a point 4 units along X is stored as 2 and used as 4; the branch
      // below multiplies 2 by 2 and reaches the same place.
      joint.connectedAnchor_ = tb.InverseTransformPoint(FromBt(worldA.getOrigin()));
      originB = poseB.inverse() * worldA.getOrigin();
    } else {
      originB = ToBt(Vector3::Scale(tb.lossyScale(), joint.connectedAnchor()));
    }
    // The world axes of frame A expressed in B's object, so both frames point the same way at the
    // moment of building. The pose the bodies have now is thus the joint's zero rotation.
    j.objectFrameB = btTransform(poseB.getBasis().transpose() * worldA.getBasis(), originB);
  } else {
    // Without a connected body the other end is fixed to the world, so the anchor is a world
    // position and no scale applies.
    if (joint.autoConfigureConnectedAnchor()) joint.connectedAnchor_ = FromBt(worldA.getOrigin());
    j.objectFrameB = btTransform(worldA.getBasis(), ToBt(joint.connectedAnchor()));
  }
  // A body may have been quiet since before this joint existed; Bullet can only solve the
  // constraint with its bodies in the world.
  BringIntoWorld(*a);
  if (b) BringIntoWorld(*b);
  j.own = a;
  j.connected = b;
  // The object frames are kept in JointData and converted here to the physics frames that Bullet's
  // bodies use. Only this last step changes when a body is rebuilt with another centre of mass.
  btTransform frameA = a->localInverse * j.objectFrameA;
  btTransform frameB = b ? b->localInverse * j.objectFrameB : j.objectFrameB;
  j.constraint = std::make_unique<JointConstraint>(*a->rb, b ? *b->rb : btTypedConstraint::getFixedBody(), frameA,
                                                   frameB, j.rows);
  if (j.wantsFeedback || j.breakable) {
    j.constraint->setJointFeedback(&j.feedback);
    j.constraint->enableFeedback(true);
  }
  if (joint.solverIterations() > 0) j.constraint->setOverrideNumSolverIterations(joint.solverIterations());
  // Bullet's second argument disables collision between the linked bodies, hence the negation.
  dynamics->addConstraint(j.constraint.get(), !joint.enableCollision());
  j.ownFrameVersion = a->frameVersion;
  j.connectedFrameVersion = b ? b->frameVersion : 0;
  j.anchorsDirty = false;
  a->rb->activate(true);
  if (b) b->rb->activate(true);
}

// Moves the frames of an existing constraint after a body got a new physics frame or an object a
// new scale. The orientation stored at building is kept, so the joint's zero rotation does not
// change.
void WorldData::RefreshJointFrames(JointData& j) {
  if (!j.constraint) return;
  Joint& joint = *j.owner;
  if (j.anchorsDirty) {
    j.objectFrameA.setOrigin(ToBt(Vector3::Scale(j.own->owner->transform().lossyScale(), joint.anchor())));
    // For a joint to the world the second origin is a world position, so a change of scale leaves
    // it alone.
    if (j.connected)
      j.objectFrameB.setOrigin(
          ToBt(Vector3::Scale(j.connected->owner->transform().lossyScale(), joint.connectedAnchor())));
    j.anchorsDirty = false;
  }
  btTransform frameA = j.own->localInverse * j.objectFrameA;
  btTransform frameB = j.connected ? j.connected->localInverse * j.objectFrameB : j.objectFrameB;
  j.constraint->SetFrames(frameA, frameB);
  j.ownFrameVersion = j.own->frameVersion;
  j.connectedFrameVersion = j.connected ? j.connected->frameVersion : 0;
}

}  // namespace engine::detail
