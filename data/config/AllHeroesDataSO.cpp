/*
 * Numbers the heroes after loading, refuses prices in currencies other than Gem and Ads, and names
 * the config fields a hero row is read from.
 */
#include "data/config/AllHeroesDataSO.h"

#include "data/config/PriceCurrencies.h"
#include "engine/reflect/FieldCodecs.h"

void AllHeroesDataSO::OnLoaded(const ConfigCheck& c) {
  for (std::size_t i = 0; i < AllHeroes.size(); ++i) {
    // The position overrides any id in the data: the third row becomes hero 2. Reordering rows
    // therefore changes which hero an id means.
    AllHeroes[i].ID = static_cast<int>(i);
    const std::string other = PriceCurrencies::OtherThan(AllHeroes[i].Price, {"Gem", "Ads"});
    if (!other.empty())
      c.Fail("AllHeroes[" + std::to_string(i) + "].Price",
             "a hero is bought with Gem or unlocked with Ads only, not with " + other);
  }
  // Entries found under the earlier ids would be stale after the renumbering.
  _heroLookup.Reset();
}

// ---------------------------------------------------------------- field tables

void HeroBasicInfo::Fields(eng::FieldTable<HeroBasicInfo>& t) {
  ENG_FIELD_LIST(t, ID, NameText, HeroIcon, CardBackground, ShopBackground, SkillID, TimeLineUnlock, EraUnlock, Price,
                 HeroPreviewPrefab, HeroRequireId, HeroTrialLevel, ColorBase);
  t.Require("NameText", "SkillID");
}

void AllHeroesDataSO::Fields(eng::FieldTable<AllHeroesDataSO>& t) {
  ENG_FIELD_LIST(t, AllHeroes, HeroInShop);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(AllHeroesDataSO);
