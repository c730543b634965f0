#pragma once
// The floater that rises from the SkipAds counter when a SkipAds pass is spent.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace eng

class ConsumeSkipAdsAnim : public eng::Component {
 public:
  // The rectangle whose height the floater rises from.
  eng::Ref<eng::RectTransform> skipAdsItem;
  float flyDistance = 85.f;
  float flyUpDuration = 0.8f;
  float fadeOutDuration = 0.3f;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::GameObject> skipAdsText;
  // -1 until known.
  std::int32_t lastSkipAdsAmount = -1;

  static void Fields(eng::FieldTable<ConsumeSkipAdsAnim>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void PlayAnim();
  void PlayAnim(std::function<void()> onFinish);
  void StopAnim();
  // Remembers the current SkipAds count.
  void InitLastSkipAdsAmount();
  void OnSkipAdsChange();

  bool IsPlaying() const { return moveTween_.IsActive() || alphaTween_.IsActive(); }

 private:
  void ResetForPlay();
  void FadeOut(float duration, std::function<void()> onFinish);
  eng::RectTransform* Rect() const;

  eng::Tween moveTween_;
  eng::Tween alphaTween_;
  eng::Vector2 rememberedPosition_{0.f, 0.f};
};
