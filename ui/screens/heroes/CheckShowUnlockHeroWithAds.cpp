/*
 * Picks the hero to offer for ads and decides whether the offer may show now. IsDue first
 * refreshes the shared target, then goes through ownership, the shown flag, ads already watched,
 * recent purchases and level distance; Play records the offer as shown and opens the popup. The
 * target must be settled before the flag is read or written, because the preference key contains
 * the hero's id.
 */
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"

#include <chrono>

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/heroes/HeroShopRules.h"

namespace {

// A purchase less than a day ago holds the offer back.
constexpr std::int64_t kPurchaseQuietSeconds = 86400;

void MarkShown() {
  eng::PlayerPrefs::SetInt(CheckShowUnlockHeroWithAds::ShownKey(), 1);
  eng::PlayerPrefs::Save();
}

}  // namespace

void CheckShowUnlockHeroWithAds::UpdateTarget() {
  const AllHeroesDataSO* heroes = HeroShopRules::Heroes();
  if (!heroes) return;
  for (const HeroBasicInfo& h : heroes->AllHeroes) {
    if (DataManager::HasHero(h.ID) || !HeroShopRules::InShop(h.ID) || h.Price.Ads <= 0) continue;
    if (!HeroShopRules::IsEraReached(h)) continue;
    // The first match in config order wins, so reordering the hero list changes which hero is
    // offered.
    _targetHeroId = h.ID;
    return;
  }
}

bool CheckShowUnlockHeroWithAds::IsDue() {
  UpdateTarget();
  const auto& p = DataManager::PlayerData;
  if (!p || !HeroShopRules::Heroes()) return false;
  if (DataManager::HasHero(_targetHeroId) || HasShown()) return false;
  if (HeroShopRules::AdsWatched(_targetHeroId) > 0) {
    // Ads were watched towards it already (the card counts them): the offer counts as shown.
    MarkShown();
    return false;
  }
  // The day of quiet applies only when a transaction is on record; otherwise the last purchase
  // time is not looked at.
  if (p->TransactionDataList && !p->TransactionDataList->empty()) {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(eng::UtcNow().time_since_epoch()).count();
    if (now - p->LastPurchaseUnixTime < kPurchaseQuietSeconds) return false;
  }
  // A value below 1 means no level is recorded for a hero purchase, and the distance check is
  // skipped.
  if (p->LastLevelPurchaseHero >= 1 && p->LevelDisplay - p->LastLevelPurchaseHero < LevelSwitchCamp) return false;
  const HeroBasicInfo* target = HeroShopRules::Hero(_targetHeroId);
  if (!target) return false;
  const std::int32_t reached = DataManager::GetLevelDisplayByTimelineEra(target->TimeLineUnlock, target->EraUnlock);
  if (reached < 1) return false;
  // With the default distance of 10 and an unlock era that starts at level 15, level 24 is refused
  // and level 25 passes.
  return p->LevelDisplay - reached >= LevelSwitchCamp;
}

eng::Task<bool> CheckShowUnlockHeroWithAds::CheckRequire() { co_return IsDue(); }

void CheckShowUnlockHeroWithAds::Play() {
  // Recorded before the popup opens, so a check made while it is up already finds the offer shown.
  MarkShown();
  if (NotifyFactory* badges = NotifyFactory::Existing()) badges->InvokeNotify(NotifyKeyName::HeroAds, true);
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupUnlockHeroWithAds(_targetHeroId);
}
