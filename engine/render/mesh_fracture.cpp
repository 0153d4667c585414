/*
 * Replaces an object with rigid pieces cut from its mesh. Awake gets the cut from a shared cache,
 * contact callbacks record the latest hit, and OnEnable merely asks for a break. The next
 * FixedUpdate or Update, whichever comes first, carries it out: BreakNow switches the original's
 * parts off and MakePiece builds the pieces, using the recorded hit to throw them.
 */
#include "engine/render/mesh_fracture.hpp"

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/fracture_cells.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

namespace {

using Cells = std::vector<FractureCell>;
// Mesh, scale in millimetres, count and seed.
using CutKey = std::tuple<const Mesh*, size_t, int, int, int, int, int>;

/// Cuts are shared by every object with the same mesh, scale, count and seed, and kept for the run:
/// the pieces' renderers draw straight from them.
std::shared_ptr<const Cells> SharedCut(const Mesh& mesh, Vector3 scale, int count, int seed) {
  // Holds a reference to each cut, so cells outlive the MeshFracture that asked for them, which
  // the pieces' raw mesh pointers depend on.
  static std::map<CutKey, std::shared_ptr<const Cells>> cache;
  auto mm = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
  // Scales that round to the same millimetres share a cut: 1.2341 and 1.2344 both become 1234, and
  // the first one asked for is the one cut. The vertex count makes a mesh that gains or loses
  // vertices be cut anew.
  CutKey key{&mesh, mesh.vertices.size(), mm(scale.x), mm(scale.y), mm(scale.z), count, seed};
  auto& entry = cache[key];
  // A cut with no cells is cached as well, so a mesh that yields nothing is not worked through
  // again.
  if (!entry) entry = std::make_shared<const Cells>(CutIntoCells(mesh, scale, count, static_cast<uint32_t>(seed)));
  return entry;
}

// The pieces farther from the hit than this many times the object's size take nothing from it.
constexpr float kHitReach = 1.5f;
// Spin of a piece, radians per second, at most.
constexpr float kMaxSpin = 4.0f;
// The lightest a piece may be.
constexpr float kMinPieceMass = 0.05f;

}  // namespace

MeshRenderer* MeshFracture::SourceRenderer() const { return GetComponent<MeshRenderer>(); }

size_t MeshFracture::cellCount() const { return cells_ ? cells_->size() : 0; }

void MeshFracture::Awake() { Cut(); }

void MeshFracture::Cut() {
  MeshRenderer* look = SourceRenderer();
  if (!look || !look->mesh()) {
    Log::ErrorF("MeshFracture on \"{}\": the object has no mesh to break", gameObject().name);
    return;
  }
  // Remembered so that BreakNow can tell whether the object was rescaled since the cut.
  cutScale_ = transform().lossyScale();
  cells_ = SharedCut(*look->mesh(), cutScale_, pieces, seed);
  if (cells_->empty())
    Log::ErrorF("MeshFracture on \"{}\": the mesh \"{}\" encloses no volume to break", gameObject().name,
                look->meshName());
}

void MeshFracture::OnEnable() {
  // A broken object stays broken: enabling it again asks for nothing.
  if (!broken_) pending_ = true;
}

void MeshFracture::FixedUpdate() {
  if (pending_) BreakNow();
}

void MeshFracture::Update() {
  if (pending_) BreakNow();
}

void MeshFracture::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  // A collider without a body counts as standing still, so its hit pushes pieces away but passes
  // on no velocity. A later contact overwrites an earlier one.
  hit_ = {body ? body->worldCenterOfMass() : other.transform().position(), body ? body->velocity() : Vector3{}, true};
}

void MeshFracture::OnCollisionEnter(const Collision& collision) {
  // With no contact points reported, the position of the collision's transform stands in for the
  // point of impact.
  Vector3 point = collision.contactCount > 0 ? collision.GetContact(0).point : collision.transform().position();
  hit_ = {point, collision.relativeVelocity * -1.0f, true};
}

void MeshFracture::BreakNow() {
  // Cleared before the early returns, so a break that fails is not tried again each frame. It
  // takes another OnEnable to ask for it.
  pending_ = false;
  MeshRenderer* look = SourceRenderer();
  if (!look) return;
  // Cuts again if Awake found no mesh or the scale has moved by more than 0.0001 since.
  if (!cells_ || (transform().lossyScale() - cutScale_).sqrMagnitude() > 1e-8f) Cut();
  if (!cells_ || cells_->empty()) return;
  broken_ = true;

  Vector3 inherited{};
  if (auto* body = GetComponent<Rigidbody>()) {
    // Read before the body is switched off. A kinematic body hands on no velocity.
    inherited = body->isKinematic() ? Vector3{} : body->velocity();
    body->SetEnabled(false);
  }
  // Off before the pieces appear, since they start in the space the original fills.
  for (auto* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
  float totalVolume = 0;
  for (const FractureCell& cell : *cells_) totalVolume += cell.volume;
  for (size_t i = 0; i < cells_->size(); ++i)
    pieceObjects_.emplace_back(MakePiece((*cells_)[i], i, *look, inherited, totalVolume));
  for (auto* r : gameObject().GetComponents<MeshRenderer>()) r->SetEnabled(false);
}

GameObject* MeshFracture::MakePiece(const FractureCell& cell, size_t index, const MeshRenderer& look,
                                    Vector3 inherited, float totalVolume) {
  Transform& t = transform();
  // The centre is rotated but not scaled, because the cells were cut with the scale already
  // applied.
  Vector3 at = t.position() + t.rotation() * cell.centre;
  GameObject* piece = world().CreateObject(gameObject().name + "_piece" + std::to_string(index), t.parent());
  piece->layer = pieceLayer >= 0 ? pieceLayer : gameObject().layer;
  piece->transform().SetPositionAndRotation(at, t.rotation());

  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->SetMesh(&cell.mesh);
  // An own material is cloned, so recolouring a piece leaves the original and the other pieces
  // alone. A shared one stays shared.
  if (look.hasOwnMaterial()) renderer->CopyOwnMaterialFrom(look);
  else renderer->SetSharedMaterial(look.sharedMaterial());
  renderer->castShadows = look.castShadows;
  renderer->receiveShadows = look.receiveShadows;

  auto* hull = piece->AddComponent<MeshCollider>();
  hull->SetConvex(true);
  hull->SetMesh(cell.corners, {});

  auto* body = piece->AddComponent<Rigidbody>();
  // With mass 10, a cell holding 0.5 of a total volume of 2 weighs 2.5. Slivers are raised to the
  // minimum, so the sum can come out above mass.
  body->SetMass(std::max(kMinPieceMass, totalVolume > 0 ? mass * cell.volume / totalVolume : mass));
  body->SetAngularDrag(pieceAngularDrag);
  Vector3 size = Vector3::Scale(look.mesh()->boundsMax - look.mesh()->boundsMin, cutScale_);
  float reach = std::max(0.1f, size.magnitude() * kHitReach);
  Vector3 from = hit_.known ? hit_.point : t.position();
  Vector3 away = at - from;
  // Falls in a straight line from 1 at the hit to 0 at reach. A unit cube reaches about 2.6, so a
  // piece 1.3 away gets half. The 0.1 floor on reach keeps the division sound for tiny objects.
  float share = std::max(0.0f, 1.0f - away.magnitude() / reach);
  // With no hit known, pieces leave the object's position at full burstSpeed, whatever their
  // distance.
  Vector3 velocity = inherited + away.normalized() * (burstSpeed * (hit_.known ? share : 1.0f));
  if (hit_.known) velocity += hit_.velocity * (impactTransfer * share);
  body->SetVelocity(velocity);
  // Seeded from the cut seed and the piece index, so a given piece spins the same way each time
  // while its neighbours differ. The limit applies to each axis separately.
  std::mt19937 spin(static_cast<uint32_t>(seed) * 7919u + static_cast<uint32_t>(index));
  std::uniform_real_distribution<float> turn(-kMaxSpin, kMaxSpin);
  body->SetAngularVelocity({turn(spin), turn(spin), turn(spin)});
  if (pieceLifetime > 0) world().Destroy(piece, pieceLifetime);
  return piece;
}

REGISTER_COMPONENT(MeshFracture) {
  // These names are the keys used in scene files, so renaming one breaks existing scenes.
  t.Field("pieces", &MeshFracture::pieces);
  t.Field("seed", &MeshFracture::seed);
  t.Field("pieceLayer", &MeshFracture::pieceLayer);
  t.Field("mass", &MeshFracture::mass);
  t.Field("impactTransfer", &MeshFracture::impactTransfer);
  t.Field("burstSpeed", &MeshFracture::burstSpeed);
  t.Field("pieceLifetime", &MeshFracture::pieceLifetime);
  t.Field("pieceAngularDrag", &MeshFracture::pieceAngularDrag);
}

}  // namespace engine
