#pragma once
// The rules the squad screen, the hero shop, the offers and the trial share: which heroes a
// player has reached, what they can afford, the current era's upgrade rows and the cooldown of
// the automatic hero offer.
#include <cstdint>
#include <optional>
#include <string>

#include "data/config/AllHeroesDataSO.h"
#include "data/config/HeroListDataSO.h"
#include "data/records/Price.h"

namespace HeroShopRules {

// The hero catalogue, or null without configuration.
const AllHeroesDataSO* Heroes();
const HeroBasicInfo* Hero(std::int32_t heroId);
// True when the catalogue exists and holds at least one hero.
bool HasHeroes();
bool InShop(std::int32_t heroId);

// The hero a hero needs first is owned; a required id below 1 asks for nobody.
bool RequiredHeroOwned(const HeroBasicInfo& hero);
// A hero's era is reached when its timeline is below the displayed one, or equal to it while
// the saved era is at least its era.
bool IsEraReached(const HeroBasicInfo& hero);
// The same against the campaign position (TimeLineId and EraId), which the trial uses.
bool IsCampaignReached(const HeroBasicInfo& hero);

// False for no price, or when a Gem, Cash or Trophy amount of at least 1 is above what the
// player holds; other currencies are not counted.
bool IsAffordable(const Price* price);

// The current era's row of a hero, or null when the era, its list or the hero is missing.
const HeroTuple* CurrentTuple(std::int32_t heroId);
// True when the current era has a hero list at all.
bool HasCurrentHeroList();
// The upgrade record of `level`, or none.
std::optional<UpgradeInfo> UpgradeRecord(std::int32_t heroId, std::int32_t level);
// A hero's saved level, or 1 when not owned.
std::int32_t CurrentLevel(std::int32_t heroId);
// The number of upgrade rows of the hero in the current era; 1 without them.
std::int32_t MaxLevel(std::int32_t heroId);

// Rewarded ads watched towards a hero (0 when absent).
std::int32_t AdsWatched(std::int32_t heroId);
bool HoldsSkipAds();
// "<sprite name={skipads|ads}> {watched}/{target}".
std::string AdsCounterText(std::int32_t heroId, std::int32_t target);
// "{0:N0}" in the current culture (the invariant one: the game sets none of its own).
std::string Amount(std::int32_t value);

// The automatic hero offer: ready when nothing is stored, the stored text is no 64-bit
// integer, or at least 5 minutes of local time have passed since it.
bool IsOfferHeroCooldownReady();
// Stores local now's ticks (100 ns since 0001-01-01) as decimal text, without a save.
void MarkOfferHeroShown();
// Local now as ticks since 0001-01-01.
std::int64_t LocalNowTicks();
// The first hero of the catalogue, in order, that is not owned, whose era is reached and
// (with `requireShop`) that the shop sells; null when none.
const HeroBasicInfo* FirstOfferHero(bool requireShop);
// Opens the hero offer popup of a hero (category 700 + id); false, and nothing opens, while
// the popup's layer is not in the layer reference.
bool ShowOfferHero(std::int32_t heroId);
// Opens the offer popup of the first offer hero when the cooldown is ready; true when it
// opened. The popup's layer must exist in the layer reference.
bool CheckAndShowOfferHero(bool requireShop);

}  // namespace HeroShopRules
