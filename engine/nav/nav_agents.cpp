// Agents in the crowd: placement on the mesh, destinations, the per-frame move and the transform
// write, and the detection of agents moved off the mesh.

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_data.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {

// Half sizes of the box searched around a destination: a target up to 2 m to the side of the mesh,
// or 4 m above or below it, can still be matched to a polygon.
const float kTargetExtents[3] = {2.0f, 4.0f, 2.0f};

Vector3 FromArray(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  // A stopped agent stays in the crowd and keeps its path. With a top speed of 0 it brakes, and it
  // goes on once the stop is lifted, because UpdateAgents sends these parameters again each frame.
  p.maxSpeed = a.isStopped() ? 0.0f : a.speed;
  // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m
  // along the path for shortcuts.
  p.collisionQueryRange = a.radius * 12.0f;
  p.pathOptimizationRange = a.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 3;
  p.separationWeight = 2.0f;
  return p;
}

/// Length of the agent's path from where it stands: its next corners, then straight on to the target.
float RemainingOf(const dtCrowdAgent& ag) {
  float total = 0;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    total += dtVdist(from, &ag.cornerVerts[3 * i]);
    from = &ag.cornerVerts[3 * i];
  }
  // The crowd knows only the next few corners. Unless the last one is flagged as the path's end,
  // the rest counts as a straight line, so the result can be shorter than the real way round.
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
    total += dtVdist(from, ag.corridor.getTarget());
  return total;
}

}  // namespace

// ---- NavMeshAgent ----

void NavMeshAgent::OnEnable() {
  position_ = transform().position();
  world().service<NavigationWorld>().AddAgent(*this);
}
void NavMeshAgent::OnDisable() {
  if (auto* nav = world().findService<NavigationWorld>()) nav->RemoveAgent(*this);
}
void NavMeshAgent::OnDestroy() { OnDisable(); }

bool NavMeshAgent::Warp(Vector3 p) {
  NavigationWorld& nav = world().service<NavigationWorld>();
  detail::NavData& d = nav.data();
  // Noted before anything can fail, so that UpdateAgents does not repeat a failed placement every
  // frame while the agent stays at this spot.
  placementTried_ = true;
  lastPlacementTry_ = p;
  if (!registered_ || !nav.EnsureBaked()) return onMesh_ = false;
  // The old entry goes first, so each failure below leaves the agent out of the crowd.
  if (crowdIndex >= 0) d.crowd->removeAgent(crowdIndex);
  crowdIndex = -1;
  // On the mesh means within the agent's own size of it.
  const float ext[3] = {std::max(radius, 0.1f), std::max(height, 0.2f), std::max(radius, 0.1f)};
  const float pos[3] = {p.x, p.y, p.z};
  dtPolyRef ref = 0;
  float nearest[3];
  d.query->findNearestPoly(pos, ext, &d.filter, &ref, nearest);
  position_ = p;
  if (!ref) return onMesh_ = false;
  dtCrowdAgentParams params = ParamsOf(*this);
  crowdIndex = d.crowd->addAgent(nearest, &params);
  // addAgent gives -1 when the crowd has no free place left.
  onMesh_ = crowdIndex >= 0;
  if (!onMesh_) return false;
  position_ = FromArray(nearest);
  velocity_ = {};
  if (updatePosition) {
    transform().SetPosition(position_);
    writtenPosition_ = position_;
    written_ = true;
  }
  // A new crowd entry has no target, so a path under way is asked for again from the new place.
  if (hasPath_) SetDestination(destination_);
  return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavigationWorld& nav = world().service<NavigationWorld>();
  if (!registered_ || !nav.EnsureBaked()) return false;
  // Warp may call back into this method, but only once crowdIndex is set, so the two do not go
  // round in circles.
  if (crowdIndex < 0 && !placementTried_) Warp(transform().position());
  if (crowdIndex < 0) return false;
  detail::NavData& d = nav.data();
  const float pos[3] = {target.x, target.y, target.z};
  dtPolyRef ref = 0;
  float nearest[3];
  d.query->findNearestPoly(pos, kTargetExtents, &d.filter, &ref, nearest);
  // This only queues the search, which crowd->update carries out. A path that cannot be planned
  // shows up later, as the failed target state in UpdateAgents.
  if (!ref || !d.crowd->requestMoveTarget(crowdIndex, ref, nearest)) return false;
  destination_ = target;
  pathEnd_ = FromArray(nearest);
  hasPath_ = true;
  // A straight-line estimate until UpdateAgents measures along the corners.
  remaining_ = Vector3::Distance(position_, pathEnd_);
  return true;
}

void NavMeshAgent::SetIsStopped(bool stop) { stopped_ = stop; }

void NavMeshAgent::ResetPath() {
  // Cleared even off the mesh, or a later Warp would take up the old destination again.
  hasPath_ = false;
  if (crowdIndex < 0) return;
  if (auto* nav = world().findService<NavigationWorld>(); nav && nav->data().crowd)
    nav->data().crowd->resetMoveTarget(crowdIndex);
}

// ---- The crowd's frame ----

void NavigationWorld::UpdateAgents(float dt) {
  detail::NavData& d = *data_;
  if (d.agents.empty() || !EnsureBaked() || dt <= 0) return;
  for (NavMeshAgent* a : d.agents) {
    Vector3 at = a->transform().position();
    if (a->crowdIndex < 0) {
      // Not on the mesh: try again where it stands, once per place.
      if (!a->placementTried_ || Vector3::Distance(at, a->lastPlacementTry_) > 1e-3f) a->Warp(at);
      continue;
    }
    // Differences up to 1 mm are let pass, so rounding in the transform is not taken for a move by
    // someone else.
    if (a->updatePosition && a->written_ && Vector3::Distance(at, a->writtenPosition_) > 1e-3f) {
      a->Warp(at);  // someone moved the transform: the agent follows, or leaves the mesh
      if (a->crowdIndex < 0) continue;
    }
    dtCrowdAgentParams params = ParamsOf(*a);
    d.crowd->updateAgentParameters(a->crowdIndex, &params);
  }
  d.crowd->update(dt, nullptr);
  for (NavMeshAgent* a : d.agents) {
    if (a->crowdIndex < 0) continue;
    const dtCrowdAgent* ag = d.crowd->getAgent(a->crowdIndex);
    if (!ag || !ag->active) continue;
    a->onMesh_ = ag->state != DT_CROWDAGENT_STATE_INVALID;
    a->position_ = FromArray(ag->npos);
    a->velocity_ = FromArray(ag->vel);
    if (a->hasPath_) {
      // While the search still runs neither state applies, and pathEnd_ keeps the point
      // SetDestination found. Once the target is valid the corridor's own end counts, which lies
      // short of that point if it cannot be reached.
      if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a->hasPath_ = false;
      else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) a->pathEnd_ = FromArray(ag->corridor.getTarget());
      a->remaining_ = RemainingOf(*ag);
      // With 1.5, an agent 1.4 m from its end drops the path and brakes. A distance of 0 turns
      // this off, and hasPath_ then stays true after arrival.
      if (a->stoppingDistance > 0 && a->remaining_ <= a->stoppingDistance) {
        d.crowd->resetMoveTarget(a->crowdIndex);
        a->hasPath_ = false;
      }
    }
    if (a->updatePosition) {
      a->transform().SetPosition(a->position_);
      a->writtenPosition_ = a->position_;
      a->written_ = true;
    }
    // Height is left out so the agent turns without tilting on slopes. At 0.05 m/s or less the
    // direction means little, and the heading is kept.
    Vector3 flat(a->velocity_.x, 0, a->velocity_.z);
    if (a->updateRotation && flat.magnitude() > 0.05f) {
      Quaternion want = Quaternion::LookRotation(flat);
      a->transform().SetRotation(Quaternion::RotateTowards(a->transform().rotation(), want, a->angularSpeed * dt));
    }
  }
}

}  // namespace engine
