#pragma once
// Mesh fracture: switched on, the object's mesh breaks into pieces that fly apart. The pieces are cut
// when the component wakes (once per mesh, scale, count and seed, shared by every object alike); the
// break hides the object's renderers, colliders and body and puts in its place one object per piece, a
// dynamic rigid body with a convex hull of the piece, beside the object under the same parent.
//
// The pieces are thrown apart by the hit that broke the object: the component remembers the latest
// trigger or collision contact on its object even while switched off, and hands pieces near it a share
// of the hitter's velocity and a push away from it. Switched on with no hit remembered, the pieces burst
// from the middle. The break itself comes at the next fixed step or frame after switching on, so a
// component that switches it on from a contact has that contact remembered, whatever their order.
//
// Scene file: {"type": "MeshFracture", "enabled": false, "pieces": 12, "seed": 3, "pieceLayer": 19,
//              "mass": 40, "impactTransfer": 0.5, "burstSpeed": 1.5, "pieceLifetime": 0,
//              "pieceAngularDrag": 4}

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

struct FractureCell;
class GameObject;
class MeshRenderer;

class MeshFracture : public Component {
 public:
  /// How many pieces the mesh breaks into (fewer if some come out empty).
  int pieces = 8;
  /// Which cut: the same seed always cuts the same pieces.
  int seed = 1;
  /// Physics layer of the pieces; below 0 the object's own.
  int pieceLayer = -1;
  /// Mass of all the pieces together, shared out by volume.
  float mass = 10;
  /// Share of the hitter's velocity that the pieces nearest the hit take on.
  float impactTransfer = 0.5f;
  /// Speed at which the pieces nearest the hit fly away from it (metres per second).
  float burstSpeed = 1.5f;
  /// Seconds before the pieces are removed; 0 keeps them.
  float pieceLifetime = 0;
  /// Angular drag of the pieces: enough that a piece rocking on a rounded face settles.
  float pieceAngularDrag = 4;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  bool broken() const { return broken_; }
  /// The piece objects made by the break, in cut order (missing ones were removed).
  const std::vector<Ref<GameObject>>& pieceObjects() const { return pieceObjects_; }
  /// How many pieces the break will make.
  size_t cellCount() const;

 private:
  struct Hit {
    Vector3 point, velocity;
    bool known = false;
  };
  void Cut();
  void BreakNow();
  MeshRenderer* SourceRenderer() const;
  GameObject* MakePiece(const FractureCell& cell, size_t index, const MeshRenderer& look, Vector3 inherited,
                        float totalVolume);

  std::shared_ptr<const std::vector<FractureCell>> cells_;
  Vector3 cutScale_{};
  std::vector<Ref<GameObject>> pieceObjects_;
  Hit hit_;
  bool pending_ = false, broken_ = false;
};

}  // namespace engine
