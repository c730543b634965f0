#pragma once
// Rewarded videos that the test answers; `fill` false refuses the request as an empty ad network does.
#include <string>
#include <vector>

#include "services/ads/AdsManager.h"
#include "services/ads/NoAdManager.h"

class ScriptedAds : public AdMod::NoAdManager {
 public:
  bool TryRequestShowRewardedVideo(const std::string& placement, Action onVideoRewarded, Action onVideoClosed) override {
    placements.push_back(placement);
    if (!fill) return false;
    rewarded = std::move(onVideoRewarded);
    closed = std::move(onVideoClosed);
    return true;
  }
  // The video watched to its end.
  void Reward() {
    Action a = std::move(rewarded);
    rewarded = nullptr;
    if (a) a();
  }
  bool fill = true;
  std::vector<std::string> placements;
  Action rewarded, closed;
};
