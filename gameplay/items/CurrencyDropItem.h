#pragma once
// A currency piece on the road. Launched by a drop it is no target yet; once it has landed it
// is registered with the collision system and lies until the wheel rolls over it (or flies on
// at once). Collected, it flies along a screen-space curve to its currency's counter, goes
// back to its pool and credits `Amount` rounded up, exactly once per collection: the player's
// balance through the data service (event, no save), then the run's reward collection.
//
// The piece takes its hit target out of the collision system when it returns to its pool, so
// a pooled piece reused all run long leaves no entries behind.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/CurrencyType.h"
#include "gameplay/items/ItemUnit.h"

namespace eng {
class RectTransform;
}

class CurrencyDropItem : public ItemUnit {
 public:
  CurrencyType Type = CurrencyType::Cash;
  float Amount = 0.f;
  eng::Vector3 targetQuaternion{0.f, 0.f, 0.f};  // Euler degrees at launch
  AudioClipName claimSfx = AudioClipName::None;
  eng::Vector2 midPointRangeX{-100.f, 100.f};  // screen pixels
  eng::Vector2 midPointRangeY{50.f, 150.f};
  float flyDuration = 1.f;
  float startScale = 1.1f;
  float endScale = 0.5f;
  eng::Ease flyMotionEase = eng::Ease::InCirc;
  eng::Vector3 rotateDirection{1.f, 0.f, 0.f};
  bool canClaim = false;
  float spinSpeed = 0.f;  // degrees per second, drawn on first use
  eng::Tween flyMotion;

  static void Fields(eng::FieldTable<CurrencyDropItem>& t) {
    t.Base<ItemUnit>();
    ENG_FIELD_LIST(t, Type, Amount, targetQuaternion, claimSfx, midPointRangeX, midPointRangeY, flyDuration, startScale,
                   endScale, flyMotionEase, rotateDirection);
  }

  void Initialize() override;
  // Activates a landed (or laid) piece with its value; `initialVel` is unused by every caller.
  void Initialize(eng::Vector3 initialVel, float value, bool flyUp, bool keepTransform);
  void HandleWheelCollision() override;

  // Collects the piece: nothing once it has been collected this spawn.
  void ClaimReward();
  // Credits the piece's value to the player and to the run.
  void RewardCurrency();
  // One frame of spin.
  void UpdateAnimationRotation();

  void OnSpawn() override;
  void OnDespawn() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The collection flies to a counter (false: credited on the spot).
  bool IsFlyingToCounter() const { return flyMotion.IsActive(); }

 private:
  void Collect();
  void StartFlyToUIAnimation(eng::RectTransform* counter);
  void FinishFlight(CurrencyType type, float amount);
  void RemoveHitTarget();
  static void Credit(CurrencyType type, float amount);

  bool disabling_ = false;
};
