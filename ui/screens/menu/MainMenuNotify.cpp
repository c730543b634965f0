/*
 * Turns saved player data and configuration into on/off values for the menu badges and hands each
 * one to NotifyFactory through a single helper. Bus events rerun just the rules they can affect,
 * while Start and the layer-init signal rerun the whole set through OnMainMenuInit. Each run
 * computes its answer afresh, so handlers may fire in any order and repeat without harm. The
 * static checks hold the rules themselves, and the notify methods combine them. When a feature is
 * locked, some rules lower their badge and others leave it as it was, so check the early returns
 * before changing one.
 */
#include "ui/screens/menu/MainMenuNotify.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/passes/ArenaPassLane.h"

namespace {
using K = NotifyKeyName;
// Does nothing while no NotifyFactory exists. The value is not queued, so the badge stays as it is
// until a later run raises it again.
void Raise(K key, bool on) {
  if (NotifyFactory* badges = NotifyFactory::Existing()) badges->InvokeNotify(key, on);
}
// A missing configuration counts as locked.
bool Unlocked(FunctionLock feature) {
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->IsUnlockFunction(feature);
}
// Compares progress as a pair, timeline first. For a requirement of timeline 1, era 5, a player at
// timeline 2, era 0 passes, while one at timeline 1, era 4 does not. Without a level record
// nothing is reached.
bool Reached(int timeline, int era) {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->LevelSaveData) return false;
  const LevelSaveData& l = *p->LevelSaveData;
  return l.TimeLineIdDisplay > timeline || (l.TimeLineIdDisplay == timeline && l.EraId >= era);
}
}  // namespace

// Each Add here needs its matching Remove in OnDestroy, since the bus is handed this object's
// address. The pass-reward event is added twice on purpose, once for each pass, because both
// badges depend on it.
void MainMenuNotify::Awake() {
  MonoSingleton::Awake();
  GameEventBus::OnClaimPassRewardSuccess.Add(this, &MainMenuNotify::BattlePassNotify);
  GameEventBus::OnBuyBattlePassSuccess.Add(this, &MainMenuNotify::BattlePassNotify);
  GameEventBus::OnClaimPassRewardSuccess.Add(this, &MainMenuNotify::ArenaPassNotify);
  GameEventBus::OnBuyArenaPassSuccess.Add(this, &MainMenuNotify::ArenaPassNotify);
  GameEventBus::OnArenaEvenLevelReached.Add(this, &MainMenuNotify::ArenaPassNotify);
  GameEventBus::OnGemChange.Add(this, &MainMenuNotify::HeroNotify);
  GameEventBus::OnTrophyChange.Add(this, &MainMenuNotify::HeroNotify);
  GameEventBus::OnHeroPurchased.Add(this, &MainMenuNotify::HeroNotifyFor);
  GameEventBus::OnHeroUpgraded.Add(this, &MainMenuNotify::HeroNotifyFor);
  GameEventBus::OnHeroAdsProgressChanged.Add(this, &MainMenuNotify::HeroNotifyFor);
}

void MainMenuNotify::OnDestroy() {
  GameEventBus::OnClaimPassRewardSuccess.Remove(this, &MainMenuNotify::BattlePassNotify);
  GameEventBus::OnBuyBattlePassSuccess.Remove(this, &MainMenuNotify::BattlePassNotify);
  GameEventBus::OnClaimPassRewardSuccess.Remove(this, &MainMenuNotify::ArenaPassNotify);
  GameEventBus::OnBuyArenaPassSuccess.Remove(this, &MainMenuNotify::ArenaPassNotify);
  GameEventBus::OnArenaEvenLevelReached.Remove(this, &MainMenuNotify::ArenaPassNotify);
  GameEventBus::OnGemChange.Remove(this, &MainMenuNotify::HeroNotify);
  GameEventBus::OnTrophyChange.Remove(this, &MainMenuNotify::HeroNotify);
  GameEventBus::OnHeroPurchased.Remove(this, &MainMenuNotify::HeroNotifyFor);
  GameEventBus::OnHeroUpgraded.Remove(this, &MainMenuNotify::HeroNotifyFor);
  GameEventBus::OnHeroAdsProgressChanged.Remove(this, &MainMenuNotify::HeroNotifyFor);
  // The layer signal is registered in Start, not in Awake, so an object destroyed before Start has
  // nothing to take back here.
  if (started_) UIMainMenuLayer::OnLayerInit.UnRegister(this, &MainMenuNotify::OnMainMenuInit);
  MonoSingleton::OnDestroy();
}

// Runs the rules once directly before registering, so the badges are right even if the layer's
// init signal came earlier.
void MainMenuNotify::Start() {
  OnMainMenuInit();
  started_ = true;
  UIMainMenuLayer::OnLayerInit.Register(this, &MainMenuNotify::OnMainMenuInit);
}

void MainMenuNotify::OnMainMenuInit() {
  FreeGoldNotify();
  BattlePassNotify();
  ArenaPassNotify();
  HeroNotify();
  const auto& p = DataManager::PlayerData;
  // While pets are locked the summon badge is not touched. Once they are unlocked, a missing
  // currency record counts as no eggs.
  if (Unlocked(FunctionLock::Pet)) Raise(K::SummonPet, p && p->Currency && p->Currency->PetEgg > 0);
}

// True from the exact moment the interval has passed. With an interval of 1440 minutes, a claim at
// 10:00 UTC opens the next one at 10:00 UTC the following day. Without player data nothing can be
// claimed.
bool MainMenuNotify::CanClaimFreeGold() {
  const auto& p = DataManager::PlayerData;
  if (!p) return false;
  const UtcDateTime last = DateTimeHelper::ToDefaultDateTime(p->LastGetFreeGemTimeString ? &*p->LastGetFreeGemTimeString : nullptr);
  // Never claimed: an empty text reads as the helper's minimum, a cleared one as the calendar's first day.
  if (DateTimeHelper::IsNoDateSet(last) || last == DateTimeHelper::MinDateTime) return true;
  const ConfigHolder* holder = ConfigHolder::Instance();
  // Minutes between claims, falling back to one day when the configuration is missing.
  const int interval = holder && holder->freeGemConfigSo ? holder->freeGemConfigSo->FreeInterval : 1440;
  return UtcDateTime(eng::UtcNow()) >= last + std::chrono::minutes(interval);
}

void MainMenuNotify::FreeGoldNotify() {
  const ConfigHolder* holder = ConfigHolder::Instance();
  // With the shop locked, or no configuration, all three badges below keep their last value.
  if (!holder || !holder->IsShopUnlocked()) return;
  Raise(K::FreeGem, CanClaimFreeGold());
  // The pet shop's day counts have no service yet: its free feed and egg stay off.
  Raise(K::FreePetFeed, false);
  Raise(K::FreePetEgg, false);
}

void MainMenuNotify::BattlePassNotify() {
  const auto& p = DataManager::PlayerData;
  const ConfigHolder* holder = ConfigHolder::Instance();
  const BattlePassSaveData* pass = p ? p->BattlePassData.get() : nullptr;
  // Session stays null when the save, the configuration or the unlock is missing, and the badge is
  // then lowered. The arena pass differs, as it returns without touching its badge when locked.
  const auto session = pass && holder && holder->BattlePassConfigSO && Unlocked(FunctionLock::BattlePass)
                           ? holder->BattlePassConfigSO->GetSessionById(pass->CurrentSession)
                           : nullptr;
  bool on = false;
  if (session) {
    // Something unclaimed, or enough keys held for the next level.
    const int required = session->GetRequiredExpForLevel(pass->Level + 1);
    // Held keys count on top of the experience already in the pass. With 40 experience, 60 keys
    // and 100 required, the badge lights; with 59 keys it does not. At the maximum level only
    // unclaimed rewards can light it, and a requirement below 1 is not treated as a level to buy.
    const std::int64_t keys = p->Currency ? p->Currency->BPKey : 0;
    on = !DataManager::HadClaimedAllUnlockedRewardInCurrentSession() ||
         (pass->Level < session->GetMaxLevel() && required >= 1 && pass->Exp + keys >= required);
  }
  Raise(K::BattlePass, on);
}

void MainMenuNotify::ArenaPassNotify() {
  if (!Unlocked(FunctionLock::Pet)) return;  // keeps its value
  const auto& p = DataManager::PlayerData;
  const ConfigHolder* holder = ConfigHolder::Instance();
  const ArenaPassSaveData* pass = p ? p->ArenaPassData.get() : nullptr;
  bool on = false;
  // One claimable milestone is enough. Each is tried with both values of the last argument, and
  // the scan stops at the first hit.
  if (pass && holder && holder->ArenaPassConfigSO)
    for (const ArenaPassMilestone& m : holder->ArenaPassConfigSO->Milestones)
      if (ArenaPassLane::Claimable(*pass, m, false) || ArenaPassLane::Claimable(*pass, m, true)) {
        on = true;
        break;
      }
  Raise(K::ArenaPass, on);
}

// Each currency is checked by itself, and a part below 1 is ignored. A price of 50 gems and 0 cash
// therefore depends on gems alone. The ads part is not looked at here; IsHeroAdsState handles it.
bool MainMenuNotify::CanAffordPrice(const Price* price) {
  const auto& p = DataManager::PlayerData;
  if (!price || !p || !p->Currency) return false;
  const Currency& c = *p->Currency;
  if (price->Gem >= 1 && price->Gem > c.Gem) return false;
  if (price->Cash >= 1 && price->Cash > c.Cash) return false;
  if (price->Trophy >= 1 && price->Trophy > c.Trophy) return false;
  return true;
}

// A hero level below 1 cannot be upgraded. The upgrade list must hold at least level + 1 entries,
// so a level 3 hero needs four, and the price checked is the one for level 4.
bool MainMenuNotify::CanUpgradeHero(std::int32_t heroId, const EraDataSO* era) {
  const int level = DataManager::GetHeroLevel(heroId);
  if (level < 1 || !era || !era->HeroList) return false;
  const HeroTuple* tuple = era->HeroList->GetHeroTupleById(heroId);
  if (!tuple || static_cast<int>(tuple->UpgradeInfoList.size()) < level + 1) return false;
  const std::optional<UpgradeInfo> next = tuple->GetHeroUpgradeInfoByLevel(level + 1);
  return next && CanAffordPrice(&next->Price);
}

bool MainMenuNotify::IsHeroAvailableToUnlock(const HeroBasicInfo& hero) {
  // A required hero id below 1 means no other hero has to be owned first.
  return Reached(hero.TimeLineUnlock, hero.EraUnlock) && (hero.HeroRequireId < 1 || DataManager::HasHero(hero.HeroRequireId));
}

// Tells whether the hero is being unlocked by watching ads. With 3 ads asked, 1 or 2 watched
// always qualifies, 0 qualifies only once the ads popup has been shown, and 3 no longer does.
bool MainMenuNotify::IsHeroAdsState(const HeroBasicInfo& hero, bool adsPopupShown) {
  if (hero.Price.Ads <= 0) return false;
  auto& p = DataManager::PlayerData;
  if (!p) return false;
  // Creates the count map in the player data when it is absent, so this check can change the
  // record it reads.
  if (!p->HeroAdsWatchedCount) p->HeroAdsWatchedCount = eng::OrderedMap<std::int32_t, std::int32_t>{};
  const auto& counts = *p->HeroAdsWatchedCount;
  const auto it = counts.find(hero.ID);
  const int watched = it != counts.end() ? it->second : 0;
  return watched < hero.Price.Ads && (watched > 0 || adsPopupShown);
}

void MainMenuNotify::HeroNotify() {
  const ConfigHolder* holder = ConfigHolder::Instance();
  const auto heroes = holder ? holder->GetAllHeroesData() : nullptr;
  const auto era = holder ? holder->GetCurrentEraConfig() : nullptr;
  // Any missing input lowers all three hero badges, so none stays lit from an earlier run.
  if (!holder || !holder->IsHeroShopUnlocked() || !heroes || !era || !era->HeroList || !DataManager::PlayerData) {
    Raise(K::HeroUpgradable, false);
    Raise(K::HeroPurchasable, false);
    Raise(K::HeroAds, false);
    return;
  }
  const bool adsPopupShown = CheckShowUnlockHeroWithAds::HasShown();
  const std::set<int>& inShop = heroes->GetHeroInShops();
  bool upgradable = false, purchasable = false, ads = false;
  for (const HeroBasicInfo& hero : heroes->AllHeroes) {
    // Each flag only ever goes from false to true, so nothing further can change once all three
    // are set.
    if (upgradable && purchasable && ads) break;
    if (hero.ID == 0) continue;
    const bool owned = DataManager::HasHero(hero.ID);
    // The shop list limits only heroes not yet owned. An owned hero outside the shop can still
    // light the upgrade badge.
    if (!owned && inShop.count(hero.ID) == 0) continue;
    if (owned) {
      if (!upgradable) upgradable = CanUpgradeHero(hero.ID, era.get());
    } else if (IsHeroAvailableToUnlock(hero)) {
      // A hero in the ads state counts for the ads badge alone, so its currency price does not
      // also light the purchase badge.
      if (IsHeroAdsState(hero, adsPopupShown))
        ads = true;
      else if (!purchasable)
        purchasable = CanAffordPrice(&hero.Price);
    }
  }
  Raise(K::HeroUpgradable, upgradable);
  Raise(K::HeroPurchasable, purchasable);
  Raise(K::HeroAds, ads);
}
