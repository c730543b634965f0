// Rewarded videos and the one entry of every rewarded offer.
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "services/AdsWatchedTracker.h"
#include "services/MediationAdManager.h"
#include "services/PlaytimeTracker.h"

namespace AdMod {

// The reward and the close arrive as separate SDK events, and each goes to the main thread as its
// own step.
void MediationAdManager::InitializeRewardedAds() {
  auto& cb = sdk().Rewarded;
  auto weak = Weak();
  Attach(cb.OnAdLoadedEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnLoaded(Kind::Rewarded); });
  });
  Attach(cb.OnAdLoadFailedEvent, [weak](std::string unit, eng::sdk::AdErrorInfo) {
    OnMain(weak, [unit](MediationAdManager& m) { m.OnLoadFailed(Kind::Rewarded, unit); });
  });
  Attach(cb.OnAdDisplayFailedEvent, [weak](std::string, eng::sdk::AdErrorInfo, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnRewardedDisplayFailed(); });
  });
  Attach(cb.OnAdDisplayedEvent, [weak](std::string, eng::sdk::AdInfo info) {
    OnMain(weak, [info](MediationAdManager& m) { m.OnRewardedDisplayed(info); });
  });
  Attach(cb.OnAdClickedEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.InvokeRewardedVideoClicked(); });
  });
  Attach(cb.OnAdHiddenEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnRewardedHidden(); });
  });
  Attach(cb.OnAdReceivedRewardEvent, [weak](std::string, eng::sdk::AdReward reward, eng::sdk::AdInfo) {
    const double amount = reward.Amount;
    OnMain(weak, [amount](MediationAdManager& m) { m.InvokeVideoRewarded(amount); });
  });
  Attach(cb.OnAdRevenuePaidEvent, [weak](std::string, eng::sdk::AdInfo info) {
    BackgroundImpression(weak, info);
    OnMain(weak, [info](MediationAdManager& m) { m.OnPaidImpression(Kind::Rewarded, info); });
  });

  if (AdsWatchedTracker* t = AdsWatchedTracker::Instance()) t->ReloadRewardedMilestones();
  // Lets the first RequestShowInterstitial pass its wait after a rewarded video, as none has been
  // shown yet.
  LastShowRewardedAds = UtcDateTime::MinValue();
  GameTimeManager::DispatchDelayedOnMainThread(
      [weak] {
        if (auto self = weak.lock()) self->StartWaterfall(Kind::Rewarded);
      },
      FirstRewardedLoadDelay);
}

void MediationAdManager::RequestShowRewardedVideo(const std::string& adsRewardedType) {
  ShowRewardedVideo(adsRewardedType);
}

// Stores the placement first because the display record and the paid impression read it later.
// With no unit ready nothing is shown and no event is raised, so callers that need an answer check
// IsRewardedVideoLoaded beforehand.
void MediationAdManager::ShowRewardedVideo(const std::string& placement) {
  AdsRewardedType = placement;
  const std::string unit = FirstReady(Kind::Rewarded);
  if (!unit.empty()) sdk().ShowRewardedAd(unit);
}

// Tries a skip item, a rewarded video and an interstitial in that order. True means that the offer
// was taken up and onVideoClosed runs now or later; false means that neither action will be
// called.
bool MediationAdManager::TryRequestShowRewardedVideo(const std::string& placement, Action onVideoRewarded,
                                                     Action onVideoClosed) {
  if (GameConfig::NoInternet()) {
    ShowPopupNoInternet();
    return false;
  }
  const auto& pd = DataManager::PlayerData;
  // Pays out without an ad: both actions run before this call returns, the reward first.
  if (pd && pd->Currency && pd->Currency->SkipAds >= 1) {
    DataManager::ChangeSkipAds(-1, true, true);
    if (onVideoRewarded) onVideoRewarded();
    if (onVideoClosed) onVideoClosed();
    return true;
  }
  // Drops the wrappers of earlier offers. The close wrapper of an interstitial request still
  // waiting is put back: without it that caller's flow (the next level, the reload) would stall.
  BaseAdManager::Dispose();
  // Adding a wrapper again gives it a new id, written into the shared cell so that the wrapper
  // later removes the right handler.
  for (auto& p : pendingInterstitialCloses_) *p.id = OnInterstitialClosed.Add(p.wrapper);

  std::weak_ptr<MediationAdManager> weak = Weak();
  if (IsRewardedVideoLoaded()) {
    // Both handlers are in place before the show is requested, and each removes itself before it
    // runs its action.
    auto closedId = std::make_shared<std::uint64_t>(0);
    auto rewardedId = std::make_shared<std::uint64_t>(0);
    *closedId = OnVideoClosed.Add([weak, closedId, onVideoClosed] {
      if (auto self = weak.lock()) self->OnVideoClosed.Remove(*closedId);
      if (onVideoClosed) onVideoClosed();
    });
    *rewardedId = OnVideoRewarded.Add([weak, rewardedId, onVideoRewarded](double) {
      if (auto self = weak.lock()) self->OnVideoRewarded.Remove(*rewardedId);
      if (onVideoRewarded) onVideoRewarded();
    });
    RequestShowRewardedVideo(placement);
    return true;
  }
  if (InterstitialIsLoaded()) {
    // The reward only for an interstitial that was on screen; a display failure ends the
    // offer as a failed rewarded video does.
    auto failed = std::make_shared<bool>(false);
    // On a failed display the show-failed handler sets the flag, and the closed handler that
    // follows skips the reward but still runs the close action.
    auto failedId = std::make_shared<std::uint64_t>(0);
    auto closedId = std::make_shared<std::uint64_t>(0);
    *failedId = OnInterstitialShowFailed.Add([failed] { *failed = true; });
    *closedId = OnInterstitialClosed.Add([weak, closedId, failedId, failed, onVideoRewarded, onVideoClosed] {
      if (auto self = weak.lock()) {
        self->OnInterstitialClosed.Remove(*closedId);
        // The show-failed handler does not remove itself, so the closed handler takes it off in
        // either outcome; left behind, it would pile up with further offers.
        self->OnInterstitialShowFailed.Remove(*failedId);
      }
      if (!*failed && onVideoRewarded) onVideoRewarded();
      if (onVideoClosed) onVideoClosed();
    });
    RequestShowInterAdsNoCheck(std::string(InterForRewardPrefix) + placement);
    return true;
  }
  ShowPopupNoAds();
  // Starts loading so that a later attempt may find a video.
  StartWaterfall(Kind::Rewarded);
  return false;
}

void MediationAdManager::OnRewardedDisplayed(const eng::sdk::AdInfo& info) {
  PlaytimeTracker::SetIsWatchingAds(true);
  if (SendTrackingAdsEvent.HasHandlers())
    TrackAdEvent(DisplayRecord(AdType::REWARDED, AdsRewardedType, RewardSessionID, info));
  InvokeRewardedAdDisplay();
}

// LastShowRewardedAds stays as it was, so a video that never appeared does not hold back
// interstitials.
void MediationAdManager::OnRewardedDisplayFailed() {
  StartWaterfall(Kind::Rewarded);
  InvokeRewardedVideoAdShowFailed();
  InvokeVideoClosed();
  // The caller of the failed offer hears the close, never the reward.
  ReleaseVideoReward();
}

void MediationAdManager::OnRewardedHidden() {
  PlaytimeTracker::SetIsWatchingAds(false);
  // The interstitial wait counts from the close, not from the display. It is set before the closed
  // event, so a listener that requests an interstitial there already meets it: with a remote value
  // of 30, requests are refused until more than 30 seconds have passed.
  LastShowRewardedAds = eng::UtcNow();
  StartWaterfall(Kind::Rewarded);
  InvokeVideoClosed();
}

}  // namespace AdMod
