/*
 * Moves the pieces of a broken pillar by script instead of physics. StartFall prepares the motion
 * and starts a tween whose value is ignored; it only calls Step with the frame time until Step
 * returns false. A brick passes through falling, bouncing and flying, one phase per step, along
 * paths computed from start and end points, and Arrive then runs the handlers and hides it. A
 * chain piece integrates a velocity instead and hides itself after settling. Both take their
 * numbers from S(), which falls back to the defaults.
 */
#include "gameplay/items/BrickFallMotion.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"

namespace {
constexpr float kGravity = 9.8f;
constexpr float kPi = 3.14159265358979f;
// The longest time a motion is driven; normally Step ends it much sooner.
constexpr float kDriverSeconds = 60.f;

template <typename T>
std::shared_ptr<T> LoadSettings(const std::string& id, const eng::Component& owner) {
  // Naming no asset is a normal case, so it gives the defaults without a warning.
  if (id.empty()) return nullptr;
  try {
    return eng::World::Current().Service<ConfigService>().Content().Load<T>(id);
  } catch (const std::exception& e) {
    // The defaults still give a sound motion.
    eng::Log::Warning("'{}': no fall settings '{}': {}", owner.gameObject()->name(), id, e.what());
    return nullptr;
  }
}

// The vector's direction is the axis and its length the speed: 180 degrees per second over 0.02 s
// turns 3.6 degrees. In its own space the object turns about its own axes, otherwise about the
// world's.
void Turn(eng::Transform* t, const eng::Vector3& degreesPerSecond, float dt, bool ownSpace) {
  const float len = glm::length(degreesPerSecond);
  if (len < 1e-6f || dt == 0.f) return;
  const eng::Quaternion q = glm::angleAxis(glm::radians(len * dt), degreesPerSecond / len);
  t->SetRotation(ownSpace ? t->rotation() * q : q * t->rotation());
}

const BrickFallSettings& DefaultBrickSettings() {
  static const BrickFallSettings s;
  return s;
}
const ChainFallSettings& DefaultChainSettings() {
  static const ChainFallSettings s;
  return s;
}
}  // namespace

void BrickFallSettings::Recompute() {
  capacityData.Value = capacityPerBrick;
  // With the defaults this is 0.6 + 0.6 + 0.55, about 1.75 s. The start height and the random
  // flight offset do not enter into it.
  totalMotionDuration = flyDuration + bounceOnGroundDuration + std::sqrt(2.f * fallArcHeight / kGravity);
}

void BrickFallSettings::Fields(eng::FieldTable<BrickFallSettings>& t) {
  ENG_FIELD_LIST(t, bounceOnGroundDuration, bounceCount, bounceHeight, bounceDamping, horizontalDistance, fallArcHeight,
                 groundY, launchDistanceMultiplier, maxPillarHeight, minDistanceRatio, maxDistanceRatio,
                 bounceOutwardRatio, tiltSpeedRange, spinSpeedRange, randomizeTiltDirection, flyDuration, flyArcHeight,
                 flyScaleDownDuration, flyDurationOffset, capacityPerBrick, capacityData);
}

// ---- brick

void BrickFallMotion::Awake() {
  // Settings assigned beforehand take precedence over the asset.
  if (!settings) settings = LoadSettings<BrickFallSettings>(settingsId, *this);
  eng::Transform* t = transform();
  initialParent_ = eng::Ref<eng::Transform>(t->parent());
  initialLocalPosition_ = t->localPosition();
  initialLocalRotation_ = t->localRotation();
  initialLocalScale_ = t->localScale();
}

const BrickFallSettings& BrickFallMotion::S() const { return settings ? *settings : DefaultBrickSettings(); }

void BrickFallMotion::OnDisable() {
  // Only a fall cut short is undone here; Arrive does its own reset.
  if (active_) {
    ResetMotion();
    ResetBrick();
  }
  CancelFallRoutine();
}

// Leaves the computed path points alone, which lets StartFall call it after working them out.
void BrickFallMotion::ResetMotion() {
  active_ = falling_ = bouncing_ = flying_ = false;
  fallTimer_ = bounceTimer_ = flightTimer_ = total_ = 0.f;
  angularVelocity_ = {};
  TotalMotionTime = 0.f;
}

void BrickFallMotion::ResetBrick() {
  eng::Transform* t = transform();
  // The parent comes first because the pose restored below is relative to it.
  t->SetParent(initialParent_.Get(), false);
  t->SetLocalScale(initialLocalScale_);
  t->SetLocalPosition(initialLocalPosition_);
  t->SetLocalRotation(initialLocalRotation_);
}

void BrickFallMotion::StartFall(eng::Vector3 outwardDirection) {
  if (active_) return;
  CancelFallRoutine();
  const BrickFallSettings& s = S();
  eng::Vector3 d{outwardDirection.x, 0.f, outwardDirection.z};
  // A direction with almost no horizontal part falls back to +z, since it cannot be normalised.
  d = glm::length(d) < 1e-4f ? eng::Vector3(0.f, 0.f, 1.f) : glm::normalize(d);

  eng::Transform* t = transform();
  t->SetParent(nullptr, true);
  start_ = t->position();
  // Higher bricks land farther out. With the defaults, a brick 5 above the ground gives k = 0.5
  // and a distance of 3 * (0.3 + 0.7 * 0.5) = 1.95; the bounces carry it a quarter of that
  // further.
  const float h = std::max(start_.y - s.groundY, 0.1f);
  const float k = s.maxPillarHeight > 0.f ? std::clamp(h / s.maxPillarHeight, 0.f, 1.f) : 1.f;
  const float distance = s.horizontalDistance * (s.minDistanceRatio + (s.maxDistanceRatio - s.minDistanceRatio) * k);
  landing_ = start_ + d * s.launchDistanceMultiplier * distance;
  landing_.y = s.groundY;
  bounceEnd_ = landing_ + d * s.launchDistanceMultiplier * distance * s.bounceOutwardRatio;
  bounceEnd_.y = s.groundY;
  // The time for a free fall from the top of the arc, shortened by a fifth: from a height of 5
  // with the defaults, about 0.92 s.
  fallDuration_ = std::sqrt((h + s.fallArcHeight) * 2.f / kGravity) * 0.8f;

  // Clears the flags, timers and turn, so these must be set after it.
  ResetMotion();
  active_ = falling_ = true;
  t->SetLocalScale(initialLocalScale_);

  const eng::Vector3 up{0.f, 1.f, 0.f};
  // This axis lies flat and across the throw, so the tumble tips the brick end over end along its
  // path, while the spin turns it about the vertical.
  eng::Vector3 axis = glm::cross(d, up);
  axis = glm::dot(axis, axis) < 1e-4f ? eng::Vector3(1.f, 0.f, 0.f) : glm::normalize(axis);
  float tumble = eng::Random::Range(s.tiltSpeedRange.x, s.tiltSpeedRange.y);
  if (s.randomizeTiltDirection && eng::Random::value() > 0.5f) tumble = -tumble;
  const float spin = eng::Random::Range(s.spinSpeedRange.x, s.spinSpeedRange.y);
  angularVelocity_ = tumble * axis + spin * up;

  driver_ = eng::Tween::FromTo<float>(this, 0.f, kDriverSeconds, kDriverSeconds, [this](float) {
    if (!Step(eng::Time::deltaTime())) CancelFallRoutine();
  });
}

bool BrickFallMotion::Step(float dt) {
  if (!active_) return false;
  const BrickFallSettings& s = S();
  eng::Transform* t = transform();
  total_ += dt;
  if (flying_) {
    flightTimer_ += dt;
    // BeginFlight keeps flightTime_ at 0.1 or more, so this division is valid.
    const float p = std::clamp(flightTimer_ / flightTime_, 0.f, 1.f);
    t->SetPosition(flightStart_ + (target_ - flightStart_) * p + eng::Vector3(0.f, std::sin(p * kPi) * s.flyArcHeight, 0.f));
    // Shrinking has its own clock. With the default 0.8 s, a flight of 0.6 s arrives with the
    // brick still at a quarter of its size.
    const float shrink = s.flyScaleDownDuration > 0.f ? std::clamp(flightTimer_ / s.flyScaleDownDuration, 0.f, 1.f) : 1.f;
    t->SetLocalScale(initialLocalScale_ * (1.f - shrink));
    if (p >= 1.f) {
      Arrive();
      return false;
    }
    return true;
  }
  if (bouncing_) {
    bounceTimer_ += dt;
    const float u = s.bounceOnGroundDuration > 0.f ? std::clamp(bounceTimer_ / s.bounceOnGroundDuration, 0.f, 1.f) : 1.f;
    // The whole part of g is the current hop and the rest its progress. With two bounces, u = 0.75
    // gives g = 1.5: the second hop at its peak, 0.5 * 0.5 = 0.25 high. At u = 1 no hop is left
    // and the height is 0.
    const float g = u * static_cast<float>(s.bounceCount);
    const int i = static_cast<int>(std::floor(g));
    const float height =
        i < s.bounceCount ? s.bounceHeight * std::pow(s.bounceDamping, static_cast<float>(i)) * std::sin((g - i) * kPi) : 0.f;
    eng::Vector3 p = landing_ + (bounceEnd_ - landing_) * u;
    p.y = s.groundY + height;
    t->SetPosition(p);
    Turn(t, angularVelocity_ * 0.5f, dt, true);
    if (u >= 1.f) BeginFlight();
    return true;
  }
  if (falling_) {
    fallTimer_ += dt;
    const float p = fallDuration_ > 0.f ? std::clamp(fallTimer_ / fallDuration_, 0.f, 1.f) : 1.f;
    eng::Vector3 pos = start_ + (landing_ - start_) * p;
    // A straight descent plus half a sine wave, which is zero at both ends, so the brick starts
    // and lands exactly on its points.
    pos.y = start_.y + (s.groundY - start_.y) * p + std::sin(p * kPi) * s.fallArcHeight;
    t->SetPosition(pos);
    // The last 30 percent of the fall passes without turning.
    if (p < 0.7f) Turn(t, angularVelocity_, dt, false);
    if (p >= 1.f) {
      falling_ = false;
      bouncing_ = true;
      bounceTimer_ = 0.f;
      pos.y = s.groundY;
      t->SetPosition(pos);
      // With the halving in the bounce phase, the brick turns at 15 percent of its falling speed
      // from here on.
      angularVelocity_ *= 0.3f;
    }
    return true;
  }
  return true;
}

void BrickFallMotion::BeginFlight() {
  const BrickFallSettings& s = S();
  bouncing_ = false;
  flying_ = true;
  flightTimer_ = 0.f;
  flightStart_ = transform()->position();
  // The random offset keeps bricks of one pillar from arriving together: with the defaults,
  // flights last 0.5 to 0.7 s.
  flightTime_ = std::max(s.flyDuration + eng::Random::Range(-s.flyDurationOffset, s.flyDurationOffset), 0.1f);
  CameraManager* cameras = CameraManager::Instance();
  CameraFollow* follow = cameras ? cameras->cameraFollow.Get() : nullptr;
  // Read once, so the brick does not follow a bar that moves during the flight. Without a camera
  // it rises two units straight up.
  target_ = follow ? follow->GetCapacityBarWorldPosition() : flightStart_ + eng::Vector3(0.f, 2.f, 0.f);
  angularVelocity_ = {};
}

void BrickFallMotion::Arrive() {
  // Saved first because ResetMotion zeroes it; the total is published before the handlers run, so
  // they can read it.
  const float total = total_;
  ResetMotion();
  TotalMotionTime = total;
  // Handlers of this fall only: the list is emptied before they run, so a handler that
  // starts the next fall and listens again is kept for that one.
  auto handlers = std::move(OnReachedCapacityBar);
  OnReachedCapacityBar.clear();
  for (auto& h : handlers)
    if (h) h();
  // Checked after the handlers, since one of them may have removed the object.
  if (gameObject() != nullptr) {
    ResetBrick();
    gameObject()->SetActive(false);
  }
}

// ---- chain

void ChainMotion::Awake() {
  if (!settings) settings = LoadSettings<ChainFallSettings>(settingsId, *this);
  initialScale_ = transform()->localScale();
}

const ChainFallSettings& ChainMotion::S() const { return settings ? *settings : DefaultChainSettings(); }

void ChainMotion::StartFall(eng::Vector3 direction) {
  if (active_) return;
  CancelFallRoutine();
  const ChainFallSettings& s = S();
  float upward = s.launchUpward;
  // The speed needed to reach the arc height, used if it exceeds launchUpward. With the defaults
  // it is sqrt(2 * 13 * 1.5), about 6.2, against 0.75.
  if (s.upwardArcHeight > 0.f) upward = std::max(s.launchUpward, std::sqrt(2.f * s.gravity * s.upwardArcHeight));
  // Without a direction the piece goes straight up and comes down in place.
  const eng::Vector3 d = glm::length(direction) < 1e-5f ? eng::Vector3(0.f) : glm::normalize(direction);
  velocity_ = d * s.launchDistanceMultiplier * s.launchSpeed + eng::Vector3(0.f, upward, 0.f);
  bouncesLeft_ = 1;
  settleTimer_ = s.settleDelay;
  active_ = true;
  transform()->SetLocalScale(initialScale_);
  driver_ = eng::Tween::FromTo<float>(this, 0.f, kDriverSeconds, kDriverSeconds, [this](float) {
    if (!Step(eng::Time::deltaTime())) CancelFallRoutine();
  });
}

bool ChainMotion::Step(float dt) {
  if (!active_) return false;
  const ChainFallSettings& s = S();
  eng::Transform* t = transform();
  // Taken before the velocity can be zeroed below, so the step that ends the bounce still moves
  // sideways.
  const eng::Vector3 horizontal{velocity_.x, 0.f, velocity_.z};
  eng::Vector3 p = t->position();
  velocity_.y -= s.gravity * dt;
  float y = p.y + velocity_.y * dt;
  bool ended = false;
  if (y <= s.groundY) {
    // The first contact turns the fall into a weaker rise: with a damping of 0.5, falling at 6
    // becomes rising at 3.
    if (velocity_.y < 0.f && bouncesLeft_ > 0) {
      --bouncesLeft_;
      velocity_.y = -velocity_.y * s.bounceDamping;
    } else if (bouncesLeft_ == 0) {
      // Gravity pulls the zeroed velocity down again in each step, so a resting piece keeps coming
      // back here until settleDelay has run out.
      settleTimer_ -= dt;
      velocity_ = {};
      if (settleTimer_ <= 0.f) ended = true;
    }
    y = s.groundY;
  }
  p += horizontal * dt;
  p.y = y;
  t->SetPosition(p);
  if (ended) {
    // Cleared before the object is hidden, so the piece accepts a new StartFall when it is used
    // again.
    active_ = false;
    gameObject()->SetActive(false);
    return false;
  }
  return true;
}
