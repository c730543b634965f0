/*
 * Three popup events with a shared pattern: CheckRequire decides whether the popup is due, and
 * Play opens it and records that it was shown. The records differ in reach: the energy jar uses a
 * PlayerPrefs flag, the ads introduction a field in the player's save, and the remove-ads offer a
 * counter in the component. The offer also depends on the introduction having been shown.
 */
#include "ui/screens/shop/ShopAutomaticEvents.h"

#include "data/service/DataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "services/AnalyticsManager.h"
#include "services/MediationAdManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/OfferProgress.h"

namespace {

// Forced ads have begun for the player: the remote start point is reached.
bool AdsLevelReached() {
  const EraUnlockData from = AnalyticsManager::GetRemoteLevelShowInterAdsValue();
  return from.TimelineId > 0 && OfferProgress::Reached(from.TimelineId, from.EraId);
}

}  // namespace

// ---------------------------------------------------------------- full energy jar

void CheckEnergyJarFull::Start() {
  // Stays null when no provider is bound, and CheckRequire then always declines.
  energyJarProduct = GameEventBus::GetIAPProductByCategory
                         ? GameEventBus::GetIAPProductByCategory.Ask(IAPCategory::EnergyJarPack)
                         : nullptr;
}

eng::Task<bool> CheckEnergyJarFull::CheckRequire() {
  // Never on the first check after the menu is made.
  if (checkCount++ == 0) co_return false;
  if (!energyJarProduct || energyJarProduct->Rewards.empty() || !DataManager::PlayerData) co_return false;
  // Once the flag is set, the popup returns only for a player with no energy at all: with 12
  // energy it is held back, with 0 the jar count below decides.
  if (eng::PlayerPrefs::GetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 0) == 1 &&
      DataManager::PlayerData->CurrentEnergy != 0)
    co_return false;
  // The quantity of the first reward serves as the jar's capacity: at 500, a count of 499 is not
  // yet full and 500 is.
  co_return DataManager::GetEnergyJarCount() >= energyJarProduct->Rewards.front().Quantity;
}

void CheckEnergyJarFull::Play() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupEnergyJar();
  eng::PlayerPrefs::SetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 1);
}

// ---------------------------------------------------------------- ads introduction

eng::Task<bool> CheckShowAdsIntroduction::CheckRequire() {
  const auto& player = DataManager::PlayerData;
  co_return player && !player->AdsIntroductionShown && !DataManager::HadRemoveImperativeAds() && AdsLevelReached();
}

void CheckShowAdsIntroduction::Play() {
  // CheckRequire has already established that the record exists. The flag is set and the save
  // started before the popup opens, so closing the game while reading does not depend on the popup
  // to record it.
  DataManager::PlayerData->AdsIntroductionShown = true;
  DataManager::SavePlayerData().Forget();
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupAdsIntroduction();
}

// ---------------------------------------------------------------- remove-ads offer

eng::Task<bool> CheckShowAdsRemoveOffer::CheckRequire() {
  const auto& player = DataManager::PlayerData;
  // Two separate flags share one name here: the field in the save must be true, while the
  // PlayerPrefs value must not be 1.
  co_return player && player->AdsIntroductionShown && !DataManager::HadRemoveImperativeAds() &&
      AdMod::MediationAdManager::AdsCountThisSession > 0 && eng::PlayerPrefs::GetInt("AdsIntroductionShown", 0) != 1 &&
      AdsLevelReached() && shownCount < maxShowTimes;
}

void CheckShowAdsRemoveOffer::Play() {
  // Counts for the life of this component only, as it is not saved. With maxShowTimes at 1, the
  // first showing makes the next check fail.
  ++shownCount;
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRemoveAds();
}
