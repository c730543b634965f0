#pragma once
// The coin flight of one counted currency on the currency bar: started on the rectangle or
// scene-object channel keyed by its RewardType, it bursts coins from the source into endRect,
// raising its canvas to 900 while they fly and restoring it one second after the last lands.
// It answers the bus query of its currency (GetCashMoneyFlyAnimator and the others), so road
// pickups can fly their own icons to endRect.
#include <cstdint>

#include "data/records/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"
#include "ui/screens/currency/IconFlight.h"

namespace eng {
class Canvas;
class Image;
class RectTransform;
class Transform;
}  // namespace eng
class GainGoldEffector;
class UICurrencyLayer;

class MoneyFlyAnimator : public eng::Component {
 public:
  ::RewardType RewardType = ::RewardType::Cash;
  eng::Ref<eng::Canvas> canvasParent;
  eng::Ref<eng::Image> iconTemplate;
  eng::Ref<eng::RectTransform> startRectTransform;
  eng::Ref<eng::RectTransform> endRect;
  // The squad tab button: PetFeed lands there while the squad screen is closed.
  eng::Ref<eng::RectTransform> squadTabRect;
  std::int32_t coinCount = 10;
  float duration = 0.8f;
  float randomDelay = 0.2f;  // kept for the scenes that set it; the flight staggers by delayBetweenCoins
  float scaleStart = 1.2f;
  float scaleEnd = 0.7f;
  eng::Ref<GainGoldEffector> gainGoldEffector;
  AudioClipName flyingSound = AudioClipName::None;
  float dropDistance = 50.f;
  float dropDuration = 0.2f;
  float fadeStartProgress = 0.8f;
  float fadeEndAlpha = 0.2f;
  float delayBetweenCoins = 0.05f;
  eng::Ref<::UICurrencyLayer> uiCurrencyLayer;
  float spreadRadius = 120.f;

  // Run-time.
  eng::Vector2 startPosition{0.f};
  std::int32_t savedSortingOrder = 0;
  std::int32_t coinsInFlight = 0;
  bool gainEffectPlayed = false;
  eng::Ref<eng::RectTransform> targetRect;

  static void Fields(eng::FieldTable<MoneyFlyAnimator>& t);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // A flight from a UI rectangle (the channel's handler).
  void PlayFromRect(eng::RectTransform* source);
  void PlayFromRect(eng::RectTransform* source, FlyMode mode);
  // A flight from a scene object, projected to the screen by the gameplay camera.
  void PlayFromObject(eng::Transform* source, FlyMode mode = FlyMode::Spread);
  // A flight from a screen point.
  void Play(eng::Vector2 start, FlyMode mode = FlyMode::Spread);

  const IconFlight& flight() const { return flight_; }

 private:
  void OnIconLanded();
  eng::RectTransform* ResolveTarget() const;
  void SaveBarOrder();

  IconFlight flight_;
  eng::Tween restoreTimer_;
  std::uint64_t rectHandle_ = 0, objectHandle_ = 0, barShownHandle_ = 0;
  // The canvas is at 900 until the restore after the last landing.
  bool raised_ = false;
};
