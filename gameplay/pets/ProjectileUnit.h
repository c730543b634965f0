#pragma once
// A pooled shot that flies straight from a start to an end point and strikes the nearest
// target its path crosses (pets' shots and the hero skill that fans out projectiles). Its
// sweep runs in the ground plane, so the shot's height never makes it miss.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"

class AttackComponent;
class IHitable;

class ProjectileUnit : public PoolEntity {
 public:
  // How far the first step's sweep starts behind the muzzle, so a target right there is caught.
  static constexpr float kFirstStepPullBack = 2.5f;
  // Half-height of the swept cylinder.
  static constexpr float kSweepHalfHeight = 5.f;

  // Show the hit effect also when the shot ends without a hit.
  bool isHitEffectWhenReached = true;
  // The hit effect stands this far back along the flight.
  float hitOffset = 0.f;
  bool UseFirePointRotation = false;
  // Euler degrees for the hit effect when not zero.
  eng::Vector3 rotationOffset{0.f, 0.f, 0.f};
  eng::Ref<eng::GameObject> hit;
  eng::Ref<eng::GameObject> flash;
  // Damage, size and mask of the shot; the attacker its targets are told of.
  eng::Ref<::AttackComponent> AttackComponent;
  // Seconds a hit or flash effect lives when it carries no particle system to time it.
  float effectFallbackLifetime = 2.f;

  float speed = 0.f;
  eng::Vector3 direction{0.f, 0.f, 1.f};
  float flightDistance = 0.f;
  float travelled = 0.f;
  bool isFlying = false;
  InterfaceRef<IHitable> ignoredTarget;
  // Told of every hit with the target and the shot's position; the caller sets it after firing.
  std::function<void(IHitable*, eng::Vector3)> OnHitCustomCallback;

  static void Fields(eng::FieldTable<ProjectileUnit>& t);

  void Update() override;

  void FireToDestination(std::int32_t damage, eng::Vector3 startPos, eng::Vector3 endPos, float speed,
                         IHitable* ignoredTarget);
  // Stops a flying shot and returns it to its pool.
  void StopFast();
  // One step of the flight over `deltaTime` seconds (the per-frame update's work).
  void Step(float deltaTime);

 private:
  void PlayFlash();
  void EndFlight(bool didHit);
  void SpawnTimedEffect(const eng::GameObject* templateObject, eng::Vector3 position, eng::Quaternion rotation);
};
