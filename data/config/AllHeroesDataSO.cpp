#include "data/config/AllHeroesDataSO.h"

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
