#include "data/config/IncomeConfigSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"

const IncomeLevelUpgrade* IncomeConfigSO::GetUpgradeByLevelRaw(int level) const {
  if (!_isCacheBuilt) {
    _levelUpgradeCache.clear();
    for (auto& row : LevelUpgrades) _levelUpgradeCache.try_emplace(row.Level, &row);
    _isCacheBuilt = true;
  }
  auto it = _levelUpgradeCache.find(level);
  return it == _levelUpgradeCache.end() ? nullptr : it->second;
}

std::optional<IncomeLevelUpgrade> IncomeConfigSO::GetUpgradeByLevel(int level) const {
  const IncomeLevelUpgrade* own = GetUpgradeByLevelRaw(level);
  if (!own) return std::nullopt;
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  const auto t = s->TablesOf(this, &EraDataSO::IncomeConfig, &CampaignLoopEraConfig::Income);
  const IncomeLevelUpgrade* base = own;
  if (t.base)
    if (auto* b = t.base->GetUpgradeByLevelRaw(level)) base = b;
  if (!t.loop) return *own;
  const IncomeLevelUpgrade* loop = t.loop->GetUpgradeByLevelRaw(level);
  if (!loop) return *own;
  IncomeLevelUpgrade r;
  r.Level = own->Level;
  r.IncomePoints = base->IncomePoints + s->LoopAmount * loop->IncomePoints;
  r.Price = CampaignLoopScaling::Scale(base->Price, loop->Price, s->LoopAmount);
  return r;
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

bool IncomeConfigSO::CanAfford(int level, int currentCash) const {
  auto p = GetUpgradePriceForLevel(level);
  return p && currentCash >= p->Cash;
}

void IncomeConfigSO::OnValidate() {
  for (std::size_t i = 0; i < LevelUpgrades.size(); ++i) LevelUpgrades[i].Level = static_cast<int>(i) + 1;
  _isCacheBuilt = false;
}

// ---------------------------------------------------------------- field tables

void IncomeLevelUpgrade::Fields(eng::FieldTable<IncomeLevelUpgrade>& t) {
  ENG_FIELD_LIST(t, Level, IncomePoints, Price);
}

void IncomeConfigSO::Fields(eng::FieldTable<IncomeConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelUpgrades);
}
