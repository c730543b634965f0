/*
 * Turns a map of pet ids and counts into cards and plays their reveal. InitData must run before
 * ShowLayerAsync, since it spawns the cards whose grid positions PlaySummonAnim records. The grid
 * first places the cards, is switched off while they are gathered in the middle and tweened back,
 * and is switched on again at the end. Closing the layer returns the cards to the pool.
 */
#include "ui/screens/heroes/UIPopupSummonPetReward.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"
#include "framework/shell/SoundManager.h"
#include "ui/framework/UI_Utility.h"
#include "ui/screens/heroes/PetUtils.h"

void UIPopupSummonPetReward::InitData(std::map<std::int32_t, std::int32_t> rewards) {
  rewards_ = std::move(rewards);
  // The grid has to be on here so that it can place the new cards before the animation reads their
  // positions.
  SetLayout(true);
  UI_Utility::SetActive(cardContainerCG.Get(), false);
  SpawnRewards();
}

void UIPopupSummonPetReward::SetLayout(bool on) {
  if (CenteredGridLayoutGroup* grid = gridLayoutGroup.Get()) grid->SetEnabled(on);
  if (eng::ContentSizeFitter* fitter = contentSizeFitter.Get()) fitter->SetEnabled(on);
}

void UIPopupSummonPetReward::SetCloseButtons(bool shown) {
  for (const auto& b : closeButtons)
    if (eng::GameObject* go = b.Get()) go->SetActive(shown);
}

void UIPopupSummonPetReward::SpawnRewards() {
  if (!cardPool_) cardPool_ = std::make_unique<MonoPool<UIPetCardReward>>(petCardRewardPF.Get(), content.Get());
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  cardPool_->BeginSetup();
  // The map iterates in ascending pet id, which fixes the order of the cards.
  for (const auto& [id, count] : rewards_) {
    const PetData* pet = table ? table->GetPetDataById(id) : nullptr;
    if (!pet) continue;  // a pet the table no longer has: no card
    if (UIPetCardReward* card = cardPool_->Get()) card->Setup(*pet, count);
  }
  cardPool_->EndSetup();
}

void UIPopupSummonPetReward::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  eng::StartTask(this, PlaySummonAnim());
}

void UIPopupSummonPetReward::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  if (cardPool_) cardPool_->ReleasePool();
}

eng::Task<void> UIPopupSummonPetReward::PlaySummonAnim() {
  eng::RectTransform* area = content.Get();
  // This exit comes before the close buttons are hidden, so the popup can still be closed when
  // there is no content area.
  if (!area) co_return;
  const eng::Rect r = area->rect();
  // Measured from the top-left corner with y pointing up, hence the minus: an 800 by 600 area
  // gives (400, -300).
  const eng::Vector2 centre{r.width * 0.5f, -r.height * 0.5f};
  // The targets must be taken while the grid's placement still stands; the move to the centre
  // below overwrites it. Inactive children get no target.
  cardTargets_.clear();
  for (eng::Transform* child : area->children())
    if (auto* rt = dynamic_cast<eng::RectTransform*>(child); rt && rt->gameObject()->activeSelf())
      cardTargets_.emplace_back(eng::Ref<eng::RectTransform>(rt), rt->anchoredPosition());

  SetCloseButtons(false);
  if (eng::GameObject* egg = eggBreakAnim.Get()) egg->SetActive(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(soundSummon);
  auto wait1 = eng::Delay(EggSeconds);
  co_await wait1;

  if (eng::GameObject* egg = eggBreakAnim.Get()) egg->SetActive(false);
  // An enabled grid could put the cards back in their cells and work against the tweens.
  SetLayout(false);
  for (auto& [card, target] : cardTargets_)
    if (eng::RectTransform* rt = card.Get()) {
      rt->SetAnchoredPosition(centre);
      rt->SetLocalScale({1.2f, 1.2f, 1.2f});
    }
  UI_Utility::SetActive(cardContainerCG.Get(), true);
  auto wait2 = eng::Delay(PopDelay);
  co_await wait2;

  // Cards shrink from 1.2 to 1. OutBack overshoots, so they dip slightly below full size before
  // settling.
  for (auto& [card, target] : cardTargets_)
    if (eng::RectTransform* rt = card.Get())
      eng::UiTween::LocalScale(rt, {1.f, 1.f, 1.f}, PopSeconds).SetEase(eng::Ease::OutBack).SetLink(this);
  // Waiting the full pop time keeps the flight from starting while the scale is still moving.
  auto wait3 = eng::Delay(PopSeconds);
  co_await wait3;

  for (auto& [card, target] : cardTargets_)
    if (eng::RectTransform* rt = card.Get())
      eng::UiTween::AnchorPos(rt, target, FlySeconds).SetEase(eng::Ease::OutQuart).SetLink(this);
  auto wait4 = eng::Delay(FlySeconds);
  co_await wait4;

  UI_Utility::SetActive(cardContainerCG.Get(), true);
  // By now each card is at its recorded cell, so the grid can take over without a jump. The close
  // buttons return after 3.25 + 0.2 + 0.4 + 0.6 = 4.45 seconds of waits.
  SetLayout(true);
  SetCloseButtons(true);
}
