#pragma once
// Particle effects: emission over time and in bursts, start values picked at random between two
// bounds, size and colour over each particle's life, gravity, drawn as camera-facing billboards or as
// small meshes. Simulated on game time in Update, so slow motion slows them down, and only in a world
// that a renderer draws (Simulate still advances them by hand).
//
// Scene file fields: duration, loop, playOnAwake, startLifetime [min, max], startSpeed [min, max],
// startSize [min, max], startColor, startColor2 (random blend between the two), startRotation [min, max],
// angularVelocity [min, max] (degrees per second), gravityModifier, drag, rateOverTime,
// bursts [{ "time": t, "count": n }], maxParticles, shape ("cone" | "sphere" | "box" | "point"),
// shapeAngle, shapeRadius, shapeBox, simulationSpace ("World" | "Local"),
// sizeOverLifetime [[t, scale], ...], colorOverLifetime [{ "t": t, "color": C }, ...],
// renderMode ("Billboard" | "Mesh"), mesh (primitive name), texture (picture resource, billboard only).

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class ParticleShape { Point, Cone, Sphere, Box };
enum class ParticleRenderMode { Billboard, Mesh };
enum class ParticleSpace { World, Local };

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};
struct ColorKey {
  float t = 0.0f;
  Color color = Color::white();
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  Color color = Color::white();
  float rotation = 0.0f;         // degrees, about the view axis (billboards) or axis (meshes)
  float angularVelocity = 0.0f;  // degrees per second
  Vector3 axis{0, 1, 0};
};

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  Vector2 startLifetime{1.0f, 1.0f};
  Vector2 startSpeed{1.0f, 1.0f};
  Vector2 startSize{0.2f, 0.2f};
  Color startColor = Color::white();
  Color startColor2 = Color::white();
  Vector2 startRotation{0.0f, 0.0f};
  Vector2 angularVelocity{0.0f, 0.0f};
  float gravityModifier = 0.0f;
  float drag = 0.0f;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 200;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;
  float shapeRadius = 0.1f;
  Vector3 shapeBox{1, 1, 1};
  ParticleSpace simulationSpace = ParticleSpace::World;
  /// (t, size factor) pairs over normalised age; empty = constant.
  std::vector<Vector2> sizeOverLifetime;
  /// Colour factors over normalised age; empty = constant.
  std::vector<ColorKey> colorOverLifetime;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  std::string mesh = "box";
  Ref<Texture> texture;
  const std::string& meshName() const { return mesh; }
  /// Sets `mesh`; an unknown primitive name is logged, as the particles would not show.
  void SetMeshName(const std::string& name);

  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Stops and removes every particle.
  void Clear();
  /// Emits `count` particles at once.
  void Emit(int count);
  /// Hide keeps simulating but draws nothing; Show draws again.
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  bool visible() const { return visible_; }
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  /// Advances the simulation (Update calls it with the game's frame time).
  void Simulate(float dt);
  /// Size and colour of a particle now, with the over-life curves applied.
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  void Awake() override;
  void Update() override;

 private:
  void SpawnOne();
  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool visible_ = true;
};

}  // namespace engine
