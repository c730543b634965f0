#pragma once
// Where the player stands in the campaign: the eras of the current timeline as nodes along a
// progress bar, with captions naming this timeline and the next. Opened from the main-menu
// caption, or by the level driver after a won level, when it animates the step to the next
// era; after the last era of a timeline it first fills the old bar, slides the old nodes out,
// slides the caption over and the new nodes in, then takes the new timeline's first step.
// Every step of these chains runs only while the layer object exists.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/core/MonoPool.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/menu/UIEraItem.h"

namespace eng {
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class ImageSlider;
struct EraDataSO;
struct TimelineDataSO;

class UITimeLineLayer : public LayerBase, public ILayerInit<bool> {
 public:
  // The timeline the campaign loops back to after its last one.
  static constexpr int kLoopTimelineId = 2;

  std::vector<eng::Ref<UIEraItem>> eraItemItems;
  eng::Ref<eng::Transform> eraItemContainer;
  eng::Ref<eng::ParticleSystem> _particle;
  eng::Ref<ImageSlider> _imageSlider;
  eng::Ref<eng::Text> _timeLineText;
  eng::Ref<eng::GameObject> closeButton;
  eng::Ref<eng::Text> nextTimeLineTxt;
  eng::Ref<eng::GameObject> nextTimeLineObject;
  float initialDelay = 0.4f;
  float sliderAnimDuration = 1.5f;
  eng::Ease sliderEaseType = eng::Ease::OutCubic;
  AudioClipName finishSound = AudioClipName::None;
  float eraTransitionDuration = 0.4f;
  float eraTransitionDelay = 0.08f;
  float screenOffsetX = 800.f;
  float headerSlideDuration = 0.3f;

  static void Fields(eng::FieldTable<UITimeLineLayer>& t);
  void OnDestroy() override;

  // Bar value of era index i (eras count from 1) on a bar of maximum 1.
  static float GetSliderValue(int eraIndex) { return eraIndex <= 0 ? 0.f : (eraIndex - 1) * 0.125f + 0.31f; }

  void InitLayer(bool isFromEndGame) override;
  using LayerBase::InitData;
  void InitData() override;

  // What the layer shows or animates to, for the screen's own tests and tools.
  const std::shared_ptr<TimelineDataSO>& CurrentTimeline() const { return currentTimeline_; }
  const std::shared_ptr<EraDataSO>& CurrentEra() const { return currentEra_; }
  const std::shared_ptr<TimelineDataSO>& PreviousTimeline() const { return previousTimeline_; }
  bool ShouldAnimate() const { return shouldAnimate_; }
  bool IsFromEndGame() const { return isFromEndGame_; }
  // The nodes of the shown timeline (last era first until the animation reverses them).
  std::vector<UIEraItem*> ActiveEraItems() const;
  UIEraItem* GetEraItem(int eraIndex) const;

 private:
  void SetupTimelineHeader(int shown, int next);
  void SetupEraItemsForTimeline(const std::shared_ptr<TimelineDataSO>& timeline, int currentEraIndex, bool forceUnlocked);
  void PlayParticleAtCurrentEra(int eraIndex, bool showClear);
  void PlayTimelineAnimation();
  void SetUIStateWithoutAnimation();
  void SetBar(float value);
  void CancelMotions();
  eng::Tween BarTween(float from, float to);
  eng::Task<void> PlayNewTimelineTransition();
  eng::Task<void> SlideNodes(std::vector<eng::Ref<UIEraItem>> nodes, std::vector<eng::Vector3> targets);
  eng::Task<void> SlideCaption();
  void PlayFinishSound() const;
  std::shared_ptr<TimelineDataSO> NextTimelineForTransition(const TimelineDataSO& timeline) const;
  int ShownTimelineNumber() const;

  std::unique_ptr<MonoPool<UIEraItem>> eraItemPool_;
  std::vector<eng::Ref<UIEraItem>> activeEraItems_;
  eng::Tween sliderMotionHandle_;
  eng::Tween transitionMotionHandle_;
  std::shared_ptr<TimelineDataSO> currentTimeline_;
  std::shared_ptr<EraDataSO> currentEra_;
  bool shouldAnimate_ = true;
  std::shared_ptr<TimelineDataSO> previousTimeline_;
  std::shared_ptr<EraDataSO> previousTimelineLastEra_;
  bool isFromEndGame_ = false;
  std::vector<eng::Vector3> eraItemPositions_;
  // The running new-timeline transition; a new set-up stops it and puts the nodes and the
  // caption back where the template has them.
  std::optional<eng::Task<void>> transition_;
  std::vector<eng::Tween> slideMotions_;
  std::vector<std::pair<eng::Ref<UIEraItem>, eng::Vector3>> nodeHomes_;
  std::optional<eng::Vector2> captionHome_;
  void StopTransition();
};
