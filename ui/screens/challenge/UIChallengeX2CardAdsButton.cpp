#include "ui/screens/challenge/UIChallengeX2CardAdsButton.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/TowerAttackChallengeManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/challenge/ChallengeWheelCards.h"
#include "ui/screens/menu/AdOrGemsPurchase.h"

void UIChallengeX2CardAdsButton::Fields(eng::FieldTable<UIChallengeX2CardAdsButton>& t) {
  ENG_FIELD_LIST(t, configSO, adsButton, adsCountText, adsImage, dimImage, flare, iconSprites);
}

void UIChallengeX2CardAdsButton::OnValidate() {
  if (!configSO) configSO = eng::World::Current().Service<ConfigService>().FirstLoaded<X2CardAdsConfigSO>();
}

void UIChallengeX2CardAdsButton::Start() {
  if (!configSO) return;
  started_ = true;
  if (adsButton) clickHandle_ = adsButton->onClick.AddListener(this, [this] { OnX2CardAdsButtonClicked(); });
  ChallengeWheelCards::LayerInit(Mode()).Register(this, &UIChallengeX2CardAdsButton::SetupButtonState);
  GameEventBus::OnSkipAdsChange.Add(this, &UIChallengeX2CardAdsButton::SetUpAdsSprite);
  SetupButtonState();
}

void UIChallengeX2CardAdsButton::OnDestroy() {
  if (!started_) return;
  if (adsButton) adsButton->onClick.RemoveListener(clickHandle_);
  ChallengeWheelCards::LayerInit(Mode()).UnRegister(this, &UIChallengeX2CardAdsButton::SetupButtonState);
  GameEventBus::OnSkipAdsChange.Remove(this, &UIChallengeX2CardAdsButton::SetUpAdsSprite);
}

namespace {
std::int32_t SkipAds() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->SkipAds : 0;
}
}  // namespace

std::int32_t* UIChallengeX2CardAdsButton::DailyCount() const {
  const auto& p = DataManager::PlayerData;
  if (!p) return nullptr;
  if (Mode() == ChallengeMode::TowerAttack)
    return p->TowerAttackData ? &p->TowerAttackData->DailyAdsTowerAttackX2CardCount : nullptr;
  return p->WaveDefenseData ? &p->WaveDefenseData->DailyAdsWaveDefenseX2CardCount : nullptr;
}

WheelUnit* UIChallengeX2CardAdsButton::ArenaWheel() const {
  ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance();
  if (challenge == nullptr) return nullptr;
  if (Mode() == ChallengeMode::TowerAttack) {
    TowerAttackChallengeManager* m = challenge->towerAttackChallengeManager.Get();
    return m ? m->Turnable() : nullptr;
  }
  WaveDefenseChallengeManager* m = challenge->waveDefenseChallengeManager.Get();
  return m ? m->Turnable() : nullptr;
}

void UIChallengeX2CardAdsButton::SetSprite(int index) {
  shownSprite_ = index;
  if (!adsImage || index < 0 || index >= static_cast<int>(iconSprites.size())) return;
  if (iconSprites[index].IsSet()) adsImage->SetSprite(iconSprites[index].Address);
}

void UIChallengeX2CardAdsButton::SetupButtonState() {
  const auto& player = DataManager::PlayerData;
  const std::int32_t* count = DailyCount();
  if (!player || !configSO || count == nullptr) return;
  const std::int32_t timeline = player->LevelSaveData ? player->LevelSaveData->TimeLineIdDisplay : 0;
  const std::int32_t era = player->LevelSaveData ? player->LevelSaveData->EraId : 0;
  if (timeline < configSO->startShowTimeLine || (timeline == configSO->startShowTimeLine && era < configSO->startShowEra)) {
    gameObject()->SetActive(false);
    return;
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  canWatchAds = *count < configSO->adsLimitPerDay;
  if (dimImage) dimImage->SetEnabled(false);
  if (canWatchAds) {
    if (adsCountText)
      adsCountText->SetText(fmt::format("{0}/{1}", std::max(0, configSO->adsLimitPerDay - *count), configSO->adsLimitPerDay));
    SetSprite(SkipAds() < 1 ? kAdSprite : kSkipAdsSprite);
  } else {
    if (adsCountText) adsCountText->SetText(fmt::format("{0}", configSO->priceInGems));
    SetSprite(kGemSprite);
  }
  if (adsButton) adsButton->SetInteractable(true);
}

void UIChallengeX2CardAdsButton::SetUpAdsSprite() {
  if (shownSprite_ == kAdSprite || shownSprite_ == kSkipAdsSprite) SetSprite(SkipAds() < 1 ? kAdSprite : kSkipAdsSprite);
}

void UIChallengeX2CardAdsButton::OnX2CardAdsButtonClicked() {
  if (!configSO || (adsButton && !adsButton->IsInteractable())) return;
  // The cards go to the wheel standing in the arena: without one nothing is paid for.
  if (ArenaWheel() == nullptr) {
    eng::Log::Warning("challenge extra cards: no wheel stands in the arena; nothing was spent");
    return;
  }
  const std::string name = "X2Card_" + ChallengeWheelCards::Name(Mode());
  AdOrGemsPurchase purchase;
  purchase.adsLeft = canWatchAds;
  purchase.placement = name;
  purchase.priceInGems = configSO->priceInGems;
  purchase.source = name;
  purchase.onShortOfGems = [] {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
  };
  eng::Ref<UIChallengeX2CardAdsButton> self(this);
  purchase.reward = [self](bool viaAd) {
    if (UIChallengeX2CardAdsButton* b = self.Get()) b->OnVideoRewarded(viaAd);
  };
  awaitingAd_ = canWatchAds;
  purchase.Run();
}

void UIChallengeX2CardAdsButton::OnVideoRewarded(bool viaAd) {
  if (viaAd) {
    if (!awaitingAd_) return;
    awaitingAd_ = false;
  }
  try {
    if (viaAd) {
      if (Mode() == ChallengeMode::TowerAttack)
        DataManager::ClaimDailyAdsTowerAttackX2Card(true);
      else
        DataManager::ClaimDailyAdsWaveDefenseX2Card(true);
    }
    if (WheelUnit* wheel = ArenaWheel()) {
      const WheelData* record = ChallengeWheelCards::Wheel(Mode());
      const int level = record ? record->CardLevel : 1;
      wheel->AddCards({CardSpawnRequestData(level, configSO->numOfCardsPerReward, CardType::Character)},
                      CardSpawnEffectType::DropWithoutAction);
    }
    SetupButtonState();
  } catch (const std::exception& e) {
    // As on the main menu: a failing reward is reported and the button stays spent.
    eng::Log::Error("challenge extra cards: the reward failed: {}", e.what());
    eng::CrashReports::Report("challenge extra cards reward failed", e.what());
  }
  if (adsButton) adsButton->SetInteractable(false);
  if (dimImage) dimImage->SetEnabled(true);
  if (flare) flare->SetActive(false);
}
