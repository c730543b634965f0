#pragma once
// The floater that rises from the heart counter when a heart is spent and, while the energy
// jar can still take hearts, flies into the energy-jar button; otherwise it fades. Its end
// raises GameEventBus::OnConsumeHeartAnimCompleted.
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
class UIHeartLayer;

class ConsumeHeartAnim : public eng::Component {
 public:
  float startY = -120.f;
  float endY = -35.f;
  float totalDuration = 1.5f;
  float phase1Ratio = 0.6f;
  float phase2Ratio = 0.4f;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // Not used by the animation.
  eng::Ref<UIHeartLayer> heartLayer;
  // The text object shown on the floater.
  eng::Ref<eng::GameObject> heartText;
  // The energy-jar button; asked of the bus at each play.
  eng::Ref<eng::RectTransform> target;
  // -1 until read from the configuration.
  std::int32_t jarMaxAmount = -1;

  static constexpr float kFadeDuration = 0.3f;

  static void Fields(eng::FieldTable<ConsumeHeartAnim>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void PlayAnim();
  void PlayAnim(std::function<void()> onFinish);
  void StopAnim();
  void SetTarget(eng::RectTransform* newTarget);

  bool IsPlaying() const { return moveTween_.IsActive() || alphaTween_.IsActive(); }

 private:
  void ResetForPlay();
  void FadeOut(float duration, std::function<void()> onFinish);
  void FlyToTarget(std::function<void()> onFinish);
  bool JarCanTakeMore();
  eng::RectTransform* Rect() const;

  eng::Tween moveTween_;
  eng::Tween alphaTween_;
  eng::Vector2 rememberedPosition_{0.f, 0.f};
};
