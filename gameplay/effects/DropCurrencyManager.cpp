/*
 * Takes a currency piece from spawn to hit target. SpawnCurrencyItem picks the prefab, spawns the
 * piece at an offset from the centre, draws a random landing point and starts Launch as a task
 * owned by the piece. Launch tweens it along ParabolaPoint, waits for the landing, spins it for
 * some frames, then registers it for collisions and hands it its value. The piece is looked up
 * again through its reference after each wait, since it may be gone by then.
 */
#include "gameplay/effects/DropCurrencyManager.h"

#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/collision/CollisionSystem.h"

CurrencyDropItem* DropCurrencyManager::PrefabOf(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Cash:
      return cashPrefab.Get();
    case CurrencyType::Gem:
      return diamondPrefab.Get();
    case CurrencyType::Trophy:
      return trophyPrefab.Get();
    case CurrencyType::BPKey:
      return bpKeyPrefab.Get();
    case CurrencyType::ChallengeToken:
      return challengeTokenPrefab.Get();
    default:
      return nullptr;
  }
}

eng::Vector3 DropCurrencyManager::ParabolaPoint(eng::Vector3 start, eng::Vector3 end, float h, float t) {
  const float c = std::clamp(t, 0.f, 1.f);
  eng::Vector3 at = start + (end - start) * c;
  // The lift is 0 at both ends and h in the middle: with h = 3, t = 0.25 gives 4 * 3 * 0.25 * 0.75
  // = 2.25, and t = 0.5 gives 3.
  at.y += 4.f * h * t * (1.f - t);
  return at;
}

eng::Task<void> DropCurrencyManager::SpawnCurrencyItem(CurrencyType type, eng::Vector3 center, float value,
                                                       std::optional<eng::Vector3> spawnOffset,
                                                       std::optional<eng::Vector3> targetAreaOffset,
                                                       std::optional<eng::Vector3> targetAreaSize,
                                                       std::optional<float> flyDuration, bool flyUp) {
  const CurrencyDropItem* prefab = PrefabOf(type);
  // Without a prefab, or without a spawned piece below, the caller gets an empty task and nothing
  // flies.
  if (prefab == nullptr) return eng::Task<void>();
  const eng::Vector3 from = center + spawnOffset.value_or(defaultSpawnOffset);
  CurrencyDropItem* piece = Pools::PoolExtensions::Spawn(prefab, from, eng::QuatFromEuler(prefab->targetQuaternion));
  if (piece == nullptr) return eng::Task<void>();
  const eng::Vector3 size = targetAreaSize.value_or(defaultTargetAreaSize);
  // Each axis shifts by up to half the area size either way: the default 3 by 0 by 3 moves the
  // landing point by up to 1.5 in x and z and leaves its height alone.
  const eng::Vector3 spread(eng::Random::Range(-0.5f, 0.5f) * size.x, eng::Random::Range(-0.5f, 0.5f) * size.y,
                            eng::Random::Range(-0.5f, 0.5f) * size.z);
  const eng::Vector3 to = center + targetAreaOffset.value_or(defaultTargetAreaOffset) + spread;
  // Matches the 0.8 at which the grow tween in Launch starts, so the size does not jump.
  piece->transform()->SetLocalScale(eng::Vector3(0.8f * piece->startScale));
  // The launch belongs to the piece: its destruction ends it.
  return eng::StartTask(piece, Launch(eng::Ref<CurrencyDropItem>(piece), from, to, flyDuration.value_or(defaultFlyDuration),
                                      parabolaHeight, rotateFrames, value, flyUp));
}

eng::Task<void> DropCurrencyManager::Launch(eng::Ref<CurrencyDropItem> piece, eng::Vector3 from, eng::Vector3 to,
                                            float duration, float height, int spinFrames, float value, bool flyUp) {
  ++inFlight_;
  // The destructor lowers the count on each way out: the normal end, an early co_return, or the
  // coroutine being destroyed while it waits.
  struct InFlight {
    ~InFlight() { --inFlight_; }
  } counted;
  CurrencyDropItem* p = piece.Get();
  if (p == nullptr) co_return;
  const float scaleTarget = p->startScale;
  eng::TaskCompletionSource<void> landed;
  eng::Tween path = eng::Tween::FromTo<float>(p, 0.f, 1.f, duration, [piece, from, to, height](float t) {
                      CurrencyDropItem* q = piece.Get();
                      if (q == nullptr) return;
                      q->transform()->SetPosition(ParabolaPoint(from, to, height, t));
                      q->UpdateAnimationRotation();
                    });
  // The wait below is woken only from the kill callback, so a path that is cut short releases it
  // too; the checks after it decide whether the launch goes on.
  path.SetEase(eng::Ease::Linear).OnKill([landed]() mutable { landed.TrySetResult(); });
  eng::Tween grow = eng::Tween::FromTo<float>(p, 0.8f, 1.f, duration, [piece, scaleTarget](float s) {
    if (CurrencyDropItem* q = piece.Get()) q->transform()->SetLocalScale(eng::Vector3(s * scaleTarget));
  });
  grow.SetEase(eng::Ease::Linear);
  auto flight = landed.GetTask();
  co_await flight;

  for (int i = 0; i < spinFrames; ++i) {
    CurrencyDropItem* q = piece.Get();
    // A piece can still exist but be switched off, so a live reference alone is not enough to go
    // on.
    if (q == nullptr || !q->gameObject()->activeInHierarchy()) co_return;
    q->UpdateAnimationRotation();
    auto frame = eng::NextFrame();
    co_await frame;
  }
  CurrencyDropItem* landedPiece = piece.Get();
  if (landedPiece == nullptr || !landedPiece->gameObject()->activeInHierarchy()) co_return;
  landedPiece->Initialize();
  // Only now can the wheel hit it.
  if (IHitable* target = landedPiece->Pack.Hitable.Get()) CollisionSystem::Register(target, landedPiece->OwnTransform());
  // No wait lies between the registration and this call, so the piece spends no frame as a target
  // without its value.
  landedPiece->Initialize(eng::Vec3::zero, value, flyUp, true);
}
