/*
 * Simulates particles and turns them into camera-facing quads. Update() passes the frame time to
 * Step(), which ages and moves the live particles, emits new ones by rate and by burst through
 * EmitOne(), and ends in FinishIfDone(). Ending has two stages: emitting_ goes false first, and
 * the state becomes Stopped once no particles are left, which raises the event and runs the stop
 * action. The renderer rebuilds its quads from particles() for the camera it is given, and
 * EffectLifetime polls the systems to end the whole object.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;

float Uniform(std::mt19937& rng, float lo, float hi) {
  // Equal bounds return without a draw, so a constant setting does not advance the generator.
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng);
}
}  // namespace

float MinMaxFloat::Pick(std::mt19937& rng) const { return Uniform(rng, std::min(min, max), std::max(min, max)); }

// Keys must be in ascending time order. Two keys at one time make a hard step: with keys at 0,
// 0.5, 0.5 and 1, t = 0.5 gives the second key's colour, and a slightly larger t starts from the
// third's.
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t) {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
      return Color::LerpUnclamped(keys[i - 1].color, keys[i].color, f);
    }
  }
  return keys.back().color;
}

// Searches as EvaluateGradient does. Keys (0, 1) and (1, 0) give 0.75 at t = 0.25. No keys give 1,
// which leaves the size unchanged.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
  if (keys.empty()) return 1.f;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  }
  return keys.back().value;
}

std::mt19937& ParticleSystem::rng() {
  // Seeding happens at the first draw, so randomSeed has to be set before it; later changes have
  // no effect.
  if (!seeded_) {
    rng_.seed(randomSeed ? randomSeed : Random::NextUInt());
    seeded_ = true;
  }
  return rng_;
}

template <typename F>
void ParticleSystem::ForChildren(F&& f) {
  auto* go = gameObject();
  if (!go) return;
  for (auto* ps : go->GetComponentsInChildren<ParticleSystem>(true))
    if (ps != this) f(*ps);
}

void ParticleSystem::Awake() {
  if (main.playOnAwake) {
    // Children with their own playOnAwake start themselves; a parent only starts itself here.
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  // A disabled effect neither simulates nor reports; it starts over when played again.
}

void ParticleSystem::Play(bool withChildren) {
  if (state_ != State::Paused) {
    // Only a stopped system starts over. A paused one keeps its clock, and one whose last
    // particles are still alive just has emission switched on again.
    if (state_ == State::Stopped) {
      time_ = 0.f;
      emitAccumulator_ = 0.f;
      delayLeft_ = main.startDelay;
      burstCyclesDone_.assign(emission.bursts.size(), 0);
    }
  }
  state_ = State::Playing;
  emitting_ = true;
  if (withChildren) ForChildren([](ParticleSystem& c) { c.Play(false); });
}

void ParticleSystem::Pause(bool withChildren) {
  if (state_ == State::Playing) state_ = State::Paused;
  if (withChildren) ForChildren([](ParticleSystem& c) { c.Pause(false); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  // Children go first, because FinishIfDone() below may disable or destroy this object.
  if (withChildren) ForChildren([behavior](ParticleSystem& c) { c.Stop(false, behavior); });
  if (state_ == State::Stopped) {
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    return;
  }
  emitting_ = false;
  // Update() skips paused systems, so without this the remaining particles would never age and the
  // system would never finish.
  if (state_ == State::Paused) state_ = State::Playing;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  FinishIfDone();
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ForChildren([](ParticleSystem& c) { c.Clear(false); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  // Emitting by hand on a stopped system lets those particles live out their lives.
  if (state_ == State::Stopped && !particles_.empty()) {
    state_ = State::Playing;
    emitting_ = false;
  }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  if (restart) {
    particles_.clear();
    // Setting the state directly raises no stopped event, and makes Play() reset the clock and
    // bursts.
    state_ = State::Stopped;
    Play(false);
  }
  const float step = 1.f / 60.f;
  float left = seconds;
  // Time is cut into frame-sized steps: 0.04 s runs as two of 1/60 and one of about 0.0067. The
  // 1e-6 limit drops what rounding leaves over.
  while (left > 1e-6f) {
    float dt = std::min(step, left);
    Step(dt);
    left -= dt;
  }
  if (withChildren) ForChildren([&](ParticleSystem& c) { c.Simulate(seconds, false, restart); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // A paused system counts as alive.
  if (state_ != State::Stopped) return true;
  if (!withChildren || !gameObject()) return false;
  for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (ps != this && ps->state_ != State::Stopped) return true;
  return false;
}

void ParticleSystem::Update() {
  if (state_ != State::Playing) return;
  Step(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  auto& r = rng();
  Particle p;
  Vector3 dir = Vec3::up;
  Vector3 pos(0.f);
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleShapeType::Sphere:
      case ParticleShapeType::Hemisphere: {
        float z = Uniform(r, -1.f, 1.f), a = Uniform(r, 0.f, 2.f * kPi);
        float s = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = Vector3(s * std::cos(a), s * std::sin(a), z);
        if (shape.shapeType == ParticleShapeType::Hemisphere) dir.z = std::abs(dir.z);
        // The cube root spreads positions evenly through the volume: a draw of 0.125 lands at half
        // the radius, and the ball inside that holds an eighth of the volume.
        pos = dir * (shape.radius * std::cbrt(Uniform(r, 0.f, 1.f)));
        break;
      }
      case ParticleShapeType::Cone: {
        // Emits along the local +z from a disc, spread by the half-angle.
        float a = Uniform(r, 0.f, 2.f * kPi), rr = shape.radius * std::sqrt(Uniform(r, 0.f, 1.f));
        pos = Vector3(std::cos(a) * rr, std::sin(a) * rr, 0.f);
        // Particles at the centre go straight and those at the rim lean by the full angle. Halfway
        // out at 45 degrees, spread is 0.5, a lean of about 27 degrees. With radius 0 all of them
        // lean fully.
        float spread = std::tan(shape.angle * kPi / 180.f) * (shape.radius > 0.f ? rr / shape.radius : 1.f);
        dir = glm::normalize(Vector3(std::cos(a) * spread, std::sin(a) * spread, 1.f));
        break;
      }
      case ParticleShapeType::Box:
        pos = Vector3(Uniform(r, -0.5f, 0.5f) * shape.scale.x, Uniform(r, -0.5f, 0.5f) * shape.scale.y,
                      Uniform(r, -0.5f, 0.5f) * shape.scale.z);
        dir = Vec3::forward;
        break;
      case ParticleShapeType::Circle: {
        float a = Uniform(r, 0.f, 2.f * kPi), rr = shape.radius * std::sqrt(Uniform(r, 0.f, 1.f));
        dir = Vector3(std::cos(a), std::sin(a), 0.f);
        pos = dir * rr;
        break;
      }
      case ParticleShapeType::Edge:
        pos = Vector3(Uniform(r, -shape.radius, shape.radius), 0.f, 0.f);
        dir = Vec3::up;
        break;
    }
  }
  // World particles are placed once, at birth, and stay behind when the emitter moves; local ones
  // are transformed when drawn. The direction is only rotated, so the object's scale does not
  // change the speed.
  if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
    pos = transform()->TransformPoint(pos);
    dir = transform()->rotation() * dir;
  }
  p.position = pos;
  p.velocity = dir * main.startSpeed.Pick(r);
  // The floor keeps Step() from dividing by a zero lifetime.
  p.startLifetime = std::max(1e-4f, main.startLifetime.Pick(r) * main.startLifetimeMultiplier);
  p.remainingLifetime = p.startLifetime;
  p.startSize = p.size = main.startSize.Pick(r);
  p.startColor = p.color = main.startColor;
  particles_.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
  if (!emission.enabled) return;
  // Bursts may be set up after the system started (play on awake runs inside AddComponent).
  if (burstCyclesDone_.size() != emission.bursts.size()) burstCyclesDone_.resize(emission.bursts.size(), 0);
  for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
    const auto& burst = emission.bursts[b];
    int& done = burstCyclesDone_[b];
    while (done < std::max(1, burst.cycles)) {
      // Time 1 with 3 cycles at an interval of 0.5 is due at 1, 1.5 and 2. `to` is excluded, so a
      // cycle on the border of two steps fires once, in the later one.
      const float at = burst.time + static_cast<float>(done) * burst.repeatInterval;
      if (at >= to) break;
      ++done;
      // The cycle is already counted, so one due before this window, as with a burst added late,
      // is dropped and not fired afterwards.
      if (at < from) continue;
      const int lo = std::min(burst.minCount, burst.maxCount), hi = std::max(burst.minCount, burst.maxCount);
      const int count = lo == hi ? lo : std::uniform_int_distribution<int>(lo, hi)(rng());
      for (int i = 0; i < count; ++i) EmitOne();
    }
  }
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0.f) return;
  // Age and move what is alive, closing the gaps of the dead in the same pass (order kept).
  const Vector3 gravity(0.f, -kGravity * main.gravityModifier, 0.f);
  std::size_t alive = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0.f) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // Age runs from 0 at birth to 1 at death: 4 s left of 5 gives 0.2.
    float age = 1.f - std::clamp(p.remainingLifetime / p.startLifetime, 0.f, 1.f);
    p.color = colorOverLifetime.enabled ? p.startColor * EvaluateGradient(colorOverLifetime.color, age) : p.startColor;
    p.size = sizeOverLifetime.enabled ? p.startSize * EvaluateCurve(sizeOverLifetime.size, age) : p.startSize;
    if (alive != i) particles_[alive] = p;
    ++alive;
  }
  particles_.resize(alive);

  if (emitting_) {
    float run = dt;
    // A delay ending inside the step leaves the rest for emission: a delay of 0.01 and a dt of
    // 0.016 give run = 0.006.
    if (delayLeft_ > 0.f) {
      float used = std::min(delayLeft_, run);
      delayLeft_ -= used;
      run -= used;
    }
    if (run > 0.f) {
      const float duration = std::max(1e-4f, main.duration);
      const float before = time_;
      float after = time_ + run;
      if (!main.loop) after = std::min(after, duration);
      if (emission.enabled) {
        // The fraction carries over to the next step. Rate 10 at 60 steps a second adds about
        // 0.167 each time, so roughly every sixth step emits one.
        emitAccumulator_ += emission.rateOverTime * (after - before);
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
      }
      if (main.loop && after >= duration) {
        // The loop ends inside this step: its last bursts, then the next loop's first ones.
        FireBursts(before, duration);
        // With duration 5, time 4.9 and run 0.2, bursts fire over [4.9, 5), then over [0, 0.1),
        // and time_ becomes 0.1. Without clearing the counts, finished bursts would stay silent in
        // the new loop.
        std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
        time_ = std::fmod(after - duration, duration);
        FireBursts(0.f, time_);
      } else {
        FireBursts(before, after);
        time_ = after;
        if (!main.loop && time_ >= duration) emitting_ = false;
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
  if (emitting_ || !particles_.empty() || state_ == State::Stopped) return;
  // The state changes before the event, so handlers see a stopped system and may call Play(). The
  // stop action still runs after them.
  state_ = State::Stopped;
  stopped.Invoke(this);
  switch (main.stopAction) {
    case ParticleStopAction::Disable:
      if (gameObject()) gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      if (gameObject()) Object::Destroy(gameObject());
      break;
    case ParticleStopAction::None:
    case ParticleStopAction::Callback:
      break;
  }
}

namespace {
void BuildBillboards(const ParticleSystem& ps, const Camera& cam, Mesh& out) {
  out.vertices.clear();
  out.uv.clear();
  out.colors.clear();
  out.normals.clear();
  out.triangles.clear();
  const bool world = ps.main.simulationSpace == ParticleSimulationSpace::World;
  const Transform* t = ps.transform();
  Vector3 right = cam.transform()->right(), up = cam.transform()->up();
  for (const auto& p : ps.particles()) {
    Vector3 c = world || !t ? p.position : t->TransformPoint(p.position);
    Vector3 rx = right * (p.size * 0.5f), uy = up * (p.size * 0.5f);
    // Corners go bottom left, top left, top right, bottom right as the camera sees them, which is
    // clockwise, and base shifts the indices past earlier particles.
    int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), {c - rx - uy, c - rx + uy, c + rx + uy, c + rx - uy});
    out.uv.insert(out.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    out.colors.insert(out.colors.end(), {p.color, p.color, p.color, p.color});
    out.triangles.insert(out.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  out.RecalculateBounds();
  out.MarkModified();
}
}  // namespace

const Mesh* ParticleSystemRenderer::MeshForCamera(const Camera& camera, Matrix4x4& model) const {
  auto* ps = GetComponent<ParticleSystem>();
  if (!ps) return nullptr;
  BuildBillboards(*ps, camera, scratch());
  // The vertices are already in world space, so the object's transform must not be applied again.
  model = Matrix4x4(1.f);
  return &scratch();
}

Bounds ParticleSystemRenderer::bounds() const {
  auto* ps = GetComponent<ParticleSystem>();
  Vector3 origin = transform() ? transform()->position() : Vector3(0.f);
  if (!ps || ps->particles().empty()) return Bounds(origin, Vector3(0.f));
  bool world = ps->main.simulationSpace == ParticleSimulationSpace::World;
  Bounds b;
  // The first particle's box replaces the default one, which would otherwise stretch the result to
  // the world origin.
  bool first = true;
  for (const auto& p : ps->particles()) {
    Vector3 at = world || !transform() ? p.position : transform()->TransformPoint(p.position);
    Bounds one(at, Vector3(p.size));
    if (first) {
      b = one;
      first = false;
    } else {
      b.Encapsulate(one);
    }
  }
  return b;
}

// Enabling again begins a new run, so an object ended by the Disable action can be used again.
void EffectLifetime::OnEnable() {
  elapsed_ = 0.f;
  done_ = false;
}

void EffectLifetime::Update() {
  if (done_) return;
  elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  auto systems = gameObject()->GetComponentsInChildren<ParticleSystem>(false);
  if (systems.empty()) {
    if (elapsed_ >= fallbackLifetime) Finish();
    return;
  }
  // One system still playing or paused keeps the object going, while one that was never played
  // counts as stopped.
  for (auto* ps : systems)
    if (!ps->isStopped()) return;
  Finish();
}

void EffectLifetime::Finish() {
  // Set before the event and the action, so Update() does nothing more until OnEnable() resets it.
  done_ = true;
  finished.Invoke(this);
  switch (action) {
    case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleStopAction::Destroy: Object::Destroy(gameObject()); break;
    case ParticleStopAction::None:
    case ParticleStopAction::Callback: break;
  }
}

}  // namespace eng
