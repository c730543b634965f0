/*
 * Charges one of two prices for a reward. While an ad is left, only the ad path runs: a missing or
 * refusing ads manager ends in AdRefused and gems are not touched. Without ads left, the gem
 * balance decides between the shortage callback and payment, after which the reward runs at once.
 */
#include "ui/screens/menu/AdOrGemsPurchase.h"

#include "data/service/DataManager.h"
#include "services/UserBehaviorTracker.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BaseAdManager.h"

AdOrGemsPurchase::Result AdOrGemsPurchase::Run() const {
  if (adsLeft) {
    AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
    if (!ads) return Result::AdRefused;
    // The callback holds its own copy of the reward, so it does not need this object to outlive
    // the ad.
    auto onReward = reward;
    const bool asked = ads->TryRequestShowRewardedVideo(
        placement,
        [onReward] {
          if (onReward) onReward(true);
        },
        nullptr);
    return asked ? Result::AdRequested : Result::AdRefused;
  }
  const auto& player = DataManager::PlayerData;
  // A missing player or currency counts as 0 gems, so a positive price ends as a shortage.
  const std::int32_t gems = player && player->Currency ? player->Currency->Gem : 0;
  if (gems < priceInGems) {
    if (onShortOfGems) onShortOfGems();
    return Result::ShortOfGems;
  }
  UserBehaviorTracker::SendSpendVirtualCurrency("Gem", priceInGems, source, "", gems, gems - priceInGems);
  DataManager::ChangeGem(-priceInGems, true, true);
  if (reward) reward(false);
  return Result::PaidWithGems;
}
