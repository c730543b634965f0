/*
 * Answers what the hero screens ask about reaching, affording, upgrading and offering heroes,
 * reading the save data and the config afresh on each call. A missing player, holder or list gives
 * a plain fallback such as null, false, zero or level 1. The offer functions build on these rules:
 * CheckAndShowOfferHero tests the cooldown, takes the first suitable hero, stamps the time and
 * opens the popup.
 */
#include "ui/screens/heroes/HeroShopRules.h"

#include <charconv>
#include <chrono>
#include <system_error>

#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/IAPProductSO.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/text/TextFormat.h"
#include "ui/framework/LayerManager.h"

namespace HeroShopRules {
namespace {

const LevelSaveData* Level() {
  const auto& p = DataManager::PlayerData;
  return p && p->LevelSaveData ? p->LevelSaveData.get() : nullptr;
}

const Currency* Wallet() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency.get() : nullptr;
}

// The era counts only within the unlock timeline. For a hero that unlocks at timeline 2, era 3, a
// player at timeline 2, era 2 has not reached it; timeline 2, era 3 has, and so has timeline 3,
// era 1.
bool Reached(std::int32_t timeline, std::int32_t era, const HeroBasicInfo& hero) {
  return hero.TimeLineUnlock < timeline || (hero.TimeLineUnlock == timeline && era >= hero.EraUnlock);
}

// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kTicksPerMinute = 600000000LL;

}  // namespace

const AllHeroesDataSO* Heroes() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->AllHeroesDataSO ? holder->AllHeroesDataSO.get() : nullptr;
}

const HeroBasicInfo* Hero(std::int32_t heroId) {
  const AllHeroesDataSO* heroes = Heroes();
  return heroes ? heroes->GetHeroById(heroId) : nullptr;
}

bool HasHeroes() {
  const AllHeroesDataSO* heroes = Heroes();
  return heroes && !heroes->AllHeroes.empty();
}

bool InShop(std::int32_t heroId) {
  const AllHeroesDataSO* heroes = Heroes();
  return heroes && heroes->GetHeroInShops().count(heroId) > 0;
}

// A required id below 1 means the hero has no prerequisite.
bool RequiredHeroOwned(const HeroBasicInfo& hero) {
  return hero.HeroRequireId < 1 || DataManager::HasHero(hero.HeroRequireId);
}

// Compares with TimeLineIdDisplay, whereas IsCampaignReached uses TimeLineId, so the two can
// differ whenever those fields do. The offer search relies on this one.
bool IsEraReached(const HeroBasicInfo& hero) {
  const LevelSaveData* l = Level();
  return l && Reached(l->TimeLineIdDisplay, l->EraId, hero);
}

bool IsCampaignReached(const HeroBasicInfo& hero) {
  const LevelSaveData* l = Level();
  return l && Reached(l->TimeLineId, l->EraId, hero);
}

// Every currency the price names must be covered, and amounts below 1 are ignored. A missing
// wallet counts as zero of each, so only a price without gems, cash or trophies passes then. The
// ads part of a price is not considered here.
bool IsAffordable(const Price* price) {
  if (price == nullptr) return false;
  const Currency* c = Wallet();
  const std::int32_t gem = c ? c->Gem : 0, cash = c ? c->Cash : 0, trophy = c ? c->Trophy : 0;
  if (price->Gem >= 1 && gem < price->Gem) return false;
  if (price->Cash >= 1 && cash < price->Cash) return false;
  if (price->Trophy >= 1 && trophy < price->Trophy) return false;
  return true;
}

bool HasCurrentHeroList() {
  ConfigHolder* holder = ConfigHolder::Instance();
  auto era = holder ? holder->GetCurrentEraConfig() : nullptr;
  return era && era->HeroList;
}

// Upgrade data belongs to the current era's hero list, so MaxLevel and UpgradeRecord can give
// other results for the same hero once the era changes.
const HeroTuple* CurrentTuple(std::int32_t heroId) {
  ConfigHolder* holder = ConfigHolder::Instance();
  auto era = holder ? holder->GetCurrentEraConfig() : nullptr;
  if (!era || !era->HeroList) return nullptr;
  return era->HeroList->GetHeroTupleById(heroId);
}

std::optional<UpgradeInfo> UpgradeRecord(std::int32_t heroId, std::int32_t level) {
  const HeroTuple* tuple = CurrentTuple(heroId);
  if (!tuple) return std::nullopt;
  return tuple->GetHeroUpgradeInfoByLevel(level);
}

// A hero not owned reports level 1, the same level that MaxLevel falls back to without a tuple.
std::int32_t CurrentLevel(std::int32_t heroId) {
  return DataManager::HasHero(heroId) ? DataManager::GetHeroLevel(heroId) : 1;
}

// The number of upgrade records is taken as the highest level, which relies on the list holding
// one record per level.
std::int32_t MaxLevel(std::int32_t heroId) {
  const HeroTuple* tuple = CurrentTuple(heroId);
  return tuple ? static_cast<std::int32_t>(tuple->UpgradeInfoList.size()) : 1;
}

std::int32_t AdsWatched(std::int32_t heroId) {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->HeroAdsWatchedCount) return 0;
  auto it = p->HeroAdsWatchedCount->find(heroId);
  return it == p->HeroAdsWatchedCount->end() ? 0 : it->second;
}

bool HoldsSkipAds() {
  const Currency* c = Wallet();
  return c && c->SkipAds >= 1;
}

// With 2 ads watched, a target of 5 and no skip-ads held, the text is the ads sprite followed by
// 2/5. Holding at least one skip changes only the sprite, not the count.
std::string AdsCounterText(std::int32_t heroId, std::int32_t target) {
  return eng::TextFormat::Composite("<sprite name={0}> {1}/{2}", {HoldsSkipAds() ? "skipads" : "ads", AdsWatched(heroId), target});
}

std::string Amount(std::int32_t value) { return eng::TextFormat::Composite("{0:N0}", {value}); }

std::int64_t LocalNowTicks() {
  const auto since = eng::GetClock().LocalNow().time_since_epoch();
  // Nanoseconds divided by 100 give ticks, which are then moved to the year 1 origin. One minute
  // past the Unix epoch gives 621355968600000000.
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// A missing, empty or unreadable time counts as ready, so damaged save text cannot block the
// offer.
bool IsOfferHeroCooldownReady() {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->LastShowOfferHeroTimeString || p->LastShowOfferHeroTimeString->empty()) return true;
  const std::string& s = *p->LastShowOfferHeroTimeString;
  std::int64_t stored = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), stored);
  // The whole string must be one number that fits: trailing characters or an overflow also count
  // as unreadable.
  if (ec != std::errc() || end != s.data() + s.size()) return true;
  // Both times are local ticks, so the stamp must come from LocalNowTicks too. A difference of
  // 2400000000 ticks is 4 minutes and not ready; 3000000000 is exactly 5 and ready.
  const double minutes = static_cast<double>(LocalNowTicks() - stored) / static_cast<double>(kTicksPerMinute);
  return minutes >= 5.0;
}

void MarkOfferHeroShown() {
  if (auto& p = DataManager::PlayerData) p->LastShowOfferHeroTimeString = std::to_string(LocalNowTicks());
}

// Config order decides between several candidates. The result points into the config's own list,
// so it must not outlive that list.
const HeroBasicInfo* FirstOfferHero(bool requireShop) {
  const AllHeroesDataSO* heroes = Heroes();
  if (!heroes) return nullptr;
  for (const HeroBasicInfo& h : heroes->AllHeroes) {
    if (DataManager::HasHero(h.ID)) continue;
    if (requireShop && !InShop(h.ID)) continue;
    if (IsEraReached(h)) return &h;
  }
  return nullptr;
}

bool ShowOfferHero(std::int32_t heroId) {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return false;
  // Offer categories are hero ids shifted by 700, the same shift HeroOfferPackButton uses; the two
  // must change together.
  layers->ShowPopupOfferHero(static_cast<IAPCategory>(heroId + 700));
  return true;
}

bool CheckAndShowOfferHero(bool requireShop) {
  if (!IsOfferHeroCooldownReady()) return false;
  const HeroBasicInfo* hero = FirstOfferHero(requireShop);
  if (!hero) return false;
  // Stamped only once a hero is found, so a search that finds none does not start the five-minute
  // wait.
  MarkOfferHeroShown();
  return ShowOfferHero(hero->ID);
}

}  // namespace HeroShopRules
