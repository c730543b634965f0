#pragma once
// The heart flight onto the heart counter (channel key 6, Energy). The target is taken once
// at spawn. While hearts fly the counter's canvas is raised to 900 and its group shown; 0.25 s
// after the last landing both go back to the shared saved values, which the heart counter
// writes whenever it is shown, so a flight never leaves a hidden counter visible.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"
#include "ui/screens/currency/IconFlight.h"

namespace eng {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Transform;
}  // namespace eng

class HeartFlyAnimator : public eng::Component {
 public:
  static constexpr std::int32_t kChannelKey = 6;

  // Written by the heart counter when it is shown; restored after every heart flight.
  static inline std::int32_t SavedSortingOrder = 0;
  static inline float SavedAlpha = 1.f;

  eng::Ref<eng::Canvas> canvasParent;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Image> iconTemplate;
  eng::Ref<eng::RectTransform> startRectTransform;
  eng::Ref<eng::RectTransform> endRect;
  std::int32_t heartCount = 10;
  float duration = 0.8f;
  float scaleStart = 1.2f;
  float scaleEnd = 0.7f;
  AudioClipName clipHeartFly = AudioClipName::None;
  float dropDistance = 50.f;
  float dropDuration = 0.2f;
  float fadeStartProgress = 0.8f;
  float fadeEndAlpha = 0.2f;
  float delayBetweenHearts = 0.05f;
  float spreadRadius = 120.f;

  std::int32_t heartsInFlight = 0;

  static void Fields(eng::FieldTable<HeartFlyAnimator>& t);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void PlayFromRect(eng::RectTransform* source);
  void PlayFromRect(eng::RectTransform* source, FlyMode mode);
  // Projected by the gameplay camera, or the object's raw position without one.
  void PlayFromObject(eng::Transform* source, FlyMode mode = FlyMode::Spread);
  void Play(eng::Vector2 start, FlyMode mode = FlyMode::Spread);

  const IconFlight& flight() const { return flight_; }

 private:
  void OnIconLanded();

  IconFlight flight_;
  eng::Tween restoreTimer_;
  std::uint64_t rectHandle_ = 0, objectHandle_ = 0;
};
