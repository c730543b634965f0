#pragma once
// One particle model for world and UI effects. It simulates on the frame loop with every
// backend, so "is playing" ends when it would on screen; the renderer only draws what this
// holds. Children play, stop and clear with their parent.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

template <typename T>
class FieldTable;

// A value fixed or picked between two bounds per particle.
struct MinMaxFloat {
  float min = 0.f;
  float max = 0.f;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as one
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Pick(std::mt19937& rng) const;
};

// Key times 0..1; between keys values blend linearly, outside the ends they hold.
struct GradientKey {
  float time;
  Color color;
  static void Fields(FieldTable<GradientKey>& t);
};
struct CurveKey {
  float time;
  float value;
  static void Fields(FieldTable<CurveKey>& t);
};
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t);
float EvaluateCurve(const std::vector<CurveKey>& keys, float t);

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge };
ENG_ENUM_TABLE(ParticleSimulationSpace, Local, World)
ENG_ENUM_TABLE(ParticleStopAction, None, Disable, Destroy, Callback)
ENG_ENUM_TABLE(ParticleShapeType, Sphere, Hemisphere, Cone, Box, Circle, Edge)

struct ParticleBurst {
  float time = 0.f;
  int minCount = 10;
  int maxCount = 10;
  int cycles = 1;
  float repeatInterval = 0.01f;
  static void Fields(FieldTable<ParticleBurst>& t);
};

struct Particle {
  Vector3 position{0.f};
  Vector3 velocity{0.f};
  float startLifetime = 1.f;
  float remainingLifetime = 1.f;
  float startSize = 1.f;
  float size = 1.f;
  Color startColor = Color::white();
  Color color = Color::white();
  float rotation = 0.f;
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.f;
    bool loop = true;
    float startDelay = 0.f;
    MinMaxFloat startLifetime{5.f};
    float startLifetimeMultiplier = 1.f;
    MinMaxFloat startSpeed{5.f};
    MinMaxFloat startSize{1.f};
    Color startColor = Color::white();
    float gravityModifier = 0.f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;
    static void Fields(FieldTable<MainModule>& t);
  } main;
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    static void Fields(FieldTable<EmissionModule>& t);
  } emission;
  struct ShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f;  // cone half-angle, degrees
    Vector3 scale{1.f};   // box size
    static void Fields(FieldTable<ShapeModule>& t);
  } shape;
  struct ColorOverLifetimeModule {
    bool enabled = false;
    std::vector<GradientKey> color{{0.f, Color::white()}, {1.f, Color::white()}};
    static void Fields(FieldTable<ColorOverLifetimeModule>& t);
  } colorOverLifetime;
  struct SizeOverLifetimeModule {
    bool enabled = false;
    std::vector<CurveKey> size{{0.f, 1.f}, {1.f, 1.f}};
    static void Fields(FieldTable<SizeOverLifetimeModule>& t);
  } sizeOverLifetime;

  // Seeds this system's own generator (0: drawn from the engine's shared generator).
  std::uint32_t randomSeed = 0;

  // The settings above, so effects can be authored in templates ("main": {"loop": false}, ...)
  // and keep them when cloned.
  static void Fields(FieldTable<ParticleSystem>& t);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Advances by `seconds` at once (tests and warm-up).
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Raised once each time the system comes to a stop (all particles gone, nothing to emit),
  // whatever the stop action; the Callback action exists for code that wants only this.
  Event<ParticleSystem*> stopped;

 private:
  enum class State { Stopped, Playing, Paused };
  void Step(float dt);
  // Fires the bursts due in [from, to) of the current loop.
  void FireBursts(float from, float to);
  void EmitOne();
  void FinishIfDone();
  template <typename F>
  void ForChildren(F&& f);
  std::mt19937& rng();

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  float emitAccumulator_ = 0.f;
  std::vector<int> burstCyclesDone_;
  std::mt19937 rng_;
  bool seeded_ = false;
};

// Draws a particle system's particles as camera-facing quads with its materials.
class ParticleSystemRenderer : public Renderer {
 public:
  Bounds bounds() const override;
  const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& model) const override;
};

// Ends an effect object: when every particle system on it (children included) has stopped,
// or after `fallbackLifetime` seconds when it has none, it runs its action (destroy by default).
class EffectLifetime : public Component {
 public:
  float fallbackLifetime = 2.f;
  ParticleStopAction action = ParticleStopAction::Destroy;
  bool useUnscaledTime = false;
  Event<EffectLifetime*> finished;

  void OnEnable() override;
  void Update() override;
  bool done() const { return done_; }

 private:
  void Finish();
  float elapsed_ = 0.f;
  bool done_ = false;
};

}  // namespace eng
