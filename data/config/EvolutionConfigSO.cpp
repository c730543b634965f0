#include "data/config/EvolutionConfigSO.h"

#include <algorithm>

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"

void EvolutionConfigSO::BuildUpgradeCache() const {
  _levelUpgradeCache.clear();
  _minLevelUpgrade = INT_MAX;
  _maxLevelUpgrade = INT_MIN;
  for (auto& row : LevelUpgrades) {
    _levelUpgradeCache.try_emplace(row.Level, &row);
    _minLevelUpgrade = std::min(_minLevelUpgrade, row.Level);
    _maxLevelUpgrade = std::max(_maxLevelUpgrade, row.Level);
  }
  _isLevelUpgradeCacheBuilt = true;
}

void EvolutionConfigSO::BuildEvolutionCache() const {
  _evolutionLevelCache.clear();
  for (auto& row : EvolutionLevels) _evolutionLevelCache.try_emplace(row.Level, &row);
  _isEvolutionLevelCacheBuilt = true;
}

const LevelUpgrade* EvolutionConfigSO::GetLevelUpgradeByLevel(int level) const {
  if (!_isLevelUpgradeCacheBuilt) BuildUpgradeCache();
  auto it = _levelUpgradeCache.find(level);
  return it == _levelUpgradeCache.end() ? nullptr : it->second;
}

const EvolutionLevel* EvolutionConfigSO::GetEvolutionLevelByLevel(int level) const {
  if (!_isEvolutionLevelCacheBuilt) BuildEvolutionCache();
  auto it = _evolutionLevelCache.find(level);
  return it == _evolutionLevelCache.end() ? nullptr : it->second;
}

std::optional<LevelUpgrade> EvolutionConfigSO::GetLevelUpgrade(int level) const {
  if (LevelUpgrades.empty()) return std::nullopt;
  if (!_isLevelUpgradeCacheBuilt) BuildUpgradeCache();
  const int clamped = std::clamp(level, _minLevelUpgrade, _maxLevelUpgrade);
  const LevelUpgrade* own = GetLevelUpgradeByLevel(clamped);
  if (!own) own = &LevelUpgrades.front();
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  const auto t = s->TablesOf(this, &EraDataSO::EvolutionConfig, &CampaignLoopEraConfig::Evolution);
  const LevelUpgrade* base = own;
  if (t.base)
    if (auto* b = t.base->GetLevelUpgradeByLevel(clamped)) base = b;
  if (!t.loop) return *own;
  const LevelUpgrade* loop = t.loop->GetLevelUpgradeByLevel(clamped);
  if (!loop) return *own;
  LevelUpgrade r;
  r.Level = own->Level;
  r.Points = base->Points + s->LoopAmount * loop->Points;
  r.Price = CampaignLoopScaling::Scale(base->Price, loop->Price, s->LoopAmount);
  return r;
}

int EvolutionConfigSO::GetPointsRequiredForLevel(int level) const {
  if (level <= 0) return -1;
  const EvolutionLevel* own = GetEvolutionLevelByLevel(level);
  if (!own) return -1;
  auto s = CampaignLoopScaling::Current();
  if (!s) return own->PointsRequired;
  const auto t = s->TablesOf(this, &EraDataSO::EvolutionConfig, &CampaignLoopEraConfig::Evolution);
  const EvolutionLevel* base = own;
  if (t.base)
    if (auto* b = t.base->GetEvolutionLevelByLevel(level)) base = b;
  if (!t.loop) return base->PointsRequired;
  const EvolutionLevel* loop = t.loop->GetEvolutionLevelByLevel(level);
  if (!loop) return base->PointsRequired;
  return base->PointsRequired + s->LoopAmount * loop->PointsRequired;
}

void EvolutionConfigSO::OnValidate() {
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
  _isLevelUpgradeCacheBuilt = false;
  _isEvolutionLevelCacheBuilt = false;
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
