// What the fighter does each physics step (turning, walking, arm swing, head wobble, leg stiffness,
// the probe ahead) and after each frame's updates (held upright, name label, the duties of grabbing,
// walls and knock-down).
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/input.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/fighter_rules.hpp"
#include "game/player/piernasmov.hpp"

using engine::Mathf::Clamp;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

bool MatchOver() { return GameManager_A::gameManager && GameManager_A::gameManager->gameOver; }

float Step(float rate) { return Time::deltaTime * rate; }

void LerpTarget(engine::GameObject* shoulder, Quaternion goal, float rate) {
  if (auto* drive = PlayerController_A::Drive(shoulder))
    drive->SetTargetRotation(Quaternion::Lerp(drive->targetRotation(), goal, Step(rate)));
}

void SetLimits(engine::HingeJoint* hinge, float lower, float upper) {
  if (hinge) hinge->SetLimitRange(lower, upper);
}

bool IsFighterLayer(int layer) { return (layer >= 8 && layer <= 18) || layer == 20 || layer == 23 || layer == 24; }

uint32_t FighterLayerMask() {
  uint32_t mask = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (IsFighterLayer(layer)) mask |= 1u << static_cast<uint32_t>(layer);
  return mask;
}

// A held fighter's name label stands this far above its holder's: a line of label text and a gap, on
// the steep chase shot from afar as well.
constexpr float kStackedLabelGap = 1.2f;

// A standing fighter's pivot is this high above its floor; with no floor within that and the slack
// below it, a fighter still for kHangSeconds (speed under kHangStillSpeed) hangs from an edge.
constexpr float kStandingPivot = 0.95f, kHangSlack = 0.5f, kHangStillSpeed = 0.3f, kHangSeconds = 2.0f;

// A fighter standing on another for this long goes limp and drops off; one thrown or bounced over
// another is gone again well within it.
constexpr float kOnFighterSeconds = 1.0f;

// The floor a turned-upright fighter stood on is looked for from this far above its capsule's lowest point.
constexpr float kSupportProbeLift = 0.1f;

bool IsThrowPointName(std::string_view name) {
  static constexpr std::array<std::string_view, 9> names = {"point1", "point2", "point3", "point4", "point5",
                                                              "point6", "point7", "point8", "point9"};
  for (auto n : names)
    if (n == name) return true;
  return false;
}

}  // namespace

void PlayerController_A::FixedUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Q)) KafaVeKollarBuyut();
  if (!tekmeAtabilir) return;
  if (dustu) {
    LimitAc();
  } else if (!egildi) {
    DonusVeYurume();
    if (!yumrukAtiyor && !kaldiririyor) {
      SetLimits(rootHinge(), -20, 20);
      if (!MatchOver()) KollarHareket();
    }
  }
  OransalDegerler();
  SetWalkingDust(!dustu);
  ForwardProbe();
}

void PlayerController_A::SetWalkingDust(bool on) {
  for (auto* dust : {yurumeParticle1.get(), yurumeParticle2.get()})
    if (dust && dust->activeSelf() != on) dust->SetActive(on);
}

void PlayerController_A::ForwardProbe() {
  onumdeki = nullptr;
  uint32_t mask = ~((1u << static_cast<uint32_t>(gameObject().layer)) | 1u);
  // The probe starts at the pivot, hip high. A fighter grown by its eliminations carries its hips
  // higher, and at 1.6 times the size the ray only grazed the head of a fighter of the first size, at
  // 1.9 it passed over it: a grown fighter could no longer take anyone smaller (while they still took
  // it), and a last opponent smaller than the player could never be thrown. Grown, the probe keeps to
  // the hip height of the first size and reaches as far beyond the body as it did then.
  Vector3 origin = transform().position();
  float reach = 0.8f;
  float size = transform().lossyScale().x;
  if (size > 1.0f) {
    float bottom = SupportBottom();
    origin.y = bottom + (origin.y - bottom) / size;
    reach *= size;
  }
  auto hit = engine::Physics::Raycast(origin, transform().forward(), reach, mask);
  if (!hit || !hit->collider) return;
  auto& other = hit->collider->gameObject();
  if (!IsFighterLayer(other.layer)) return;
  auto& root = other.transform().root();
  if (root.childCount() < 1) return;
  if (auto* fighter = root.GetChild(0)->gameObject().GetComponent<PlayerController_A>()) onumdeki = fighter;
}

engine::Vector3 PlayerController_A::AgentPathEnd() const {
  // Looked up by its registered name so the fighter does not tie itself to the navigation library.
  engine::NavMeshAgent* navigator = nullptr;
  if (agent)
    for (auto& c : agent->gameObject().components())
      if (c->typeInfo() && c->typeInfo()->name == "NavMeshAgent") navigator = static_cast<engine::NavMeshAgent*>(c.get());
  return navigator ? navigator->pathEndPosition() : (agent ? agent->position() : transform().position());
}

void PlayerController_A::LimitAc() { SetLimits(rootHinge(), -40, 40); }

void PlayerController_A::HeadWobble() {
  if (auto* head = Hinge(kafa))
    head->SetSpring({100, 0, 30 * engine::Mathf::Sin(5 * static_cast<float>(Time::time))});
}

void PlayerController_A::ShoulderPose(bool turning, bool mayTurnPose, bool mayRestPose, float restRate) {
  if (turning && mayTurnPose) {
    LerpTarget(sagOmuz, Quaternion(-0.57f, 0, -0.56f, 0.93f), 20);
    LerpTarget(solOmuz, Quaternion(0.57f, 0, 0.56f, 0.93f), 20);
  } else if (mayRestPose) {
    LerpTarget(sagOmuz, Quaternion(-0.1f, 0, 0.2f, 1), restRate);
    LerpTarget(solOmuz, Quaternion(0.1f, 0, -0.2f, 1), restRate);
  }
}

void PlayerController_A::rot_hesap() {
  temp_rot = transform().rotation().y;
  oncet2 = true;
}

void PlayerController_A::DonusVeYurume() {
  if (MatchOver() || !hips) return;
  auto* hipsBody = hips->GetComponent<engine::Rigidbody>();
  auto& hipsTransform = hips->transform();
  bool turningNow = false;
  auto sampleRotation = [&] {
    if (!oncet2) return;
    oncet2 = false;
    Invoke(&PlayerController_A::rot_hesap, 0.01f);
  };

  if (!isAI) {
    SetRotationLocks(donuyor ? RotationLocks::Turning : RotationLocks::Locked);
    if (capsule) capsule->SetHeight(1.03f + 0.03f * engine::Mathf::Sin(static_cast<float>(Time::time) * ziplama_deg));
    if (hipsBody) {
      if (force_izin) {
        if (hipsBody->velocity().magnitude() < 4.3f) hipsBody->SetVelocity(WalkingVelocity(*hipsBody));
      } else {
        hipsBody->AddForce(hipsTransform.forward() * 3 * Time::deltaTime, engine::ForceMode::VelocityChange);
      }
    }
    if (m_animator) m_animator->speed = x != 0 ? rotationAnimHiz : minAnimHiz;
    sampleRotation();
    turningNow = engine::Mathf::Abs(temp_rot - transform().rotation().y) > 0.004f;
    ShoulderPose(turningNow, !kaldiririyor && !yumrukAtiyor,
                 !dustu && !grab && !grab2 && !kaldiririyor && !yumrukAtiyor, 5);
    HeadWobble();
    if (donuyor) {
      Vector3 e = hipsTransform.eulerAngles();
      hipsTransform.SetRotation(Quaternion::Lerp(hipsTransform.rotation(), Quaternion::Euler(e.x, angle, e.z), Step(15)));
    }
    return;
  }

  if (!currentTarget) return;
  if (hipsBody) hipsBody->SetMaxAngularVelocity(60);
  // The design's pelvis stands rolled a quarter turn, so its up axis lies across the body; ours stands
  // upright, and the axis across it is its right. (Our up, laid flat, would be a few millimetres of
  // sway pointing anywhere, and the opponent would stop and start at random.)
  Vector3 n = hipsTransform.right();
  n.y = 0;
  n = n.normalized();
  Vector3 k;
  if (agent) k = hipsTransform.position() - (agent->position() + agent->forward() * 3);
  k.y = 0;
  k = k.normalized();
  float d = engine::Mathf::Abs(Vector3::Dot(k, n));
  if (m_animator) m_animator->speed = d <= 0.1f ? minAnimHiz : rotationAnimHiz;
  donuyor = d > 0.3f;
  SetRotationLocks(donuyor ? RotationLocks::Turning : RotationLocks::Locked);
  HeadWobble();
  sampleRotation();
  turningNow = engine::Mathf::Abs(temp_rot - transform().rotation().y) > 0.004f;
  // Unlike the player's, an opponent's arms swing out on a turn even mid-punch; but never while it
  // lifts or carries someone (the arms would drop the held fighter) or lies down.
  ShoulderPose(turningNow, !kaldiririyor && !dustu, !dustu && !grab && !grab2 && !kaldiririyor, 5);
  if (agent) {
    if (!IsThrowPointName(currentTarget->gameObject().name)) {
      Vector3 end = AgentPathEnd();
      end.y = transform().position().y;
      Vector3 look = end - transform().position();
      if (look.sqrMagnitude() > 1e-8f) {
        Quaternion towards = Quaternion::LookRotation(look);
        if (engine::SceneManager::Get().GetActiveScene().buildIndex != 13 && !duvar)
          agent->SetRotation(Quaternion::RotateTowards(agent->rotation(), towards, 360));
      }
    }
    Vector3 e = hipsTransform.eulerAngles();
    hipsTransform.SetRotation(
        Quaternion::Lerp(hipsTransform.rotation(), Quaternion::Euler(e.x, agent->eulerAngles().y, e.z), Step(10)));
  }
  if (!donuyor && force_izin && hipsBody && hipsBody->velocity().magnitude() < 4.3f)
    hipsBody->SetVelocity(WalkingVelocity(*hipsBody));
}

// Walking sets the pelvis's velocity along its forward axis, but never gives it more upward speed than
// it already has: a pelvis pitched nose-up (its hinge opens to 40 degrees while lifting) would otherwise
// be lifted every step by more than gravity takes away, and climb into the sky. Nor does it take away
// speed downwards: a fighter walking on over an edge, or into the arena's side, falls as it should
// instead of floating down, or hanging against the side for as long as it walks.
Vector3 PlayerController_A::WalkingVelocity(const engine::Rigidbody& hipsBody) const {
  Vector3 v = hipsBody.transform().forward() * ileriForce;
  v.y = std::min(v.y, hipsBody.velocity().y);
  return v;
}

void PlayerController_A::KollarHareket() {
  float gate = rb && rb->angularVelocity().magnitude() > donusAngularVelocityTreshold ? 0.0f : 1.0f;
  timerKol += Time::deltaTime;
  float t = timerKol;
  auto elbow = [gate](engine::GameObject* forearm, piernasmov* legDriver, float phase) {
    auto* hinge = Hinge(forearm);
    if (!hinge) return;
    float legSpring = 0;
    if (legDriver)
      if (auto* legHinge = legDriver->GetComponent<engine::HingeJoint>()) legSpring = legHinge->spring().spring;
    hinge->SetSpring({Clamp(gate * 0.5f * legSpring, 0.0f, 100.0f), hinge->spring().damper,
                      Clamp(60 * engine::Mathf::Sin(10 * phase), -10.0f, 60.0f)});
  };
  auto swing = [](engine::GameObject* shoulder, float phase, float rate) {
    auto* drive = Drive(shoulder);
    if (!drive) return;
    Quaternion now = drive->targetRotation();
    drive->SetTargetRotation(
        Quaternion::Lerp(now, Quaternion(now.x, engine::Mathf::Sin(10 * phase), now.z, 1), Step(rate)));
  };
  auto rightPhase = [&] {
    timerSol = 0;
    timerSag += Time::fixedDeltaTime;
    elbow(sagKol, p1, timerSag);
    swing(sagOmuz, timerSag, 5);
  };
  if (t >= 0.4f) {
    timerKol = -0.4f;
    rightPhase();
  } else if (t > 0) {
    timerSol += Time::deltaTime;
    timerSag = 0;
    elbow(solKol, p2, timerSol);
    swing(solOmuz, timerSol, 10);
  } else {
    rightPhase();
  }
}

void PlayerController_A::OransalDegerler() {
  if (!degg) return;
  degg = false;
  pos1 = transform().position();
  float spring = fighter_rules::LegSpring(dist);
  for (auto* leg : {kaval1.get(), kaval2.get(), bacak1.get(), bacak2.get()})
    if (auto* hinge = Hinge(leg)) hinge->SetSpring({spring, 20, hinge->spring().targetPosition});
  StartCoroutine(sayac());
}

engine::Routine PlayerController_A::sayac() {
  while (temp > 0.94f) {
    temp -= 0.03f;
    dist = Vector3::Distance(pos1, transform().position());
    co_await engine::WaitForSeconds(0.03);
  }
  degg = true;
  temp = 1;
}

void PlayerController_A::crouch() {
  for (auto* leg : {bacak1.get(), bacak2.get()}) {
    if (!leg) continue;
    for (auto* driver : leg->GetComponents<piernasmov>()) driver->SetEnabled(false);
    if (auto* hinge = Hinge(leg)) hinge->SetSpring({hinge->spring().spring, hinge->spring().damper, 70});
  }
  for (auto* shin : {kaval1.get(), kaval2.get()})
    if (auto* hinge = Hinge(shin)) hinge->SetSpring({hinge->spring().spring, hinge->spring().damper, -70});
  durdu = true;
}

void PlayerController_A::LateUpdate() {
  if (enter && temp_col && temp_col->gameObject().GetComponent<PlayerController_A>() && !temp_col->isTrigger()) {
    int r = engine::Random::Range(1, grab_seviye);
    if (isAI && once && !MatchOver()) {
      if (r == 1) grab = true;
      Invoke(&PlayerController_A::grab_false, 1);
      once = false;
    }
    if (!dustu && grab) {
      TutmakIcinUzan(temp_col->transform());
      if (!isAI) engine::Log::Debug("uzaniyor");
    }
  }
  if (enter && temp_col && IsThrowZone(*temp_col) && isAI && kaldiririyor && firlatici_kontrol) {
    DisardanFirlat();
    firlatici_kontrol = false;
  }
  bayilmaHealth = engine::Mathf::MoveTowards(bayilmaHealth, 500, 40 * Time::deltaTime);
  DuvarGorevleri();
  if (dustu)
    AfterFrameDown();
  else
    AfterFrameStanding();
  if (engine::Input::GetKeyUp(engine::KeyCode::E)) engine::PlayerPrefs::DeleteAll();
  if (grab) {
    oncet = false;
    if (!MatchOver()) Invoke(&PlayerController_A::waiting, 0.01f);
  }
  PlaceNameLabel();
  FallAndEliminationSounds();
  if (tekmeAtabilir && !dustu) LetGoOfAnEdge();
  if (tekmeAtabilir && !dustu) GetOffAFighter();
  if (tekmeAtabilir && !dustu) HoldUpright();
}

void PlayerController_A::LetGoOfAnEdge() {
  // A fighter that walked over an edge can catch the floor with its outstretched arms and hang there,
  // its body in the hole, still for good: too low for anyone's grab, and no edge zone below to take it
  // (the match stood for minutes). Hanging so, without the wall hold's grip, for a while, it goes limp
  // and drops. Held up by another (overhead, or dragged along) is not hanging. The floor is asked only
  // of a body at rest: a query brings the physics up to date with the frame's moves there and then,
  // which would change how every walking fighter's frame plays out.
  bool still = rb && rb->velocity().magnitude() < kHangStillSpeed;
  if (duvarda || suanBeniTutan || !still) {
    hangingFor = 0;
    return;
  }
  float reach = (kStandingPivot + kHangSlack) * transform().lossyScale().y;
  uint32_t notSelf = ~(1u << static_cast<uint32_t>(gameObject().layer));
  bool supported = engine::Physics::RaycastAny(transform().position(), Vector3::down(), reach, notSelf,
                                               engine::QueryTriggerInteraction::Ignore);
  hangingFor = supported ? 0.0f : hangingFor + Time::deltaTime;
  if (hangingFor < kHangSeconds) return;
  hangingFor = 0;
  Dusus();
}

void PlayerController_A::GetOffAFighter() {
  // A flying kick is steered onto its target and slams down there, often across the target's
  // shoulders; the recovery then sets the kicker upright a metre higher, on the target's head. The
  // upright hold keeps it balanced there as on any floor, the two walk round in a circle for good, and
  // neither can grab the other (the one below does not see the one above ahead of it, the one above
  // looks over the other's head), nor does anything else end the match. Standing on a fighter
  // for a while, the fighter goes limp and drops off, as it would without the hold. It asks no physics
  // query: the other fighters' places are enough.
  PlayerController_A* below = suanBeniTutan || kaldiririyor || duvarda ? nullptr : FighterUnderfoot();
  onFighterFor = below ? onFighterFor + Time::deltaTime : 0.0f;
  if (onFighterFor < kOnFighterSeconds) return;
  onFighterFor = 0;
  Dusus();
}

PlayerController_A* PlayerController_A::FighterUnderfoot() const {
  GameManager_A* manager = GameManager_A::gameManager;
  if (!manager) return nullptr;
  Vector3 pivot = transform().position();
  float feet = SupportBottom(), radius = BodyRadius();
  for (auto& ref : manager->allPlayers) {
    PlayerController_A* other = ref.get();
    if (!other || other == this || other->oldu || !other->gameObject().activeInHierarchy()) continue;
    if (fighter_rules::StandsOnFighter(pivot, feet, radius, other->transform().position(), other->BodyRadius()))
      return other;
  }
  return nullptr;
}

float PlayerController_A::BodyRadius() const {
  Vector3 scale = transform().lossyScale();
  return (capsule ? capsule->radius() : 0.0f) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void PlayerController_A::PlaceNameLabel() {
  if (!takipEdecekObje) return;
  Vector3 at = transform().position() + takipci_offset;
  // Held overhead, the fighter's label would float in its holder's: it goes one line above the
  // holder's label instead (placed here from the holder's own body, whichever label moves first).
  if (PlayerController_A* holder = suanBeniTutan.get(); holder && holder != this && holder->takipEdecekObje)
    at = holder->transform().position() + holder->takipci_offset + Vector3(0, kStackedLabelGap, 0);
  takipEdecekObje->SetPosition(at);
}

void PlayerController_A::HoldUpright() {
  // Writing the pose teleports every body of the fighter, so skip it while the body already stands.
  Vector3 e = transform().localEulerAngles();
  bool upright = std::fabs(engine::Mathf::DeltaAngle(e.x, 0.0f)) < 1e-3f &&
                 std::fabs(engine::Mathf::DeltaAngle(e.z, -90.0f)) < 1e-3f;
  if (upright) return;
  // The body turns about its pivot at the hips, and the capsule it stands on hangs below it: stood up
  // from lying, the whole fighter would be swung a metre into the floor. The physics pushes a body out
  // of one floor block, but across the seam of two it pushes both ways and the fighter stays sunk,
  // crouched on slack legs, for good. So the turn lifts the capsule back out of the floor it was on,
  // and no further: a fighter tipped against the side of a hole has no floor below, and lifted by its
  // own tilt every frame it would hang there for good, out of everyone's reach.
  float bottomBefore = SupportBottom();
  transform().SetLocalEulerAngles({0, e.y, -90});
  float bottomAfter = SupportBottom();
  if (bottomAfter >= bottomBefore) return;
  Vector3 above = transform().position();
  above.y = bottomBefore + kSupportProbeLift;
  auto floor = engine::Physics::Raycast(above, Vector3::down(), bottomBefore - bottomAfter + 2 * kSupportProbeLift,
                                        ~FighterLayerMask(), engine::QueryTriggerInteraction::Ignore);
  if (!floor) return;
  float lift = std::min(bottomBefore, floor->point.y) - bottomAfter;
  if (lift > 0) transform().SetPosition(transform().position() + Vector3(0, lift, 0));
}

float PlayerController_A::SupportBottom() const {
  if (!capsule) return transform().position().y;
  const auto& t = transform();
  Vector3 scale = t.lossyScale();
  int axis = capsule->direction();
  Vector3 along = axis == 0 ? Vector3(1, 0, 0) : axis == 1 ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  float lengthScale = std::fabs(axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z);
  float radiusScale = std::max({std::fabs(axis == 0 ? 0 : scale.x), std::fabs(axis == 1 ? 0 : scale.y),
                                std::fabs(axis == 2 ? 0 : scale.z)});
  float radius = capsule->radius() * radiusScale;
  float halfSegment = std::max(0.0f, capsule->height() * 0.5f * lengthScale - radius);
  Vector3 centre = t.TransformPoint(capsule->center());
  return centre.y - std::fabs(t.TransformDirection(along).y) * halfSegment - radius;
}
