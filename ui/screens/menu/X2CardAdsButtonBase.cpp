/*
 * Runs a button that offers extra cards for an ad or for gems. Start hooks up the click and the
 * refresh events and calls SetupButtonState, which hides the button or picks the ad or the gem
 * offer from the player's progress and the day's count. A click builds an AdOrGemsPurchase whose
 * reward callback leads to OnVideoRewarded, where the cards are given and the button is locked
 * until the next set-up. Subclasses supply the count, the wheel and the grant through the virtual
 * methods.
 */
#include "ui/screens/menu/X2CardAdsButtonBase.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/AdOrGemsPurchase.h"

void X2CardAdsButtonBase::Fields(eng::FieldTable<X2CardAdsButtonBase>& t) {
  ENG_FIELD_LIST(t, configSO, adsButton, adsCountText, adsImage, dimImage, flare, iconSprites);
}

void X2CardAdsButtonBase::OnValidate() {
  if (!configSO) configSO = eng::World::Current().Service<ConfigService>().FirstLoaded<X2CardAdsConfigSO>();
}

void X2CardAdsButtonBase::Start() {
  // Without a configuration nothing is subscribed and started_ stays false, which tells OnDestroy
  // that there is nothing to undo.
  if (!configSO) return;
  started_ = true;
  if (adsButton) clickHandle_ = adsButton->onClick.AddListener(this, [this] { OnX2CardAdsButtonClicked(); });
  SetupButtonState();
  WatchRefreshes(true);
  GameEventBus::OnSkipAdsChange.Add(this, &X2CardAdsButtonBase::SetUpAdsSprite);
}

void X2CardAdsButtonBase::OnDestroy() {
  if (!started_) return;
  if (adsButton) adsButton->onClick.RemoveListener(clickHandle_);
  WatchRefreshes(false);
  GameEventBus::OnSkipAdsChange.Remove(this, &X2CardAdsButtonBase::SetUpAdsSprite);
}

namespace {
// Reads as 0 without player or currency data, which selects the ordinary ad icon; 1 or more
// selects the skip-ads icon.
std::int32_t SkipAds() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->SkipAds : 0;
}
}  // namespace

void X2CardAdsButtonBase::SetSprite(int index) {
  // Recorded before the checks, so SetUpAdsSprite still knows which offer is up when the image or
  // its icon is missing.
  shownSprite_ = index;
  if (!adsImage || index < 0 || index >= static_cast<int>(iconSprites.size())) return;
  if (iconSprites[index].IsSet()) adsImage->SetSprite(iconSprites[index].Address);
}

void X2CardAdsButtonBase::SetupButtonState() {
  const auto& player = DataManager::PlayerData;
  const std::int32_t* count = DailyAdsCount();
  // With any of these missing the button keeps the state it had, shown or hidden.
  if (!player || !configSO || count == nullptr) return;
  const std::int32_t timeline = player->LevelSaveData ? player->LevelSaveData->TimeLineIdDisplay : 0;
  const std::int32_t era = player->LevelSaveData ? player->LevelSaveData->EraId : 0;
  // The era only breaks a tie between equal timelines. With a start at timeline 2, era 3, a player
  // at 2/2 gets no button, while 2/3 and 3/0 do.
  if (timeline < configSO->startShowTimeLine || (timeline == configSO->startShowTimeLine && era < configSO->startShowEra)) {
    gameObject()->SetActive(false);
    return;
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  canWatchAds = *count < configSO->adsLimitPerDay;
  if (dimImage) dimImage->SetEnabled(false);
  if (canWatchAds) {
    // With a limit of 3 and a count of 1 the text reads "2/3"; at a count of 3 the other branch
    // shows the gem price instead.
    if (adsCountText)
      adsCountText->SetText(fmt::format("{0}/{1}", std::max(0, configSO->adsLimitPerDay - *count), configSO->adsLimitPerDay));
    SetSprite(SkipAds() < 1 ? kAdSprite : kSkipAdsSprite);
  } else {
    if (adsCountText) adsCountText->SetText(fmt::format("{0}", configSO->priceInGems));
    SetSprite(kGemSprite);
  }
  if (adsButton) adsButton->SetInteractable(true);
}

void X2CardAdsButtonBase::SetUpAdsSprite() {
  // A gem icon stays as it is, since skipping ads does not change a gem offer; so does the -1 from
  // before the first set-up.
  if (shownSprite_ == kAdSprite || shownSprite_ == kSkipAdsSprite) SetSprite(SkipAds() < 1 ? kAdSprite : kSkipAdsSprite);
}

void X2CardAdsButtonBase::OnX2CardAdsButtonClicked() {
  if (!configSO || (adsButton && !adsButton->IsInteractable())) return;
  if (!HasWheel()) {
    eng::Log::Warning("{}: no wheel is there to receive the cards; nothing was spent", LogName());
    return;
  }
  AdOrGemsPurchase purchase;
  purchase.adsLeft = canWatchAds;
  purchase.placement = Placement();
  purchase.priceInGems = configSO->priceInGems;
  purchase.source = Source();
  purchase.onShortOfGems = [] {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
  };
  // The reward may arrive after the button is gone, so the callback goes through a Ref and does
  // nothing when Get returns null.
  eng::Ref<X2CardAdsButtonBase> self(this);
  purchase.reward = [self](bool viaAd) {
    if (X2CardAdsButtonBase* b = self.Get()) b->OnVideoRewarded(viaAd);
  };
  // Set before Run, so that a reward delivered during that call is already expected.
  awaitingAd_ = canWatchAds;
  purchase.Run();
}

void X2CardAdsButtonBase::OnVideoRewarded(bool viaAd) {
  if (viaAd) {
    if (!awaitingAd_) return;
    awaitingAd_ = false;
  }
  try {
    // Counted before the cards are given, so the ad is used up even if GiveCards throws, and
    // SetupButtonState below decides on the count as it stands after this ad.
    if (viaAd && DataManager::PlayerData) CountDailyAd();
    if (HasWheel()) {
      GiveCards(configSO->numOfCardsPerReward);
      eng::Log::Info("{}: {} cards ({})", LogName(), configSO->numOfCardsPerReward, viaAd ? "ad" : "gems");
    }
    SetupButtonState();
  } catch (const std::exception& e) {
    // A failing reward is reported and the button stays spent.
    eng::Log::Error("{}: the reward failed: {}", LogName(), e.what());
    eng::CrashReports::Report(LogName() + " reward failed", e.what());
  }
  // Reached whether or not the reward threw. It has to come after SetupButtonState, which enables
  // the button and clears the dimming: the label already shows the next offer, but clicks wait for
  // another set-up.
  if (adsButton) adsButton->SetInteractable(false);
  if (dimImage) dimImage->SetEnabled(true);
  if (flare) flare->SetActive(false);
}
