/*
 * Looks up the income upgrade of a level and adjusts it for the current campaign loop.
 * GetUpgradeByLevel finds this table's own row, then lets CampaignLoopScaling pick a base row and
 * a loop row to combine. Income points, price and affordability are all derived from that result,
 * so they agree on the scaling. The row cache depends on the level numbers that OnValidate
 * assigns.
 */
#include "data/config/IncomeConfigSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"
#include "engine/reflect/FieldCodecs.h"

const IncomeLevelUpgrade* IncomeConfigSO::GetUpgradeByLevelRaw(int level) const {
  return _levelUpgradeCache.Find(LevelUpgrades, level, [](const IncomeLevelUpgrade& r) { return r.Level; });
}

std::optional<IncomeLevelUpgrade> IncomeConfigSO::GetUpgradeByLevel(int level) const {
  const IncomeLevelUpgrade* own = GetUpgradeByLevelRaw(level);
  // A level missing from this table has no upgrade, whatever the loop tables hold.
  if (!own) return std::nullopt;
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  const auto r = s->RowsOf(this, own, &EraDataSO::IncomeConfig, &CampaignLoopEraConfig::Income,
                           [&](const IncomeConfigSO& t) { return t.GetUpgradeByLevelRaw(level); });
  // Without a loop row the own row is returned unscaled.
  if (!r.loop) return *own;
  IncomeLevelUpgrade scaled;
  // The level keeps its number; only points and price are scaled.
  scaled.Level = own->Level;
  scaled.IncomePoints = s->Scale(r.base->IncomePoints, r.loop->IncomePoints);
  scaled.Price = s->Scale(r.base->Price, r.loop->Price);
  return scaled;
}

int IncomeConfigSO::GetIncomePointsForLevel(int level) const {
  auto r = GetUpgradeByLevel(level);
  return r ? r->IncomePoints : 0;
}

std::optional<Price> IncomeConfigSO::GetUpgradePriceForLevel(int level) const {
  auto r = GetUpgradeByLevel(level);
  if (!r) return std::nullopt;
  return r->Price;
}

// Compares the Cash part of the scaled price; a level without a row cannot be afforded.
bool IncomeConfigSO::CanAfford(int level, int currentCash) const {
  auto p = GetUpgradePriceForLevel(level);
  return p && currentCash >= p->Cash;
}

void IncomeConfigSO::OnValidate() {
  for (std::size_t i = 0; i < LevelUpgrades.size(); ++i) LevelUpgrades[i].Level = static_cast<int>(i) + 1;
  // The cache finds rows by Level, which has just been rewritten.
  _levelUpgradeCache.Reset();
}

// ---------------------------------------------------------------- field tables

void IncomeLevelUpgrade::Fields(eng::FieldTable<IncomeLevelUpgrade>& t) {
  ENG_FIELD_LIST(t, Level, IncomePoints, Price);
}

void IncomeConfigSO::Fields(eng::FieldTable<IncomeConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelUpgrades);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(IncomeConfigSO);
