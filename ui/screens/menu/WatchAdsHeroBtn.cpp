/*
 * Sells single spins of the hero wheel, for an ad while the daily count allows it and for gems
 * after that. A click first checks that the wheel has a hero to reach, then hands the sale to
 * AdOrGemsPurchase, whose reward callback claims the ad, starts the spin and dims the button.
 * SetupButtonState derives the offer from the save record and clears the dimming. It also sets
 * canWatchAd, which decides how the next click is paid.
 */
#include "ui/screens/menu/WatchAdsHeroBtn.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/HeroListDataSO.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/AdOrGemsPurchase.h"
#include "ui/screens/menu/HeroSpinWheel.h"
#include "ui/screens/shop/UIShopTab.h"

void WatchAdsHeroBtn::Fields(eng::FieldTable<WatchAdsHeroBtn>& t) {
  ENG_FIELD_LIST(t, configSO, adsButton, adsCountText, adsImage, dimImage, adsIconSprite, gemIconSprite, skipAdsIconSprite,
                 _heroSpinWheel, spinGO);
}

void WatchAdsHeroBtn::OnValidate() {
  if (!configSO) configSO = eng::World::Current().Service<ConfigService>().FirstLoaded<WatchAdsHeroConfigSO>();
}

void WatchAdsHeroBtn::Start() {
  // Without a configuration nothing is hooked up and started_ stays false, which tells OnDestroy
  // that there is nothing to remove.
  if (!configSO) return;
  started_ = true;
  if (!_heroSpinWheel) _heroSpinWheel = gameObject()->GetComponent<HeroSpinWheel>();
  if (adsButton) clickHandle_ = adsButton->onClick.AddListener(this, [this] { OnButtonClicked(); });
  SetupButtonState();
  GameEventBus::OnEndGamePlay.Add(this, &WatchAdsHeroBtn::SetupButtonState);
  GameEventBus::OnSpinWheelNotFromButton.Add(this, &WatchAdsHeroBtn::SetSpinFromThisButtonFalse);
  GameEventBus::OnSkipAdsChange.Add(this, &WatchAdsHeroBtn::SetUpAdsSprite);
  if (HeroSpinWheel* wheel = _heroSpinWheel.Get()) {
    wheel->OnSpinStarted.Add(this, &WatchAdsHeroBtn::OnSpinStarted);
    wheel->OnWheelAnimationCompleted.Add(this, &WatchAdsHeroBtn::OnSpinEnded);
  }
}

void WatchAdsHeroBtn::OnDestroy() {
  if (!started_) return;
  if (adsButton) adsButton->onClick.RemoveListener(clickHandle_);
  GameEventBus::OnEndGamePlay.Remove(this, &WatchAdsHeroBtn::SetupButtonState);
  GameEventBus::OnSpinWheelNotFromButton.Remove(this, &WatchAdsHeroBtn::SetSpinFromThisButtonFalse);
  GameEventBus::OnSkipAdsChange.Remove(this, &WatchAdsHeroBtn::SetUpAdsSprite);
  if (HeroSpinWheel* wheel = _heroSpinWheel.Get()) {
    wheel->OnSpinStarted.Remove(this, &WatchAdsHeroBtn::OnSpinStarted);
    wheel->OnWheelAnimationCompleted.Remove(this, &WatchAdsHeroBtn::OnSpinEnded);
  }
}

namespace {
std::int32_t SkipAds() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->SkipAds : 0;
}
}  // namespace

void WatchAdsHeroBtn::SetIcon(Icon icon) {
  // Remembered even if no sprite can be set, because SetUpAdsSprite decides by this value whether
  // the button is offering an ad.
  shownIcon_ = icon;
  const AssetAddress* sprite = icon == Icon::Ad        ? &adsIconSprite
                               : icon == Icon::SkipAds ? &skipAdsIconSprite
                               : icon == Icon::Gem     ? &gemIconSprite
                                                       : nullptr;
  if (adsImage && sprite && sprite->IsSet()) adsImage->SetSprite(sprite->Address);
}

void WatchAdsHeroBtn::SetupButtonState() {
  const auto& player = DataManager::PlayerData;
  eng::GameObject* shown = adsButton ? adsButton->gameObject() : gameObject();
  if (!player) {
    shown->SetActive(false);
    return;
  }
  if (!configSO) return;
  // With a limit of 3, counts 0 to 2 still offer an ad, and a count of 3 switches the button to
  // gems.
  canWatchAd = player->DailyAdsWatchHeroCount < configSO->adsLimitPerDay;
  // Cleared before the last line reads it, so a refresh leaves the button clickable.
  if (dimImage) dimImage->SetEnabled(false);
  if (canWatchAd) {
    // Shows what is left of the day: 1 watched out of 3 gives "2/3".
    if (adsCountText)
      adsCountText->SetText(fmt::format("{0}/{1}", std::max(0, configSO->adsLimitPerDay - player->DailyAdsWatchHeroCount),
                                        configSO->adsLimitPerDay));
    if (adsIconSprite.IsSet()) SetIcon(SkipAds() > 0 ? Icon::SkipAds : Icon::Ad);
  } else {
    if (adsCountText) adsCountText->SetText(fmt::format("{0}", configSO->priceInGems));
    SetIcon(Icon::Gem);
  }
  if (adsButton) adsButton->SetInteractable(!(dimImage && dimImage->enabled()));
}

// Swaps between the two ad icons only; the gem icon and the state before the first set-up are left
// alone.
void WatchAdsHeroBtn::SetUpAdsSprite() {
  if (shownIcon_ == Icon::Ad || shownIcon_ == Icon::SkipAds) SetIcon(SkipAds() > 0 ? Icon::SkipAds : Icon::Ad);
}

void WatchAdsHeroBtn::OnButtonClicked() {
  if (!configSO) return;
  HeroSpinWheel* wheel = _heroSpinWheel.Get();
  // Nothing is taken for a spin that could not find a hero.
  if (wheel == nullptr || !wheel->CanPickTarget(true)) {
    eng::Log::Warning("switch hero: no other owned hero to spin to; nothing was spent");
    return;
  }
  AdOrGemsPurchase purchase;
  // Uses the decision of the last refresh, so the click is paid in the way the button displays.
  purchase.adsLeft = canWatchAd;
  purchase.placement = AdPlacement;
  purchase.priceInGems = configSO->priceInGems;
  purchase.source = "WatchHero_MainMenu";
  purchase.onShortOfGems = [] {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowShopMore(UIShopTab::Gems);
  };
  // An ad takes time to play, so the reward reaches the button through a Ref and is dropped if the
  // button is gone by then.
  eng::Ref<WatchAdsHeroBtn> self(this);
  purchase.reward = [self](bool viaAd) {
    if (WatchAdsHeroBtn* b = self.Get()) b->OnVideoRewarded(viaAd);
  };
  // Set before Run, so the flag is in place however soon the reward arrives.
  awaitingAd_ = canWatchAd;
  purchase.Run();
}

void WatchAdsHeroBtn::OnVideoRewarded(bool viaAd) {
  if (viaAd) {
    // One ad pays for one spin: a repeated callback finds the flag cleared and stops here. Gem
    // rewards do not pass this test.
    if (!awaitingAd_) return;
    awaitingAd_ = false;
    // Claimed before the refresh below, which reads the daily count again.
    DataManager::ClaimDailyAdsWatchHero(true);
  }
  spinFromThisButton = true;
  eng::Log::Info("switch hero: a spin bought ({})", viaAd ? "ad" : "gems");
  if (spinGO) spinGO->SetActive(true);
  if (HeroSpinWheel* wheel = _heroSpinWheel.Get()) eng::StartTask(wheel, wheel->SpinToTargetWithRandomOffset(true));
  // The refresh has to come before the dimming, because it clears the dimming and makes the button
  // clickable; in the other order the button could be pressed during the bought spin.
  SetupButtonState();
  if (adsButton) adsButton->SetInteractable(false);
  if (dimImage) dimImage->SetEnabled(true);
}

void WatchAdsHeroBtn::OnSpinStarted() {
  if (adsButton) adsButton->SetInteractable(false);
}

void WatchAdsHeroBtn::OnSpinEnded() {
  // A spin bought here leaves the button locked. Once the flag has been cleared, a later spin from
  // elsewhere still does not unlock it while the dimming is on; only a refresh removes that.
  if (spinFromThisButton) return;
  if (adsButton) adsButton->SetInteractable(!(dimImage && dimImage->enabled()));
}

std::int32_t WatchAdsHeroBtn::GetHeroIDRandom() const {
  try {
    ConfigHolder* holder = ConfigHolder::Instance();
    const auto era = holder ? holder->GetCurrentEraConfig() : nullptr;
    if (!era || !era->HeroList) return 0;
    GameplayManager* level = GameplayManager::Instance();
    const WheelUnit* wheel = level ? level->Turnable.Get() : nullptr;
    const std::int32_t current = wheel ? wheel->CurrentHeroId() : -1;
    // If the era lists heroes 1, 2, 3 and 5, the player lacks 5 and the wheel shows 2, the draw is
    // between 1 and 3.
    std::vector<std::int32_t> candidates;
    for (const HeroTuple& hero : era->HeroList->HeroList)
      if (hero.ID != current && DataManager::HasHero(hero.ID)) candidates.push_back(hero.ID);
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  } catch (const std::exception&) {
    // A failed lookup ends like an empty choice, so callers have just the one value, 0, to handle.
    return 0;
  }
}
