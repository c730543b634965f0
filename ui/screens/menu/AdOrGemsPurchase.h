#pragma once
// A reward bought with the day's rewarded ad while any is left, else with gems: shared by the
// main menu's extra-card and switch-hero buttons and the challenge screens' extra-card twins.
#include <cstdint>
#include <functional>
#include <string>

struct AdOrGemsPurchase {
  bool adsLeft = false;
  std::string placement;  // the ad placement ("ad_add_slot", ...)
  std::int32_t priceInGems = 0;
  std::string source;  // the spend report's source
  // Gems short of the price: nothing is spent.
  std::function<void()> onShortOfGems;
  // The reward; `viaAd` tells the ad path (the day's count is the caller's) from the gems.
  std::function<void(bool viaAd)> reward;

  enum class Result { AdRequested, AdRefused, ShortOfGems, PaidWithGems };
  Result Run() const;
};
