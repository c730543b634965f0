#include "ui/screens/menu/MMx2CardAdsButton.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/AdOrGemsPurchase.h"

void MMx2CardAdsButton::Fields(eng::FieldTable<MMx2CardAdsButton>& t) {
  ENG_FIELD_LIST(t, configSO, adsButton, adsCountText, adsImage, dimImage, flare, iconSprites);
}

void MMx2CardAdsButton::OnValidate() {
  if (!configSO) configSO = eng::World::Current().Service<ConfigService>().FirstLoaded<X2CardAdsConfigSO>();
}

void MMx2CardAdsButton::Start() {
  if (!configSO) return;
  started_ = true;
  if (adsButton) clickHandle_ = adsButton->onClick.AddListener(this, [this] { OnX2CardAdsButtonClicked(); });
  SetupButtonState();
  GameEventBus::OnLevelChange.Add(this, &MMx2CardAdsButton::SetupButtonState);
  GameEventBus::OnSkipAdsChange.Add(this, &MMx2CardAdsButton::SetUpAdsSprite);
}

void MMx2CardAdsButton::OnDestroy() {
  if (!started_) return;
  if (adsButton) adsButton->onClick.RemoveListener(clickHandle_);
  GameEventBus::OnLevelChange.Remove(this, &MMx2CardAdsButton::SetupButtonState);
  GameEventBus::OnSkipAdsChange.Remove(this, &MMx2CardAdsButton::SetUpAdsSprite);
}

namespace {
std::int32_t SkipAds() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->SkipAds : 0;
}
}  // namespace

void MMx2CardAdsButton::SetSprite(int index) {
  shownSprite_ = index;
  if (!adsImage || index < 0 || index >= static_cast<int>(iconSprites.size())) return;
  if (iconSprites[index].IsSet()) adsImage->SetSprite(iconSprites[index].Address);
}

void MMx2CardAdsButton::SetupButtonState() {
  const auto& player = DataManager::PlayerData;
  if (!player || !configSO) return;
  const std::int32_t timeline = player->LevelSaveData ? player->LevelSaveData->TimeLineIdDisplay : 0;
  const std::int32_t era = player->LevelSaveData ? player->LevelSaveData->EraId : 0;
  if (timeline < configSO->startShowTimeLine || (timeline == configSO->startShowTimeLine && era < configSO->startShowEra)) {
    gameObject()->SetActive(false);
    return;
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  canWatchAds = player->DailyAdsX2CardCount < configSO->adsLimitPerDay;
  if (dimImage) dimImage->SetEnabled(false);
  if (canWatchAds) {
    if (adsCountText)
      adsCountText->SetText(fmt::format("{0}/{1}", std::max(0, configSO->adsLimitPerDay - player->DailyAdsX2CardCount),
                                        configSO->adsLimitPerDay));
    SetSprite(SkipAds() < 1 ? kAdSprite : kSkipAdsSprite);
  } else {
    if (adsCountText) adsCountText->SetText(fmt::format("{0}", configSO->priceInGems));
    SetSprite(kGemSprite);
  }
  if (adsButton) adsButton->SetInteractable(true);
}

void MMx2CardAdsButton::SetUpAdsSprite() {
  if (shownSprite_ == kAdSprite || shownSprite_ == kSkipAdsSprite) SetSprite(SkipAds() < 1 ? kAdSprite : kSkipAdsSprite);
}

void MMx2CardAdsButton::OnX2CardAdsButtonClicked() {
  if (!configSO || (adsButton && !adsButton->IsInteractable())) return;
  // The cards go to the loaded wheel: without one nothing is paid for.
  GameplayManager* level = GameplayManager::Instance();
  if (!level || !level->Turnable) {
    eng::Log::Warning("extra cards: no wheel is loaded to receive them; nothing was spent");
    return;
  }
  AdOrGemsPurchase purchase;
  purchase.adsLeft = canWatchAds;
  purchase.placement = AdPlacement;
  purchase.priceInGems = configSO->priceInGems;
  purchase.source = "X2Card_MainMenu";
  purchase.onShortOfGems = [] {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
  };
  eng::Ref<MMx2CardAdsButton> self(this);
  purchase.reward = [self](bool viaAd) {
    if (MMx2CardAdsButton* b = self.Get()) b->OnVideoRewarded(viaAd);
  };
  awaitingAd_ = canWatchAds;
  purchase.Run();
}

void MMx2CardAdsButton::OnVideoRewarded(bool viaAd) {
  if (viaAd) {
    if (!awaitingAd_) return;
    awaitingAd_ = false;
  }
  try {
    if (viaAd && DataManager::PlayerData) DataManager::ClaimDailyAdsX2Card(true);
    GameplayManager* level = GameplayManager::Instance();
    if (WheelUnit* wheel = level ? level->Turnable.Get() : nullptr) {
      wheel->OnClaimX2CardAds(configSO->numOfCardsPerReward);
      eng::Log::Info("extra cards: {} cards for the coming run ({})", configSO->numOfCardsPerReward, viaAd ? "ad" : "gems");
    }
    SetupButtonState();
  } catch (const std::exception& e) {
    eng::Log::Error("extra cards: the reward failed: {}", e.what());
    eng::CrashReports::Report("extra cards reward failed", e.what());
  }
  if (adsButton) adsButton->SetInteractable(false);
  if (dimImage) dimImage->SetEnabled(true);
  if (flare) flare->SetActive(false);
}
