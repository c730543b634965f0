/*
 * Stores the latest ad counts in the player record and reports each milestone as a count reaches
 * it. A watched call writes the count, then runs it against that ad kind's milestone list and set
 * of reported values. Interstitial and rewarded calls go on to send combined totals, which are
 * read back from the record. Reloading rebuilds a set from the stored count, so it should run
 * before new counts arrive, or old milestones are sent again.
 */
#include "services/AdsWatchedTracker.h"

#include "data/service/DataManager.h"
#include "services/PlaytimeTracker.h"
#include "services/UserBehaviorTracker.h"

namespace {

// The insert succeeds only for a value not yet in the set, which limits each milestone to one
// send. With an empty set, count 12 sends 5 and 10; a later 15 sends only 15. A jump in the count
// therefore skips nothing.
template <std::size_t N, typename Send>
void Check(const std::array<std::int32_t, N>& milestones, std::set<std::int32_t>& reported, std::int32_t count,
           Send send) {
  for (std::int32_t m : milestones) {
    if (count >= m && reported.insert(m).second) send(m);
  }
}

// Marks milestones as reported without sending them: stored 12 leaves exactly 5 and 10 in the set,
// whatever it held before.
template <std::size_t N>
void Reload(const std::array<std::int32_t, N>& milestones, std::set<std::int32_t>& reported, std::int32_t stored) {
  reported.clear();
  for (std::int32_t m : milestones)
    if (m <= stored) reported.insert(m);
}

// Returns null while no player data exists, and creates the counts on first use otherwise. The
// record keeps ownership, so callers fetch the pointer afresh rather than keep it.
AdsWatchedAmount* Counts() {
  auto& pd = DataManager::PlayerData;
  if (!pd) return nullptr;
  if (!pd->AdsWatchedAmount) pd->AdsWatchedAmount = std::make_shared<AdsWatchedAmount>();
  return pd->AdsWatchedAmount.get();
}

}  // namespace

void AdsWatchedTracker::ReloadBannerMilestones() {
  if (AdsWatchedAmount* c = Counts()) Reload(bannerMilestones, reportedBanner, c->AdsBannerCount);
}
void AdsWatchedTracker::ReloadInterstitialMilestones() {
  if (AdsWatchedAmount* c = Counts()) Reload(interstitialMilestones, reportedInterstitial, c->AdsInterstitialCount);
}
void AdsWatchedTracker::ReloadRewardedMilestones() {
  if (AdsWatchedAmount* c = Counts()) Reload(rewardedMilestones, reportedRewarded, c->AdsRewardedCount);
}

// The milestone check uses the argument, so it still runs when there is no record to store the
// count in.
void AdsWatchedTracker::OnBannerAdWatched(std::int32_t count) {
  if (AdsWatchedAmount* c = Counts()) c->AdsBannerCount = count;
  CheckBannerMilestones(count);
}
void AdsWatchedTracker::OnInterstitialAdWatched(std::int32_t count) {
  // Must precede CheckRQVAdsImpression, which takes its total from the record and would otherwise
  // miss this impression.
  if (AdsWatchedAmount* c = Counts()) c->AdsInterstitialCount = count;
  CheckInterstitialMilestones(count);
  CheckRQVAdsImpression();
}
void AdsWatchedTracker::OnRewardedAdWatched(std::int32_t count) {
  if (AdsWatchedAmount* c = Counts()) c->AdsRewardedCount = count;
  CheckRewardedMilestones(count);
  CheckRQVAdsImpression();
}

void AdsWatchedTracker::CheckBannerMilestones(std::int32_t count) {
  Check(bannerMilestones, reportedBanner, count, UserBehaviorTracker::SendBannerWatchedTracking);
}
void AdsWatchedTracker::CheckInterstitialMilestones(std::int32_t count) {
  Check(interstitialMilestones, reportedInterstitial, count, UserBehaviorTracker::SendInterstitialWatchedTracking);
}
void AdsWatchedTracker::CheckRewardedMilestones(std::int32_t count) {
  Check(rewardedMilestones, reportedRewarded, count, UserBehaviorTracker::SendRewardedWatchedTracking);
}

// Keeps no set of sent values, so every call with a record passes the total on: 7 interstitial and
// 4 rewarded give 11.
void AdsWatchedTracker::CheckRQVAdsImpression() {
  AdsWatchedAmount* c = Counts();
  if (c == nullptr) return;
  // Banners do not count towards the attribution milestones.
  const std::int32_t total = c->AdsInterstitialCount + c->AdsRewardedCount;
  UserBehaviorTracker::SendRQVAdsImpressionAttributionTracking(total);
  UserBehaviorTracker::SendRQVAdsImpression10AttributionTracking(total);
  if (PlaytimeTracker::Instance() != nullptr) {
    // PlayerData needs no null test here, because Counts has already returned a record.
    const double played = DataManager::PlayerData->TimePlayInGame;
    UserBehaviorTracker::SendRQVAdsImpression5AndPlayed30MinutesTracking(total, played);
    UserBehaviorTracker::SendRQVAdsImpression10AndPlayed30MinutesTracking(total, played);
  }
}
