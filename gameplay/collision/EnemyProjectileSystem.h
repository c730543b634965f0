#pragma once
// Flies the weapons enemies throw at the wheel: a quadratic Bezier arc from the hand to the
// ground ahead, spinning about its own x axis, tested against the one player target in a
// parallel job every frame. A hit is resolved at once; a projectile that lands lies there
// for `despawnDelay` seconds, then its mover hears that it finished and it leaves the arrays.
// It runs from its own per-frame update.
#include <cstdint>
#include <vector>

#include "engine/jobs/NativeList.h"
#include "engine/jobs/TransformAccessArray.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/IMover.h"
#include "gameplay/components/InterfaceRef.h"

enum class ProjectileFlags : std::uint32_t { None = 0, Active = 1, Waiting = 2 };

struct ProjectileData {
  ProjectileFlags Flags = ProjectileFlags::None;
  eng::Vector3 P0{0.f}, P1{0.f}, P2{0.f};  // start, control and end of the arc
  float StartTime = 0.f;
  float Duration = 0.f;
  float RotationSpeed = 0.f;  // radians per second about its own x axis
  float WaitEndTime = 0.f;
  eng::Vector2 Size{0.f};  // radius and half-height of its cylinder
  std::int32_t Damage = 0;
  std::uint32_t TargetMaskBits = 0;
};

struct ProjectileResultInfo {
  bool HasHit = false;
  std::int32_t TargetIndex = 0;
  bool MovementFinished = false;
  std::int32_t Damage = 0;
  bool IsExpired = false;
};

// What the job knows of the player.
struct ProjectilePlayerSnapshot {
  eng::Vector3 PlayerPosition{0.f};
  std::uint32_t PlayerMask = 0;
  ColliderData PlayerColliderData;
  std::int32_t PlayerOriginalIndex = 0;
};

class EnemyProjectileSystem : public MonoSingleton<EnemyProjectileSystem> {
 public:
  static constexpr int kInitialCapacity = 64;

  float despawnDelay = 0.5f;

  static void Fields(eng::FieldTable<EnemyProjectileSystem>& t) { ENG_FIELD_LIST(t, despawnDelay); }

  void RegisterPlayer(IHitable* target) { playerTarget_.Reset(target); }
  void UnregisterPlayer() { playerTarget_.Reset(); }
  IHitable* PlayerTarget() const { return playerTarget_.Get(); }

  // Launches one projectile from `start` towards `direction` (flattened), landing `distance`
  // ahead at `groundHeight` after `duration` seconds, the arc's control point `arcHeight`
  // above the higher of start and ground.
  void RegisterProjectile(eng::Transform* projectile, IAttacker* attacker, IMover* mover, eng::Vector3 start,
                          float groundHeight, eng::Vector3 direction, float distance, float duration, float arcHeight,
                          float rotationSpeed);

  int Count() const { return projectileTransforms_.length(); }
  int Capacity() const { return projectileData_.capacity(); }
  int ReferenceCapacity() const { return static_cast<int>(projectileAttackers_.capacity()); }
  const ProjectileData& DataAt(int i) const { return projectileData_[i]; }

  // The job's work for one projectile at `now` (`last` the time of the frame before); writes
  // its transform and answers its result.
  static ProjectileResultInfo Step(const ProjectileData& d, eng::TransformAccess& t, float now, float last,
                                   const ProjectilePlayerSnapshot& player);

  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  void Grow();
  void Retire(int i);
  void RemoveDead();

  eng::TransformAccessArray projectileTransforms_{kInitialCapacity};
  eng::NativeList<ProjectileData> projectileData_{kInitialCapacity, eng::Allocator::Persistent, "EnemyProjectiles"};
  std::vector<InterfaceRef<IAttacker>> projectileAttackers_;
  std::vector<InterfaceRef<IMover>> projectileMovers_;
  InterfaceRef<IHitable> playerTarget_;
};
