#include "gameplay/effects/VisualEffect.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"

void VisualEffect::OnSpawn() {
  PoolEntity::OnSpawn();
  if (autoPlay) PlayEffect(0);
  if (autoDestroy) StartTimedReturn(waitForDestroy);
}

void VisualEffect::OnDespawn() {
  // Back in the pool, whoever returned it: the returns this spawn started are void.
  EndSpawnReturns();
  PoolEntity::OnDespawn();
}

void VisualEffect::OnValidate() {
  if (!particleEffect || !particles.empty()) return;
  for (eng::ParticleSystem* ps : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true))
    particles.emplace_back(ps);
}

void VisualEffect::PlayEffect(std::int32_t repeat) {
  if (!particleEffect) return;
  try {
    for (const auto& ref : particles) {
      eng::ParticleSystem* ps = ref.Get();
      if (ps == nullptr) break;
      if (repeat != 0 && ps->isPlaying()) ps->Stop();
      ps->Play();
    }
  } catch (...) {
    // A broken system ends the walk; the effect itself stays usable.
  }
}

void VisualEffect::StopEffect() {
  if (!particleEffect) return;
  for (const auto& ref : particles) {
    eng::ParticleSystem* ps = ref.Get();
    if (ps == nullptr) break;
    if (ps->isPlaying()) ps->Stop();
  }
}

void VisualEffect::StopAnDie(float time) {
  StopEffect();
  StartTimedReturn(time);
}

void VisualEffect::AutoDie() { StartTimedReturn(waitForDestroy); }

void VisualEffect::StartTimedReturn(float seconds) {
  eng::StartTask(this, TimedReturn(seconds, spawnReturns_.Token(), gameObject()->SpawnGeneration()));
}

void VisualEffect::EndSpawnReturns() {
  spawnReturns_.Cancel();
  spawnReturns_ = eng::CancellationTokenSource();
}

eng::Task<void> VisualEffect::TimedReturn(float seconds, eng::CancellationToken token, std::uint32_t spawn) {
  bool canceled = false;
  try {
    auto wait = eng::Delay(seconds, token);
    co_await wait;
  } catch (const eng::OperationCanceled&) {
    canceled = true;
  }
  if (canceled) co_return;
  // The token covers returns through the pool; the generation also covers an object taken
  // out again without passing through its despawn hook.
  if (gameObject() == nullptr || gameObject()->SpawnGeneration() != spawn) co_return;
  try {
    Pools::PoolExtensions::Despawn(this);
  } catch (...) {
    // A failing return must not break the frame.
  }
}
