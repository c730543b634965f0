/*
 * Looks up the price of a capacity upgrade and the points that fill a level, and adjusts both to
 * the current campaign loop. The scaled getters start from the raw ones, and they pass the raw
 * ones to the scaling to read other configurations, so a figure is not scaled twice. The lookups
 * are keyed by Level, which OnValidate assigns from row positions, so it has to run again after
 * the lists change.
 */
#include "data/config/EvolutionConfigSO.h"

#include <algorithm>

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"
#include "engine/reflect/FieldCodecs.h"

const LevelUpgrade* EvolutionConfigSO::GetLevelUpgradeByLevel(int level) const {
  return _levelUpgradeCache.Find(LevelUpgrades, level, [](const LevelUpgrade& r) { return LevelOf(r); });
}

const EvolutionLevel* EvolutionConfigSO::GetEvolutionLevelByLevel(int level) const {
  return _evolutionLevelCache.Find(EvolutionLevels, level, [](const EvolutionLevel& r) { return LevelOf(r); });
}

std::optional<LevelUpgrade> EvolutionConfigSO::GetLevelUpgrade(int level) const {
  // An empty table has no first or last key, so the dereferences below rely on this return.
  if (LevelUpgrades.empty()) return std::nullopt;
  const auto& levels = _levelUpgradeCache.Positions(LevelUpgrades, [](const LevelUpgrade& r) { return LevelOf(r); });
  // With rows 1 to 5, level 0 reads row 1 and level 9 reads row 5.
  const int clamped = std::clamp(level, levels.begin()->first, levels.rbegin()->first);
  const LevelUpgrade* own = GetLevelUpgradeByLevel(clamped);
  if (!own) own = &LevelUpgrades.front();
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  const auto r = s->RowsOf(this, own, &EraDataSO::EvolutionConfig, &CampaignLoopEraConfig::Evolution,
                           [&](const EvolutionConfigSO& t) { return t.GetLevelUpgradeByLevel(clamped); });
  if (!r.loop) return *own;
  LevelUpgrade scaled;
  // The level stays that of this table's row; points and price are scaled separately from the base
  // and loop rows.
  scaled.Level = own->Level;
  scaled.Points = s->Scale(r.base->Points, r.loop->Points);
  scaled.Price = s->Scale(r.base->Price, r.loop->Price);
  return scaled;
}

int EvolutionConfigSO::GetPointsRequiredForLevel(int level) const {
  if (level <= 0) return -1;
  const EvolutionLevel* own = GetEvolutionLevelByLevel(level);
  if (!own) return -1;
  auto s = CampaignLoopScaling::Current();
  if (!s) return own->PointsRequired;
  const auto r = s->RowsOf(this, own, &EraDataSO::EvolutionConfig, &CampaignLoopEraConfig::Evolution,
                           [&](const EvolutionConfigSO& t) { return t.GetEvolutionLevelByLevel(level); });
  if (!r.loop) return r.base->PointsRequired;  // this lookup falls back to the base
  return s->Scale(r.base->PointsRequired, r.loop->PointsRequired);
}

void EvolutionConfigSO::OnValidate() {
  // The sums restart at zero, so calling this again does not double them.
  TotalPoints = 0;
  TotalPointsRequired = 0;
  for (std::size_t i = 0; i < EvolutionLevels.size(); ++i) {
    EvolutionLevels[i].Level = static_cast<int>(i) + 1;
    TotalPointsRequired += EvolutionLevels[i].PointsRequired;
  }
  for (std::size_t i = 0; i < LevelUpgrades.size(); ++i) {
    LevelUpgrades[i].Level = static_cast<int>(i) + 1;
    TotalPoints += LevelUpgrades[i].Points;
  }
  // The caches are keyed by the levels just rewritten, so entries from before the renumbering must
  // go.
  _levelUpgradeCache.Reset();
  _evolutionLevelCache.Reset();
}

// ---------------------------------------------------------------- field tables

void EvolutionLevel::Fields(eng::FieldTable<EvolutionLevel>& t) {
  ENG_FIELD_LIST(t, Level, PointsRequired);
}

void LevelUpgrade::Fields(eng::FieldTable<LevelUpgrade>& t) {
  ENG_FIELD_LIST(t, Level, Points, Price);
}

void EvolutionConfigSO::Fields(eng::FieldTable<EvolutionConfigSO>& t) {
  ENG_FIELD_LIST(t, EvolutionLevels, LevelUpgrades, TotalPoints, TotalPointsRequired);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(EvolutionConfigSO);
