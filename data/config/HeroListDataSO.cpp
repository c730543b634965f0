/*
 * Finds heroes by id and their upgrades by level, and adjusts upgrade price and damage to the
 * current campaign loop. The scaled getter on a hero searches the hero lists of other eras for the
 * same id and reads their raw rows. This works because OnValidate sets ids and levels from list
 * positions, so a hero's place in its list is its identity across eras. Loading runs OnValidate
 * and then checks the currency of the upgrade prices.
 */
#include "data/config/HeroListDataSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"
#include "data/config/PriceCurrencies.h"
#include "engine/reflect/FieldCodecs.h"

const UpgradeInfo* HeroTuple::GetHeroUpgradeInfoByLevelRaw(int level) const {
  return _heroUpgradeLookup.Find(UpgradeInfoList, level, [](const UpgradeInfo& r) { return r.Level; });
}

std::optional<UpgradeInfo> HeroTuple::GetHeroUpgradeInfoByLevel(int level) const {
  const UpgradeInfo* own = GetHeroUpgradeInfoByLevelRaw(level);
  // Level 0 is the default of a row that was never numbered, so it counts as no row.
  if (!own || own->Level == 0) return std::nullopt;
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  // Rows of the same hero in the other lists; this hero's own tuple is never its own base or loop.
  const auto r = s->RowsOf(static_cast<const HeroListDataSO*>(nullptr), own, &EraDataSO::HeroList,
                           &CampaignLoopEraConfig::HeroListData, [&](const HeroListDataSO& list) -> const UpgradeInfo* {
                             const HeroTuple* tuple = list.GetHeroTupleById(ID);
                             // Finding this very tuple means the list is the hero's own, and
                             // reporting no row keeps it from being scaled against itself.
                             if (!tuple || tuple == this) return nullptr;
                             const UpgradeInfo* row = tuple->GetHeroUpgradeInfoByLevelRaw(level);
                             return row && row->Level != 0 ? row : nullptr;
                           });
  if (!r.loop) return *own;
  // Built field by field: a field added to UpgradeInfo stays at its default here until it is
  // copied or scaled too.
  UpgradeInfo scaled;
  scaled.Level = own->Level;
  scaled.Price = s->Scale(r.base->Price, r.loop->Price);
  scaled.StatOverride.Damage = s->Scale(r.base->StatOverride.Damage, r.loop->StatOverride.Damage);
  return scaled;
}

const HeroTuple* HeroListDataSO::GetHeroTupleById(int id) const {
  return _heroLookup.Find(HeroList, id, [](const HeroTuple& h) { return h.ID; });  // the last tuple of an id wins
}

void HeroListDataSO::OnValidate() {
  for (std::size_t i = 0; i < HeroList.size(); ++i) {
    auto& h = HeroList[i];
    // Ids count from 0 while upgrade levels count from 1: the third hero gets id 2, and its first
    // upgrade level 1.
    h.ID = static_cast<int>(i);
    // When the first hero has a card prefab, it replaces that of the others; when it has none,
    // each hero keeps its own.
    if (HeroList.front().CardData.Prefab.IsSet()) h.CardData.Prefab = HeroList.front().CardData.Prefab;
    for (std::size_t k = 0; k < h.UpgradeInfoList.size(); ++k) h.UpgradeInfoList[k].Level = static_cast<int>(k) + 1;
    // The hero's lookup is keyed by the levels just rewritten.
    h.DropLookup();
  }
  _heroLookup.Reset();
}

void HeroListDataSO::OnLoaded(const ConfigCheck& c) {
  // Runs before the check so that the rows are numbered even when a price is then reported.
  OnValidate();
  for (std::size_t i = 0; i < HeroList.size(); ++i) {
    const auto& rows = HeroList[i].UpgradeInfoList;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      // A non-empty result names a currency other than Trophy found in the price.
      const std::string other = PriceCurrencies::OtherThan(rows[k].Price, {"Trophy"});
      if (!other.empty())
        c.Fail("HeroList[" + std::to_string(i) + "].UpgradeInfoList[" + std::to_string(k) + "].Price",
               "a hero upgrade is paid in Trophy only, not in " + other);
    }
  }
}

// ---------------------------------------------------------------- field tables

void HeroStatOverride::Fields(eng::FieldTable<HeroStatOverride>& t) {
  ENG_FIELD_LIST(t, Damage);
}

void HeroCardData::Fields(eng::FieldTable<HeroCardData>& t) {
  ENG_FIELD_LIST(t, Prefab, Material, Sprite, Vfx);
}

void HeroData::Fields(eng::FieldTable<HeroData>& t) {
  ENG_FIELD_LIST(t, Prefab, WeaponPrefab);
}

void UpgradeInfo::Fields(eng::FieldTable<UpgradeInfo>& t) {
  ENG_FIELD_LIST(t, Level, Price, StatOverride);
}

void HeroTuple::Fields(eng::FieldTable<HeroTuple>& t) {
  ENG_FIELD_LIST(t, ID, CardData, HeroData, UpgradeInfoList);
}

void HeroListDataSO::Fields(eng::FieldTable<HeroListDataSO>& t) {
  ENG_FIELD_LIST(t, HeroList);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(HeroListDataSO);
