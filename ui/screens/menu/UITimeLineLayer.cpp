/*
 * Shows a timeline as a set of era nodes with a progress bar and animates the step the player has
 * just made. InitLayer must run before InitData: it works out the eras from the save, and InitData
 * then picks a still picture, the bar animation, or a coroutine that swaps a finished timeline for
 * the next one. These routes share activeEraItems_, whose order changes along the way, and the
 * bar's tween handles, which are killed before a new run starts. The saved era is only read here;
 * the step ahead is worked out for display.
 */
#include "ui/screens/menu/UITimeLineLayer.h"

#include <algorithm>

#include "data/config/CampaignConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/ImageSlider.h"
#include "ui/screens/currency/TweenAwait.h"

namespace {

std::shared_ptr<CampaignConfigSO> Campaign() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->CampaignConfigSO : nullptr;
}

// A borrowed pointer into the player record, null when the record or its level part is missing. A
// non-null result therefore also proves that PlayerData is set, which InitLayer relies on.
LevelSaveData* Saved() {
  const auto& p = DataManager::PlayerData;
  return p && p->LevelSaveData ? p->LevelSaveData.get() : nullptr;
}

}  // namespace

void UITimeLineLayer::Fields(eng::FieldTable<UITimeLineLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, eraItemItems, eraItemContainer, _particle, _imageSlider, _timeLineText, closeButton,
                 nextTimeLineTxt, nextTimeLineObject, initialDelay, sliderAnimDuration, sliderEaseType, finishSound,
                 eraTransitionDuration, eraTransitionDelay, screenOffsetX, headerSlideDuration);
}

void UITimeLineLayer::OnDestroy() {
  CancelMotions();
  if (transition_) transition_->Cancel();
}

// Ends a running timeline swap and puts back what it may have moved. Whether it was running has to
// be read before the cancel, and the slides are killed before the positions are restored, or a
// live tween could move the nodes away again. A swap that had finished leaves the nodes where they
// are.
void UITimeLineLayer::StopTransition() {
  const bool running = transition_ && !transition_->IsCompleted();
  if (transition_) transition_->Cancel();
  transition_.reset();
  for (auto& t : slideMotions_) t.Kill();
  slideMotions_.clear();
  if (!running) return;
  for (auto& [node, home] : nodeHomes_)
    if (node) node->transform()->SetLocalPosition(home);
  auto* caption = _timeLineText ? dynamic_cast<eng::RectTransform*>(_timeLineText->transform()) : nullptr;
  if (caption && captionHome_) caption->SetAnchoredPosition(*captionHome_);
}

// The order depends on the route: last era first after SetupEraItemsForTimeline, first era first
// once PlayTimelineAnimation has reversed the list.
std::vector<UIEraItem*> UITimeLineLayer::ActiveEraItems() const {
  std::vector<UIEraItem*> out;
  for (const auto& n : activeEraItems_)
    if (n) out.push_back(n.Get());
  return out;
}

// Searches by era index rather than list position, so it works in either order of the list.
UIEraItem* UITimeLineLayer::GetEraItem(int eraIndex) const {
  for (const auto& n : activeEraItems_)
    if (n && n->EraIndex() == eraIndex) return n.Get();
  return nullptr;
}

int UITimeLineLayer::ShownTimelineNumber() const {
  const LevelSaveData* saved = Saved();
  return saved ? saved->TimeLineIdDisplay : 0;
}

// ---------------------------------------------------------------- what to show

std::shared_ptr<TimelineDataSO> UITimeLineLayer::NextTimelineForTransition(const TimelineDataSO& timeline) const {
  // Takes the entry after the given timeline in the campaign list. With three timelines, the
  // second leads to the third; the third has no successor, so the loop timeline is used, or the
  // campaign's first one if there is no loop timeline. A timeline that is not in the list takes
  // the same fallback.
  auto campaign = Campaign();
  if (!campaign) return nullptr;
  const auto& list = campaign->Timelines;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i] || list[i]->TimelineIndex != timeline.TimelineIndex) continue;
    if (i + 1 < list.size()) return list[i + 1];
    break;
  }
  if (auto loop = campaign->GetTimelineById(kLoopTimelineId)) return loop;
  return campaign->GetTimeline(0);
}

void UITimeLineLayer::InitLayer(bool fromEnd) {
  isFromEndGame_ = fromEnd;
  if (closeButton) closeButton->SetActive(!fromEnd);
  auto campaign = Campaign();
  LevelSaveData* saved = Saved();
  if (!campaign || !saved) return;
  currentTimeline_ = campaign->GetTimelineById(saved->TimeLineId);
  if (!currentTimeline_) return;
  currentEra_ = currentTimeline_->GetEraById(saved->EraId);
  // An ordinary opening animates only until the flag has been set; opening from the end of a game
  // turns this on further down regardless.
  shouldAnimate_ = !DataManager::PlayerData->HadOpenTimelineLayer;
  previousTimeline_ = nullptr;
  previousTimelineLastEra_ = nullptr;
  if (!fromEnd) return;
  // Finishing era 3 of 6 moves the display to era 4 of the same timeline. Finishing era 6 finds no
  // next era, so the old timeline and its last era are kept for the closing scene and the display
  // moves to the first era of the next timeline.
  if (auto next = currentTimeline_->GetNextEra(currentEra_)) {
    currentEra_ = next;
  } else {
    previousTimeline_ = currentTimeline_;
    previousTimelineLastEra_ = currentTimeline_->GetLastEra();
    currentTimeline_ = NextTimelineForTransition(*previousTimeline_);
    if (!currentTimeline_) return;
    currentEra_ = currentTimeline_->GetFirstEra();
    if (!currentEra_) return;
  }
  shouldAnimate_ = true;
}

void UITimeLineLayer::InitData() {
  LayerBase::InitData();
  // The layer can be set up again while a swap is still running; left alive, that coroutine would
  // go on moving and rebuilding the nodes prepared below.
  StopTransition();
  if (_particle) {
    _particle->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
    _particle->gameObject()->SetActive(false);
  }
  if (eraItemItems.empty() || !eraItemItems.front()) return;
  // Done once, on the first setup, before any slide has moved the nodes. The positions recorded
  // here are the ones StopTransition returns to after an interrupted swap, so recording them later
  // could save a half-slid layout.
  if (!eraItemPool_) {
    eng::Transform* parent = eraItemContainer ? eraItemContainer.Get() : transform();
    eraItemPool_ = std::make_unique<MonoPool<UIEraItem>>(eraItemItems.front().Get(), parent);
    std::vector<UIEraItem*> placed;
    for (const auto& n : eraItemItems) {
      if (!n) continue;
      placed.push_back(n.Get());
      nodeHomes_.emplace_back(n, n->transform()->localPosition());
    }
    eraItemPool_->AddRangeData(placed);
    if (auto* caption = _timeLineText ? dynamic_cast<eng::RectTransform*>(_timeLineText->transform()) : nullptr)
      captionHome_ = caption->anchoredPosition();
  }
  const int shown = ShownTimelineNumber();
  SetupTimelineHeader(shown, shown + 1);
  // If the next timeline turns out to be the same one, there is nothing to swap and the normal bar
  // animation plays from its first era.
  if (isFromEndGame_ && previousTimeline_ && previousTimeline_ != currentTimeline_) {
    transition_ = eng::StartTask(this, PlayNewTimelineTransition());
    return;
  }
  if (!currentTimeline_ || !currentEra_) return;
  SetupEraItemsForTimeline(currentTimeline_, currentEra_->EraIndex, false);
  if (shouldAnimate_) PlayTimelineAnimation();
  else SetUIStateWithoutAnimation();
}

void UITimeLineLayer::SetupTimelineHeader(int shown, int next) {
  if (_timeLineText) _timeLineText->SetText(TextUtility::GetI2Format("ui_mainmenu_timeline", {shown}));
  if (nextTimeLineTxt) nextTimeLineTxt->SetText(TextUtility::GetI2Format("ui_mainmenu_timeline", {next}));
  if (nextTimeLineObject) nextTimeLineObject->SetActive(true);
}

void UITimeLineLayer::SetupEraItemsForTimeline(const std::shared_ptr<TimelineDataSO>& timeline, int currentEraIndex,
                                               bool forceUnlocked) {
  // Cleared before the checks, so a missing or empty timeline leaves no nodes from the previous
  // one in the list.
  activeEraItems_.clear();
  if (!timeline || timeline->Eras.empty() || !eraItemPool_) return;
  eraItemPool_->BeginSetup();
  for (const auto& era : timeline->Eras) {
    if (!era) continue;
    UIEraItem* node = eraItemPool_->Get(true);
    if (!node) continue;
    node->SetupData(era, era->EraIndex, currentEraIndex, forceUnlocked);
    // Inserting at the front turns the list round: eras 1, 2, 3 end up as 3, 2, 1. The swap
    // matches old and new nodes in this order, and PlayTimelineAnimation expects it when it
    // reverses the list.
    activeEraItems_.insert(activeEraItems_.begin(), eng::Ref<UIEraItem>(node));
    // A reused node can still carry a scale from a pulse that was cut short, or the zero scale
    // used during the swap.
    node->transform()->SetLocalScale(eng::Vector3(1.f));
  }
  eraItemPool_->EndSetup();
  if (_imageSlider) _imageSlider->SetMaxValue(1.f);
}

void UITimeLineLayer::PlayParticleAtCurrentEra(int eraIndex, bool showClear) {
  UIEraItem* node = GetEraItem(eraIndex);
  if (!node) return;
  // The node's state does not wait on the effect: without a burst it still shows reached.
  if (showClear) node->ShowClearState();
  else node->HideLockSign();
  if (_particle) {
    // The setup and the still picture leave the effect's object inactive, so it has to be switched
    // on before it can play.
    _particle->gameObject()->SetActive(true);
    _particle->transform()->SetPosition(node->GetBgImagePosition());
    _particle->Play();
  }
  node->PlayShinyEffect();
}

// ---------------------------------------------------------------- the bar

void UITimeLineLayer::SetBar(float value) {
  if (_imageSlider) _imageSlider->SetValue(value, 1.f);
}

void UITimeLineLayer::CancelMotions() {
  sliderMotionHandle_.Kill();
  transitionMotionHandle_.Kill();
}

// Places the bar at the start value at once, so it already stands there during the initial delay.
// The handle is both stored, so CancelMotions can stop the tween, and returned, so the caller can
// chain a completion or wait for it.
eng::Tween UITimeLineLayer::BarTween(float from, float to) {
  SetBar(from);
  eng::Ref<ImageSlider> slider = _imageSlider;
  sliderMotionHandle_ = eng::Tween::FromTo<float>(this, from, to, sliderAnimDuration, [slider](float v) {
                          if (slider) slider->SetValue(v, 0.f);
                        })
                            .SetDelay(initialDelay)
                            .SetEase(sliderEaseType);
  return sliderMotionHandle_;
}

void UITimeLineLayer::PlayFinishSound() const {
  if (finishSound == AudioClipName::None) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(finishSound);
}

void UITimeLineLayer::PlayTimelineAnimation() {
  // Turns the list into timeline order for the position lookup below. This works once per setup: a
  // second call without SetupEraItemsForTimeline in between would turn it back.
  std::reverse(activeEraItems_.begin(), activeEraItems_.end());
  // Opening from the end of a game does not set the flag, so that visit does not use up the
  // player's first-opening animation.
  if (!isFromEndGame_) DataManager::SetHadOpenTimelineLayer();
  if (!DataManager::PlayerData || !Campaign() || !currentTimeline_ || !currentEra_) return;
  const int c = currentEra_->EraIndex;
  CancelMotions();
  if (_imageSlider) _imageSlider->SetMaxValue(1.f);
  // The tweens belong to the layer: its destruction ends the chain before the next step.
  BarTween(GetSliderValue(c - 1), GetSliderValue(c)).OnComplete([this, c] {
    PlayFinishSound();
    PlayParticleAtCurrentEra(c, false);
    if (UIEraItem* next = GetEraItem(c + 1)) next->SetActiveNextGO(true);
  });
  // Pulses the node of the era just left while the bar moves. With eras numbered from 1 in list
  // order, c = 3 takes element 1, which is era 2; c = 1 has no earlier era and is skipped.
  if (c > 1 && c - 2 < static_cast<int>(activeEraItems_.size()) && activeEraItems_[c - 2]) {
    eng::Ref<UIEraItem> cleared = activeEraItems_[c - 2];
    cleared->transform()->SetLocalScale(eng::Vector3(1.f));
    // The two parts take 45% of the bar's time: at 2 seconds, 0.3 to shrink and 0.6 to grow back.
    // Both use the same initial delay as the bar, so they start together.
    const float shrink = sliderAnimDuration * 0.15f;
    const float grow = sliderAnimDuration * 0.3f;
    transitionMotionHandle_ = eng::Tween::FromTo<float>(this, 1.f, 0.f, shrink, [cleared](float s) {
                                if (cleared) cleared->transform()->SetLocalScale(eng::Vector3(s));
                              })
                                  .SetDelay(initialDelay)
                                  .SetEase(eng::Ease::InQuad)
                                  .OnComplete([this, cleared, grow] {
                                    // Stored in the same handle as the shrink that has just ended,
                                    // so CancelMotions stops whichever half is running.
                                    transitionMotionHandle_ = eng::Tween::FromTo<float>(this, 0.f, 1.f, grow, [cleared](float s) {
                                                                if (cleared) cleared->transform()->SetLocalScale(eng::Vector3(s));
                                                              }).SetEase(eng::Ease::OutBack);
                                  });
  }
}

void UITimeLineLayer::SetUIStateWithoutAnimation() {
  if (!DataManager::PlayerData || !Campaign() || !currentTimeline_ || !currentEra_) return;
  const int c = currentEra_->EraIndex;
  CancelMotions();
  SetBar(GetSliderValue(c));
  // The list is not reversed on this route; each node is judged by its own era index, and only the
  // one after the current era gets the next marker.
  for (const auto& n : activeEraItems_) {
    if (!n) continue;
    n->transform()->SetLocalScale(eng::Vector3(1.f));
    n->SetActiveNextGO(n->EraIndex() == c + 1);
  }
  if (UIEraItem* reached = GetEraItem(c)) {
    reached->HideLockSign();
    reached->PlayShinyEffect();
  }
  if (_particle) {
    _particle->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
    _particle->gameObject()->SetActive(false);
  }
}

// ---------------------------------------------------------------- after the last era

eng::Task<void> UITimeLineLayer::SlideNodes(std::vector<eng::Ref<UIEraItem>> nodes, std::vector<eng::Vector3> targets) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    UIEraItem* node = nodes[i].Get();
    if (!node || i >= targets.size()) continue;
    slideMotions_.push_back(
        eng::Tween::LocalMove(node->transform(), targets[i], eraTransitionDuration).SetEase(eng::Ease::InOutCubic).SetLink(node));
    auto stagger = eng::Delay(eraTransitionDelay);
    co_await stagger;
  }
  auto settle = eng::Delay(eraTransitionDuration);
  co_await settle;
}

eng::Task<void> UITimeLineLayer::SlideCaption() {
  if (!_timeLineText) co_return;
  auto* caption = dynamic_cast<eng::RectTransform*>(_timeLineText->transform());
  if (!caption) co_return;
  // The caption leaves 200 units to the left, jumps to 200 units right of home and comes back. The
  // text is changed between the two moves, while it is away from home: a saved number of 3 turns
  // the header from 3 and 4 into 4 and 5.
  const eng::Vector2 home = caption->anchoredPosition();
  eng::Ref<eng::RectTransform> rect(caption);
  auto move = [rect](eng::Vector2 p) {
    if (rect) rect->SetAnchoredPosition(p);
  };
  auto out = eng::Tween::FromTo<eng::Vector2>(this, home, home - eng::Vector2(200.f, 0.f), headerSlideDuration, move)
                 .SetEase(eng::Ease::InCubic);
  auto awaitOut = AwaitTween(out);
  co_await awaitOut;
  const int shown = ShownTimelineNumber();
  SetupTimelineHeader(shown + 1, shown + 2);
  auto back = eng::Tween::FromTo<eng::Vector2>(this, home + eng::Vector2(200.f, 0.f), home, headerSlideDuration, move)
                  .SetEase(eng::Ease::OutCubic);
  auto awaitBack = AwaitTween(back);
  co_await awaitBack;
}

eng::Task<void> UITimeLineLayer::PlayNewTimelineTransition() {
  // The old timeline's bar fills to the end and its last era shows cleared.
  if (previousTimeline_ && previousTimelineLastEra_) {
    const int m = previousTimelineLastEra_->EraIndex;
    SetupEraItemsForTimeline(previousTimeline_, m, true);
    CancelMotions();
    // Fills to 1, the bar's maximum, rather than to the last era's own slider value, since the
    // whole timeline is done.
    auto fill = BarTween(GetSliderValue(m - 1), 1.f);
    auto awaitFill = AwaitTween(fill);
    co_await awaitFill;
    PlayFinishSound();
    PlayParticleAtCurrentEra(m, true);
    auto hold = eng::Delay(0.75f);
    co_await hold;
  }

  // The old nodes slide out, the caption moves on, the new nodes slide in where they stood.
  std::vector<eng::Ref<UIEraItem>> oldNodes = activeEraItems_;
  // Positions are noted before the slide-out, because the pool may hand the same nodes out again
  // for the new timeline after they have moved.
  std::vector<eng::Vector3> oldPositions;
  std::vector<eng::Vector3> outTargets;
  for (const auto& n : oldNodes) {
    const eng::Vector3 p = n ? n->transform()->localPosition() : eng::Vector3(0.f);
    oldPositions.push_back(p);
    outTargets.push_back(p - eng::Vector3(screenOffsetX, 0.f, 0.f));
  }
  auto slideOut = SlideNodes(oldNodes, outTargets);
  co_await slideOut;
  auto caption = SlideCaption();
  co_await caption;
  // InitLayer can leave no next timeline or era; the swap then ends here, with the old nodes
  // already gone.
  if (!currentTimeline_ || !currentEra_) co_return;

  SetupEraItemsForTimeline(currentTimeline_, currentEra_->EraIndex, false);
  // Keeps the new nodes out of sight until they have been moved to the side they slide in from;
  // the frame in between lets the fresh setup take effect before positions are read.
  for (const auto& n : activeEraItems_)
    if (n) n->transform()->SetLocalScale(eng::Vector3(0.f));
  auto frame1 = eng::Yield();
  co_await frame1;
  const std::size_t oldCount = oldPositions.size();
  const std::size_t newCount = activeEraItems_.size();
  eraItemPositions_.clear();
  for (std::size_t k = 0; k < newCount; ++k) {
    // Both lists run from the last era to the first, so a longer old list is matched at its tail:
    // with 6 old and 4 new nodes, k = 0 takes old position 2 and k = 3 takes position 5, the first
    // era's. With 4 old and 6 new, k = 0 to 3 take old positions and the last two keep their own.
    const std::size_t from = oldCount > newCount ? k + (oldCount - newCount) : k;
    UIEraItem* n = activeEraItems_[k].Get();
    if (from < oldCount) eraItemPositions_.push_back(oldPositions[from]);
    else eraItemPositions_.push_back(n ? n->transform()->localPosition() : eng::Vector3(0.f));
  }
  for (std::size_t k = 0; k < newCount; ++k) {
    UIEraItem* n = activeEraItems_[k].Get();
    if (!n) continue;
    // Starts each node one screen offset to the right of its slot; SlideNodes then brings it to
    // the stored position.
    n->transform()->SetLocalPosition(eraItemPositions_[k] + eng::Vector3(screenOffsetX, 0.f, 0.f));
    n->transform()->SetLocalScale(eng::Vector3(1.f));
  }
  auto frame2 = eng::Yield();
  co_await frame2;
  auto slideIn = SlideNodes(activeEraItems_, eraItemPositions_);
  co_await slideIn;
  SetBar(0.f);
  auto pause = eng::Delay(0.2f);
  co_await pause;
  // Needs the list still in setup order, which holds because nothing since the last setup has
  // reversed it.
  PlayTimelineAnimation();
}
