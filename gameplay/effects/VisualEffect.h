#pragma once
// A pooled particle effect: plays its particle systems when spawned and goes back to its pool
// after a fixed time. A timed return belongs to the spawn that started it: once the effect is
// back in its pool (by any route) every other pending return of that spawn is dropped, so none
// of them can take back a later spawn of the same object.
#include <cstdint>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/components/PoolEntity.h"

class VisualEffect : public PoolEntity {
 public:
  bool autoPlay = true;
  bool autoDestroy = true;
  float waitForDestroy = 0.5f;
  bool particleEffect = false;
  std::vector<eng::Ref<eng::ParticleSystem>> particles;

  static void Fields(eng::FieldTable<VisualEffect>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, autoPlay, autoDestroy, waitForDestroy, particleEffect, particles);
  }

  void OnSpawn() override;
  void OnDespawn() override;
  // With particle effects on and no list, takes every particle system of the object's tree.
  void OnValidate() override;
  bool WantsUpdate() const override { return false; }

  // Non-zero `repeat` restarts systems that are still playing.
  virtual void PlayEffect(std::int32_t repeat);
  virtual void StopEffect();

  void StopAnDie(float time);
  void AutoDie();

 protected:
  void StartTimedReturn(float seconds);

 private:
  eng::Task<void> TimedReturn(float seconds, eng::CancellationToken token, std::uint32_t spawn);
  void EndSpawnReturns();

  eng::CancellationTokenSource spawnReturns_;
};
