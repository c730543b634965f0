#pragma once
// The scripted flight of one brick of a broken pillar: thrown outward on an arc, two damped
// bounces on the road, then up to the HUD's capacity bar where it counts. A chain piece falls
// more simply: a ballistic throw, one bounce, a short settle, gone.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "gameplay/items/StatModifierCapacityData.h"

struct BrickFallSettings {
  static constexpr const char* AssetType = "BrickFallSettings";
  float bounceOnGroundDuration = 0.6f;
  int bounceCount = 2;
  float bounceHeight = 0.5f;
  float bounceDamping = 0.5f;
  float horizontalDistance = 3.f;
  float fallArcHeight = 1.5f;
  float groundY = 0.f;
  float launchDistanceMultiplier = 1.f;
  float maxPillarHeight = 10.f;
  float minDistanceRatio = 0.3f;
  float maxDistanceRatio = 1.f;
  float bounceOutwardRatio = 0.25f;
  eng::Vector2 tiltSpeedRange{120.f, 220.f};
  eng::Vector2 spinSpeedRange{60.f, 140.f};
  bool randomizeTiltDirection = true;
  float flyDuration = 0.6f;
  float flyArcHeight = 2.f;
  float flyScaleDownDuration = 0.8f;
  float flyDurationOffset = 0.1f;
  int capacityPerBrick = 1;
  StatModifierCapacityData capacityData;
  float totalMotionDuration = 0.f;

  BrickFallSettings() { Recompute(); }
  // The derived fields follow every edit (and every load).
  void Recompute();
  void OnLoaded(const ConfigCheck&) { Recompute(); }
  static void Fields(eng::FieldTable<BrickFallSettings>& t);
};

struct ChainFallSettings {
  static constexpr const char* AssetType = "ChainFallSettings";
  float launchSpeed = 3.f;
  float launchUpward = 0.75f;
  float gravity = 13.f;
  float bounceDamping = 0.5f;
  float settleDelay = 0.15f;
  float groundY = 0.f;
  float upwardArcHeight = 1.5f;
  float launchDistanceMultiplier = 1.f;
  static void Fields(eng::FieldTable<ChainFallSettings>& t) {
    ENG_FIELD_LIST(t, launchSpeed, launchUpward, gravity, bounceDamping, settleDelay, groundY, upwardArcHeight,
                   launchDistanceMultiplier);
  }
};

class BrickFallMotion : public eng::Component {
 public:
  std::string settingsId;  // configuration asset; empty: the defaults
  std::shared_ptr<BrickFallSettings> settings;
  float TotalMotionTime = 0.f;
  // Raised once per fall, on arrival; its handlers are dropped then.
  std::vector<std::function<void()>> OnReachedCapacityBar;

  static void Fields(eng::FieldTable<BrickFallMotion>& t) { ENG_FIELD_LIST(t, settingsId); }

  void Awake() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  void StartFall(eng::Vector3 outwardDirection);
  bool IsActivated() const { return active_; }
  void ResetMotion();
  void ResetBrick();
  void CancelFallRoutine() { driver_.Kill(); }
  // One step of the motion; false once it has ended (the driver tween calls it every frame).
  bool Step(float dt);

  // Where the current fall lands and its bounce ends, for tools and tests.
  eng::Vector3 LandingPoint() const { return landing_; }
  eng::Vector3 BounceEndPoint() const { return bounceEnd_; }
  float FallDuration() const { return fallDuration_; }
  float FlightTime() const { return flightTime_; }

 private:
  const BrickFallSettings& S() const;
  void BeginFlight();
  void Arrive();

  bool active_ = false, falling_ = false, bouncing_ = false, flying_ = false;
  float fallTimer_ = 0.f, bounceTimer_ = 0.f, flightTimer_ = 0.f, total_ = 0.f;
  float fallDuration_ = 0.f, flightTime_ = 0.f;
  eng::Vector3 start_{}, landing_{}, bounceEnd_{}, flightStart_{}, target_{};
  eng::Vector3 angularVelocity_{};  // degrees per second about its direction
  eng::Ref<eng::Transform> initialParent_;
  eng::Vector3 initialLocalPosition_{}, initialLocalScale_{1.f, 1.f, 1.f};
  eng::Quaternion initialLocalRotation_{1.f, 0.f, 0.f, 0.f};
  eng::Tween driver_;
};

class ChainMotion : public eng::Component {
 public:
  std::string settingsId;
  std::shared_ptr<ChainFallSettings> settings;
  eng::Vector3 customDirection{0.f, 0.f, 1.f};
  bool useCustomDirection = false;
  float gizmoLength = 2.f;

  static void Fields(eng::FieldTable<ChainMotion>& t) {
    ENG_FIELD_LIST(t, settingsId, customDirection, useCustomDirection, gizmoLength);
  }

  void Awake() override;
  void OnDisable() override { CancelFallRoutine(); }
  bool WantsUpdate() const override { return false; }

  void StartFall(eng::Vector3 direction);
  void CancelFallRoutine() { driver_.Kill(); }
  bool IsActive() const { return active_; }
  bool Step(float dt);
  eng::Vector3 Velocity() const { return velocity_; }

 private:
  const ChainFallSettings& S() const;
  eng::Vector3 velocity_{};
  int bouncesLeft_ = 0;
  float settleTimer_ = 0.f;
  bool active_ = false;
  eng::Vector3 initialScale_{1.f, 1.f, 1.f};
  eng::Tween driver_;
};
