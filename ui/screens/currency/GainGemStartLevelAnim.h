#pragma once
// The gems granted when a level starts: a "+N" label rises, flies into the gem counter (or
// fades where it is), and the gems are added when it ends.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace eng

class GainGemStartLevelAnim : public eng::Component {
 public:
  float startY = -120.f;
  float endY = -35.f;
  float totalDuration = 1.5f;
  float phase1Ratio = 0.6f;
  float phase2Ratio = 0.4f;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Text> gemText;
  eng::Ref<eng::RectTransform> target;

  static void Fields(eng::FieldTable<GainGemStartLevelAnim>& t);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // On a new level: the player's start-level gems, added when the label ends.
  void PlayAnim();
  void PlayAnim(std::function<void()> onComplete);
  void PlayAnim(std::int32_t gemAmount, std::function<void()> onComplete);
  void SetGemAmount(std::int32_t amount);
  void SetTarget(eng::RectTransform* rect);
  void StopAnim();

  bool IsPlaying() const { return positionMotion_.IsActive() || alphaMotion_.IsActive(); }

 private:
  void Reset();
  void Fly(std::function<void()> onComplete);
  void Fade(std::function<void()> onComplete);

  eng::Tween positionMotion_, alphaMotion_;
  eng::Vector2 creationPosition_{0.f};
  std::uint64_t newLevelHandle_ = 0;
};
