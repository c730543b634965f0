/*
 * Takes a road currency piece from activation to payment. `canClaim` is the gate: spawning clears
 * it, either Initialize sets it and Collect clears it again. Collect either pays on the spot or
 * starts a flight whose kill callback pays, so arrival and cancellation share one path. Every
 * payment ends in Credit, which changes the balance first and then tells the current run.
 */
#include "gameplay/items/CurrencyDropItem.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/items/CurrencyCounter.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"

namespace {
eng::Camera* GameplayCamera() {
  CameraManager* cameras = CameraManager::Instance();
  CameraFollow* follow = cameras ? cameras->GetCameraFollow() : nullptr;
  return follow ? follow->GetCamera() : nullptr;
}
}  // namespace

void CurrencyDropItem::Initialize() {
  ItemUnit::Initialize();
  transform()->SetLocalScale(eng::Vector3(1.f));
  canClaim = true;
}

void CurrencyDropItem::Initialize(eng::Vector3, float value, bool flyUp, bool keepTransform) {
  canClaim = true;
  eng::Vector3 at = transform()->position();
  if (at.y < 0.f) {
    at.y = 0.f;
    transform()->SetPosition(at);
  }
  // Replaces the old amount rather than adding to it, so a reused piece carries nothing over.
  Amount = value;
  const int incomeLevel = DataManager::PlayerData ? DataManager::PlayerData->IncomeLevel : 0;
  if (value > 0.f && Type == CurrencyType::Cash && incomeLevel > 1) {
    const ConfigHolder* holder = ConfigHolder::Instance();
    const auto era = holder ? holder->GetCurrentEraConfig() : nullptr;
    // Without the era's tables the piece keeps its base amount and waits on the road.
    if (!era) return;
    // The bonus applies only to cash of positive value above income level 1. A base of 3 with 1.5
    // points for the level gives 4.5, which Credit later rounds up to 5.
    if (era->IncomeConfig) Amount += static_cast<float>(era->IncomeConfig->GetIncomePointsForLevel(incomeLevel));
  }
  if (flyUp) {
    ClaimReward();
  } else if (!keepTransform) {
    transform()->SetRotation(eng::kIdentityRotation);
    at = transform()->position();
    at.y = 0.f;
    transform()->SetPosition(at);
  }
}

void CurrencyDropItem::HandleWheelCollision() { ClaimReward(); }

void CurrencyDropItem::ClaimReward() {
  if (!canClaim) return;
  if (eng::IsMainThread()) {
    Collect();
    return;
  }
  const eng::Ref<CurrencyDropItem> self(this);
  // The spawn generation ties the posted claim to this life of the piece: if it has been pooled
  // and spawned again before the queue runs, the numbers differ and the claim is dropped.
  const std::uint32_t life = SpawnGeneration();
  eng::MainThreadQueue::Post([self, life] {
    CurrencyDropItem* piece = self.Get();
    // `canClaim` is tested again because several claims may be queued before the first one runs.
    if (piece != nullptr && piece->SpawnGeneration() == life && piece->canClaim) piece->Collect();
  });
}

void CurrencyDropItem::Collect() {
  if (claimSfx != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(claimSfx);
  // Cleared before the flight or the despawn begins, so a further claim stops at ClaimReward's
  // first test.
  canClaim = false;
  MoneyFlyAnimator* counter = CurrencyCounterOf(Type);
  eng::RectTransform* rect = counter ? counter->endRect.Get() : nullptr;
  if (rect != nullptr) {
    StartFlyToUIAnimation(rect);
    return;
  }
  DespawnInterval();
  RewardCurrency();
}

void CurrencyDropItem::StartFlyToUIAnimation(eng::RectTransform* counter) {
  flyMotion.Kill();
  eng::Camera* camera = GameplayCamera();
  const CurrencyType type = Type;
  if (camera == nullptr) {
    // No camera to fly through: paid on the spot.
    DespawnInterval();
    Credit(type, Amount);
    return;
  }
  const eng::Vector3 start = camera->WorldToScreenPoint(transform()->position());
  const eng::Vector3 end = counter->position();
  // The control point is the midpoint of the path plus a random offset. From (200, 300) to (600,
  // 1100) the midpoint is (400, 700), and the default ranges shift it by up to 100 sideways and 50
  // to 150 in y.
  const eng::Vector3 control = (start + end) * 0.5f + eng::Vector3(eng::Random::Range(midPointRangeX.x, midPointRangeX.y),
                                                                   eng::Random::Range(midPointRangeY.x, midPointRangeY.y), 0.f);
  const eng::Ref<CurrencyDropItem> self(this);
  const eng::Ref<eng::Camera> cameraRef(camera);
  const float s0 = startScale;
  const float s1 = endScale;
  // Type and amount are copied for the kill callback, which may have to pay after the piece is
  // gone.
  const float amount = Amount;
  flyMotion = eng::Tween::FromTo<float>(this, 0.f, 1.f, flyDuration, [self, cameraRef, start, control, end, s0, s1](float p) {
    CurrencyDropItem* piece = self.Get();
    const eng::Camera* cam = cameraRef.Get();
    if (piece == nullptr || cam == nullptr) return;
    // An ease can overshoot its range; clamping keeps the piece on the curve and its scale between
    // the two ends.
    const float q = std::clamp(p, 0.f, 1.f);
    // Quadratic Bezier weights, which sum to 1. At q = 0.5 they are 0.25, 0.5 and 0.25, so a
    // flight from (200, 300) by control (400, 800) to (600, 1100) is at (400, 750).
    const float a = (1.f - q) * (1.f - q);
    const float b = 2.f * (1.f - q) * q;
    const float c = q * q;
    eng::Transform* t = piece->transform();
    // Only x and y follow the curve. Depth is read afresh from the piece's present position, since
    // the conversion back to world space needs a distance from the camera.
    const float depth = cam->WorldToScreenPoint(t->position()).z;
    const eng::Vector3 screen(a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y, depth);
    const eng::Vector3 world = cam->ScreenToWorldPoint(screen);
    // A conversion that yields infinity or NaN is skipped, leaving the piece where it was for that
    // step.
    if (std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z)) t->SetPosition(world);
    t->SetLocalScale(eng::Vector3(s0 + q * (s1 - s0)));
    piece->UpdateAnimationRotation();
  });
  // Completion and cancellation both pay, even when the piece itself is gone by then.
  flyMotion.SetEase(flyMotionEase).OnKill([self, type, amount] {
    if (CurrencyDropItem* piece = self.Get()) {
      piece->FinishFlight(type, amount);
      return;
    }
    Credit(type, amount);
  });
}

// Called from the flight's kill callback, with the type and amount fixed at launch rather than the
// current fields.
void CurrencyDropItem::FinishFlight(CurrencyType type, float amount) {
  // A flight cancelled because the pool is taking the piece back must not despawn it again.
  if (!disabling_ && gameObject() != nullptr && gameObject()->activeInHierarchy()) DespawnInterval();
  Credit(type, amount);
}

void CurrencyDropItem::RewardCurrency() { Credit(Type, Amount); }

void CurrencyDropItem::Credit(CurrencyType type, float amount) {
  // Any fraction rounds up: 2.1 pays 3 and 2.0 pays 2.
  const auto n = static_cast<std::int32_t>(std::ceil(amount));
  switch (type) {
    case CurrencyType::Cash:
      DataManager::ChangeCash(n, true, false);
      break;
    case CurrencyType::Gem:
      DataManager::ChangeGem(n, true, false);
      break;
    case CurrencyType::Trophy:
      DataManager::ChangeTrophy(n, true, false);
      break;
    case CurrencyType::BPKey:
      DataManager::ChangeBPKey(n, true, false);
      break;
    case CurrencyType::ChallengeToken:
      DataManager::ChangeChallengeToken(n, true, false);
      break;
    default:
      // An unlisted type changes neither the balance nor the run's collection.
      return;
  }
  RewardItem reward;
  // The cast goes by number, so both enums must give these currencies the same values.
  reward.RewardType = static_cast<::RewardType>(static_cast<std::int32_t>(type));
  reward.Quantity = n;
  std::vector<RewardItem> rewards;
  rewards.push_back(reward);
  // A pickup counts for the run being played: a challenge's collection, else the campaign's.
  if (ChallengeGameplayManager::CurrentChallengeMode != ChallengeMode::None) {
    // In a challenge without a manager the run is told nothing; the campaign does not take the
    // reward instead.
    if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance())
      challenge->ClaimReward(std::move(rewards));
  } else if (GameplayManager* level = GameplayManager::Instance()) {
    level->ClaimReward(std::move(rewards));
  }
}

void CurrencyDropItem::UpdateAnimationRotation() {
  // Zero stands for not drawn yet. The direction is then picked at even odds and kept; at 360
  // degrees per second a 0.02 second frame turns the piece 7.2 degrees.
  if (spinSpeed == 0.f) {
    spinSpeed = 360.f;
    if (eng::Random::value() > 0.5f) spinSpeed = -spinSpeed;
  }
  const float length = glm::length(rotateDirection);
  // A zero axis cannot be normalised, so the piece does not spin.
  if (length < 1e-6f) return;
  const float angle = glm::radians(spinSpeed * eng::Time::deltaTime());
  eng::Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * glm::angleAxis(angle, rotateDirection / length));
}

void CurrencyDropItem::OnSpawn() {
  ItemUnit::OnSpawn();
  // Cleared after the base call, so a fresh piece cannot be claimed until an Initialize sets it.
  canClaim = false;
}

void CurrencyDropItem::RemoveHitTarget() {
  if (IHitable* target = Pack.Hitable.Get()) CollisionSystem::Unregister(target);
}

void CurrencyDropItem::OnDespawn() {
  ItemUnit::OnDespawn();
  // A pooled piece is registered again on each landing: its old entry goes with it.
  RemoveHitTarget();
}

void CurrencyDropItem::OnDisable() {
  // The flag covers the kill callback: FinishFlight sees it, skips the despawn and still credits
  // the reward.
  disabling_ = true;
  flyMotion.Kill();
  disabling_ = false;
  ItemUnit::OnDisable();
}

void CurrencyDropItem::OnDestroy() {
  disabling_ = true;
  flyMotion.Kill();
  disabling_ = false;
  ItemUnit::OnDestroy();
}
