/*
 * Simulates particle effects on the CPU. Play resets the clock and sorts the bursts; Simulate then
 * ages and moves the living particles before emitting new ones by rate and by burst, all through
 * SpawnOne, which enforces the cap. Size and colour over life are not stored but worked out from a
 * particle's age when asked for.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <random>
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
// Effects draw from their own generator so cosmetic particles never shift the game's random sequence.
std::minstd_rand& generator() {
  // One generator with a fixed seed serves all particle systems, so what one effect draws depends
  // on what the others drew before it.
  static std::minstd_rand g{12345};
  return g;
}
float Uniform(float a, float b) { return a + (b - a) * std::uniform_real_distribution<float>(0.0f, 1.0f)(generator()); }
struct Random {
  static float Range(float a, float b) { return Uniform(a, b); }
  static float value() { return Uniform(0.0f, 1.0f); }
};

// Equal bounds return without drawing a number, and bounds given in the wrong order are swapped.
float Pick(Vector2 range) { return range.x == range.y ? range.x : Random::Range(std::min(range.x, range.y), std::max(range.x, range.y)); }

Vector3 RandomUnit() {
  for (;;) {
    Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    float m = v.sqrMagnitude();
    // Points outside the unit ball are thrown away, as keeping the cube's corners would favour the
    // diagonals. Points almost at the centre go too, since dividing by their length is unreliable.
    // About half of the tries succeed.
    if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
  }
}
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  // Effects are only seen: where no renderer draws the world (a headless run) they are not worked out.
  if (Renderer::Draws(world())) Simulate(Time::deltaTime);
}

void ParticleSystem::SetMeshName(const std::string& name) {
  mesh = name;
  if (!Mesh::Primitive(name)) Log::ErrorF("unknown mesh \"{}\"", name);
}

void ParticleSystem::Play() {
  // Calling this while playing does not restart the effect. Sorting happens here because Simulate
  // walks the bursts with a single index, so bursts changed during play must be kept in time
  // order.
  if (!playing_) {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  // At the cap the particle is dropped, not queued.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vector3 localPos{}, localDir{0, 0, 1};
  switch (shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Cone: {
      // Emits along +Z within shapeAngle of it, from a disc of shapeRadius.
      float a = Random::Range(0.0f, 2.0f * Mathf::PI), r = shapeRadius * std::sqrt(Random::value());
      localPos = {r * std::cos(a), r * std::sin(a), 0};
      float spread = std::tan(shapeAngle * Mathf::Deg2Rad) * std::sqrt(Random::value());
      // Uses the same angle as the position, so particles lean outwards from where they start and
      // do not cross the axis.
      localDir = Vector3{spread * std::cos(a), spread * std::sin(a), 1}.normalized();
      break;
    }
    case ParticleShape::Sphere:
      localDir = RandomUnit();
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly.
      localPos = localDir * (shapeRadius * std::cbrt(Random::value()));
      break;
    case ParticleShape::Box:
      localPos = {Random::Range(-0.5f, 0.5f) * shapeBox.x, Random::Range(-0.5f, 0.5f) * shapeBox.y,
                  Random::Range(-0.5f, 0.5f) * shapeBox.z};
      break;
  }
  const Transform& t = transform();
  // World particles are placed once and stay behind when the emitter moves. Local ones are kept in
  // the emitter's frame and move with it.
  if (simulationSpace == ParticleSpace::World) {
    p.position = t.TransformPoint(localPos);
    p.velocity = t.TransformDirection(localDir) * Pick(startSpeed);
  } else {
    p.position = localPos;
    p.velocity = localDir * Pick(startSpeed);
  }
  // The floor keeps age / lifetime, used by the over-life curves, from dividing by zero.
  p.lifetime = std::max(0.01f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.color = Color::Lerp(startColor, startColor2, Random::value());
  p.rotation = Pick(startRotation);
  p.angularVelocity = Pick(angularVelocity);
  p.axis = RandomUnit();
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move the living first, so particles born this step start at their emitter.
  Vector3 gravity = Vector3{0, -9.81f, 0} * gravityModifier;
  // Local velocities are in the emitter's frame, so world down has to be turned into it, afresh
  // each step in case the emitter rotates.
  if (simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Exponential decay makes the damping independent of step length: drag 2 over 0.1 s keeps about
  // 0.82, the same as two steps of 0.05 s.
  float damping = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    // Packs survivors towards the front in their old order. alive cannot pass i, so no unread
    // particle is overwritten.
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  // Comes after the ageing, so particles live out their time once emission has stopped.
  if (!playing_) return;
  time_ += dt;
  // Carries fractions of a particle between steps: at 10 per second and 0.016 s steps the debt
  // grows by 0.16, the seventh step reaches 1.12, one is born and 0.12 remains.
  emitDebt_ += rateOverTime * dt;
  while (emitDebt_ >= 1.0f) {
    SpawnOne();
    emitDebt_ -= 1.0f;
  }
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
    Emit(bursts[nextBurst_].count);
  if (time_ >= duration) {
    if (loop) {
      // Keeps the overshoot so loops do not drift: with duration 5, a time of 5.01 becomes 0.01,
      // and a burst at 0 fires again in this same step.
      time_ -= duration;
      nextBurst_ = 0;
      // Bursts in the part of this step that wrapped round.
      for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
    } else {
      playing_ = false;
    }
  }
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (sizeOverLifetime.empty()) return p.size;
  // Keys must be in ascending order. With keys (0, 1) and (1, 0), a particle aged 0.5 of 2 seconds
  // has t = 0.25 and is drawn at 0.75 of its size. Outside the keys the end values hold.
  float t = p.age / p.lifetime;
  const auto& keys = sizeOverLifetime;
  if (t <= keys.front().x) return p.size * keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].x) {
      // The small floor avoids dividing by zero when two keys share a time.
      float f = (t - keys[i - 1].x) / std::max(1e-6f, keys[i].x - keys[i - 1].x);
      return p.size * Mathf::Lerp(keys[i - 1].y, keys[i].y, f);
    }
  return p.size * keys.back().y;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  float t = p.age / p.lifetime;
  const auto& keys = colorOverLifetime;
  // Starts as the last key's colour, which stands if t lies beyond all the keys.
  Color factor = keys.back().color;
  if (t <= keys.front().t) {
    factor = keys.front().color;
  } else {
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].t) {
        float f = (t - keys[i - 1].t) / std::max(1e-6f, keys[i].t - keys[i - 1].t);
        factor = Color::Lerp(keys[i - 1].color, keys[i].color, f);
        break;
      }
  }
  return p.color * factor;
}

}  // namespace engine
