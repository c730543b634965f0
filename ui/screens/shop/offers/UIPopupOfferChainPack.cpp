/*
 * Shows a chain of free and paid steps taken in order, with a progress slider and a countdown.
 * InitData builds the rows from the config once and on later openings just refreshes them;
 * ShowLayerAsync then scrolls to the last claimed row and starts the countdown. Progress lives in
 * DataManager, and rows and slider are redrawn from it after a claim or purchase arrives over the
 * event bus. Steps are numbered from 1 while the row list is indexed from 0. The popup closes
 * itself when all steps are claimed.
 */
#include "ui/screens/shop/offers/UIPopupOfferChainPack.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/OfferChainPackHelper.h"

void UIPopupSpecialOfferPack::Fields(eng::FieldTable<UIPopupSpecialOfferPack>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, specialOfferPackConfigSO, specialOfferItemTemplate, contentParent, scrollRect, slider, sliderValueText,
                 countdownText, countdownObject, lastPrizeButton, closeButtons);
}

void UIPopupSpecialOfferPack::ResolveConfig() {
  if (!specialOfferPackConfigSO)
    specialOfferPackConfigSO = eng::World::Current().Service<ConfigService>().FirstLoaded<SpecialOfferPackConfigSO>();
}

void UIPopupSpecialOfferPack::Awake() {
  LayerBase::Awake();
  ResolveConfig();
  for (const auto& b : closeButtons)
    if (b) closeHandles_.push_back(b->onClick.AddListener(this, [this] { OnClosePopup(); }));
  // The countdown redraws its text while it runs, but once it is over no tick follows, so a
  // language change has to redraw it here.
  GameEventBus::OnLanguageChangedEvent.Add(this, [this] { UpdateCountdownText(); });
}

std::int32_t UIPopupSpecialOfferPack::StepCount() const {
  return specialOfferPackConfigSO ? static_cast<std::int32_t>(specialOfferPackConfigSO->specialOfferPackConfigData.size()) : 0;
}

void UIPopupSpecialOfferPack::DestroyRows() {
  std::vector<eng::Ref<SpecialOfferItem>> rows;
  // The member list is emptied first, so code that runs during the destruction does not meet
  // half-destroyed rows.
  rows.swap(spawnedItems);
  for (auto& r : rows)
    if (SpecialOfferItem* row = r.Get()) eng::Object::DestroyImmediate(row->gameObject());
}

void UIPopupSpecialOfferPack::InitData() {
  LayerBase::InitData();
  // The stack sets a new layer up before its first frame wakes it.
  ResolveConfig();
  // A grant may have advanced the chain while the popup was closed (a start-up re-delivery):
  // count again, as the rows do.
  cachedClaimedCount = -1;
  // Later openings keep the rows and stop here, which also keeps the two bus listeners at the end
  // from being added a second time.
  if (isInitialized) {
    RefreshItemsState();
    UpdateSlider();
    return;
  }
  SpecialOfferItem* rowTemplate = specialOfferItemTemplate.Get();
  if (!specialOfferPackConfigSO || !rowTemplate || !contentParent) {
    // isInitialized stays false on this path, so the next InitData tries to build the rows again.
    UpdateSlider();
    return;
  }
  DestroyRows();
  const auto& steps = specialOfferPackConfigSO->specialOfferPackConfigData;
  for (std::size_t p = 0; p < steps.size(); ++p) {
    const SpecialOfferPackConfigData& step = steps[p];
    const auto index = static_cast<std::int32_t>(p + 1);
    SpecialOfferItem* row = eng::Instantiate(rowTemplate, contentParent.Get()).Get();
    if (!row) continue;
    row->gameObject()->SetName("Step" + std::to_string(index));
    // A free step is passed as None, whatever category its config entry holds.
    row->SetupItem(step.RewardItems, index, step.IsPaid ? step.IAPCategory : IAPCategory::None);
    // The purchase service grants what the catalogue lists: the step's own rewards are written
    // there, so a step sold here grants what its row shows. The shipped catalogue already
    // agrees with the steps, so a purchase delivered before this popup opened grants the same.
    if (const IAPProduct* product = OfferPopupParts::ProductOf(step.IAPCategory))
      if (product->Rewards != step.RewardItems) const_cast<IAPProduct*>(product)->Rewards = step.RewardItems;
    if (DataManager::IsSpecialOfferItemClaimed(index)) row->IsClaimed(true);
    row->gameObject()->SetActive(true);
    spawnedItems.emplace_back(row);
  }
  if (lastPrizeButton) lastPrizeButton->SetUpData(steps.empty() ? nullptr : &steps.back().RewardItems);
  RefreshItemsState();
  UpdateSlider();
  GameEventBus::OnClaimFreeSpecialOfferPack.Add(this, [this](std::int32_t step) { OnClaimFree(step); });
  GameEventBus::OnPurchaseSpecialOfferPack.Add(this, [this](std::int32_t step) { OnPurchased(step); });
  isInitialized = true;
}

void UIPopupSpecialOfferPack::ResetInitialization() {
  isInitialized = false;
  DestroyRows();
}

void UIPopupSpecialOfferPack::RefreshItemsState() {
  if (spawnedItems.empty()) return;
  // Step 1 is never locked, and the next step in line is unlocked. With steps 1 and 2 claimed out
  // of 5 and 3 next, rows 1 and 3 are unlocked, 4 and 5 are locked, and row 2 just gets its
  // claimed mark.
  const std::int32_t next = DataManager::GetNextUnlockSpecialOfferItemIndex();
  for (std::size_t p = 0; p < spawnedItems.size(); ++p) {
    SpecialOfferItem* row = spawnedItems[p].Get();
    if (!row) continue;
    const auto index = static_cast<std::int32_t>(p + 1);
    const bool claimed = DataManager::IsSpecialOfferItemClaimed(index);
    row->IsClaimed(claimed);
    if (p == 0 || next == index)
      row->UnlockItem();
    else if (!claimed)
      row->LockItem();
  }
}

void UIPopupSpecialOfferPack::UpdateSlider() {
  if (!slider) return;
  const std::int32_t n = StepCount();
  if (n <= 0) {
    slider->SetMaxValue(1.f);
    slider->SetValue(0.f);
    if (sliderValueText) sliderValueText->SetText("0/0");
    return;
  }
  // A negative cache means count again; the claim and purchase handlers set it to -1 before
  // calling this. With 2 of 5 claimed, the bar stands at 2 and the text reads 2/5.
  if (cachedClaimedCount < 0) cachedClaimedCount = DataManager::GetCurrentClaimedSpecialOfferItemIndex();
  slider->SetMaxValue(static_cast<float>(n));
  slider->SetValue(static_cast<float>(cachedClaimedCount));
  if (sliderValueText) sliderValueText->SetText(std::to_string(cachedClaimedCount) + "/" + std::to_string(n));
}

void UIPopupSpecialOfferPack::OnClaimFree(std::int32_t step) {
  // A free step is stored as claimed here, unlike a paid one. This has to come before the redraws,
  // which read the claims back from DataManager.
  DataManager::ClaimSpecialOfferItem(step, true);
  cachedClaimedCount = -1;
  RefreshItemsState();
  UpdateSlider();
  CheckClose();
}

void UIPopupSpecialOfferPack::OnPurchased(std::int32_t) {
  // The grant has advanced the chain already.
  cachedClaimedCount = -1;
  RefreshItemsState();
  UpdateSlider();
  CheckClose();
}

void UIPopupSpecialOfferPack::CheckClose() {
  if (!specialOfferPackConfigSO) return;
  GameEventBus::OnCheckSpecialOfferPackStatus.Invoke();
  if (!SpecialOfferPackHelper::HasClaimedAllItems(StepCount())) return;
  if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
}

void UIPopupSpecialOfferPack::OnClosePopup() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  const auto* steps = specialOfferPackConfigSO ? &specialOfferPackConfigSO->specialOfferPackConfigData : nullptr;
  // The last-chance question is for an expired offer whose current step has to be paid for. With a
  // free step waiting the popup closes at once, and the offer is not marked as seen.
  if (SpecialOfferPackHelper::IsOfferExpired() && !SpecialOfferPackHelper::IsCurrentItemFree(steps)) {
    layers->ShowPopupLastChange(
        [] {
          DataManager::SetSeenOfferAfterExpired(true);
          GameEventBus::OnCheckSpecialOfferPackStatus.Invoke();
          if (LayerManager* m = LayerManager::Existing()) m->CloseLastLayerGroup();
        },
        nullptr);
    return;
  }
  GameEventBus::OnCheckSpecialOfferPackStatus.Invoke();
  layers->CloseLastLayerGroup();
}

void UIPopupSpecialOfferPack::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  eng::StartTask(this, ScrollToLastClaimed());
  StartCountdown();
}

void UIPopupSpecialOfferPack::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.f);
}

float UIPopupSpecialOfferPack::ScrollTarget() {
  const std::int32_t claimed = DataManager::GetCurrentClaimedSpecialOfferItemIndex();
  // The count is 1-based: with 3 claimed, the row is spawnedItems[2]. With none claimed, or fewer
  // rows than claims, the target is 0.
  if (claimed < 1 || static_cast<std::size_t>(claimed - 1) >= spawnedItems.size()) return 0.f;
  SpecialOfferItem* row = spawnedItems[static_cast<std::size_t>(claimed - 1)].Get();
  eng::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
  eng::RectTransform* viewport = scrollRect ? scrollRect->viewRect() : nullptr;
  if (!row || !content || !viewport) return 0.f;
  // The row's corners and the content height read below depend on the layout, which may not have
  // been computed yet for new rows.
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  auto* rowRect = dynamic_cast<eng::RectTransform*>(row->transform());
  if (!rowRect) return 0.f;
  // The row's top edge in the content's own space.
  const float top = content->InverseTransformPoint(rowRect->GetWorldCorners()[1]).y;
  const float viewHeight = viewport->rect().height;
  // Suppose an offset of 0.1, a view 800 high, content 1600 high and the row's top at -900: 80 +
  // 900 = 980, but the largest scroll is 1600 - 800 = 800, so 800 is returned. The max inside the
  // limit keeps it at 0 when the content is shorter than the view.
  float target = ScrollViewportOffset * viewHeight - top;
  target = std::max(target, 0.f);
  return std::min(target, std::max(0.f, content->rect().height - viewHeight));
}

eng::Task<void> UIPopupSpecialOfferPack::ScrollToLastClaimed() {
  auto start = eng::Delay(ScrollStartDelay);
  co_await start;
  if (!scrollRect || spawnedItems.empty()) co_return;
  auto settle = eng::Delay(ScrollSettleDelay);
  co_await settle;
  eng::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
  if (!content || DataManager::GetCurrentClaimedSpecialOfferItemIndex() < 1) co_return;
  const float target = ScrollTarget();
  // The tween's getter and setter run over later frames, so they hold a Ref and test it instead of
  // keeping the raw pointer.
  eng::Ref<eng::RectTransform> moved(content);
  eng::Tween::To<float>(
      this, [moved] { return moved ? moved->anchoredPosition().y : 0.f; },
      [moved](float y) {
        if (moved) moved->SetAnchoredPosition({moved->anchoredPosition().x, y});
      },
      target, ScrollDuration)
      .SetEase(eng::Ease::OutCubic);
}

std::string UIPopupSpecialOfferPack::CountdownText(double seconds) {
  if (seconds <= CountdownEndThresholdSeconds) return TextUtility::GetI2("ui_popup_notify_title");
  // Rounded down so the text does not promise more than is left. 93784.6 becomes 93784: 1 day, and
  // the remaining 7384 seconds give 2 h, 3 m and 4 s, shown as 1d 2h 3m 4s. Exactly 3600 gives 1h
  // 0m 0s.
  const auto total = static_cast<std::int64_t>(std::floor(seconds));
  const std::int64_t days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60, secs = total % 60;
  auto s = [](std::int64_t v) { return std::to_string(v); };
  std::string span;
  if (days >= 1)
    span = s(days) + "d " + s(hours) + "h " + s(minutes) + "m " + s(secs) + "s";
  else if (total >= 3600)
    span = s(hours) + "h " + s(minutes) + "m " + s(secs) + "s";
  else
    span = s(minutes) + "m " + s(secs) + "s";
  return TextUtility::GetI2("special_bundle_time") + " " + span;
}

void UIPopupSpecialOfferPack::UpdateCountdownText() {
  if (!countdownText) return;
  countdownText->SetText(CountdownText(SpecialOfferPackHelper::GetRemainingTimeSeconds()));
  if (countdownObject && !countdownObject->activeSelf()) countdownObject->SetActive(true);
}

void UIPopupSpecialOfferPack::StartCountdown() {
  // One loop at a time, and none after the countdown has ended: later showings keep the final
  // text.
  if (isCountdownRunning || isCountdownFinished) return;
  if (specialOfferPackConfigSO) SpecialOfferPackHelper::InitializeOfferTime(specialOfferPackConfigSO->offerDurationHours);
  isCountdownRunning = true;
  eng::StartTask(this, RunCountdown());
}

eng::Task<void> UIPopupSpecialOfferPack::RunCountdown() {
  while (isCountdownRunning && gameObject()->activeInHierarchy()) {
    const double left = SpecialOfferPackHelper::GetRemainingTimeSeconds();
    if (left > 0) {
      UpdateCountdownText();
      auto tick = eng::Delay(CountdownIntervalSeconds, true);
      co_await tick;
      continue;
    }
    // Clearing the running flag ends the loop, and the finished flag keeps later showings from
    // starting it, so the status event below is raised once from here.
    isCountdownRunning = false;
    isCountdownFinished = true;
    UpdateCountdownText();
    GameEventBus::OnCheckSpecialOfferPackStatus.Invoke();
  }
  // Stopped by a hide: the next showing starts it again.
  isCountdownRunning = false;
}

void UIPopupSpecialOfferPack::OnDestroy() {
  // Makes the countdown loop stop at its next test.
  isCountdownRunning = false;
  for (std::size_t i = 0; i < closeHandles_.size() && i < closeButtons.size(); ++i)
    if (closeButtons[i] && closeHandles_[i]) closeButtons[i]->onClick.RemoveListener(closeHandles_[i]);
  closeHandles_.clear();
  LayerBase::OnDestroy();
}
