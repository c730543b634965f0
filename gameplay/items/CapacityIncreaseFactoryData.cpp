/*
 * Turns unit hits into armour loss or level gains and reports the progress to the next level.
 * AdjustValue loads the table through UpgradeMap; UpgradeProgress is const and reads just the
 * cached copy, so it gives 0 until a table is loaded.
 */
#include "gameplay/items/CapacityIncreaseFactoryData.h"

#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"

const std::map<int, int>& CapacityIncreaseFactoryData::UpgradeMap() {
  if (!_cacheCharacterFactoryUpgrade) {
    _cacheCharacterFactoryUpgrade.emplace();
    if (ConfigHolder* config = ConfigHolder::Instance())
      if (auto era = config->GetCurrentEraConfig(); era && era->CharacterFactoryUpgradeConfig)
        *_cacheCharacterFactoryUpgrade = era->CharacterFactoryUpgradeConfig->UpgradeDict();
  }
  return *_cacheCharacterFactoryUpgrade;
}

void CapacityIncreaseFactoryData::AdjustValue(std::int32_t amount) {
  const std::map<int, int>& map = UpgradeMap();
  if (Armor >= 1) {
    // One point per hit whatever its size: a hit of 5 on armour 2 leaves 1, and nothing carries
    // over to the upgrade points.
    if (amount != 0) --Armor;
    _isMaxLevel = false;
    return;
  }
  if (map.empty()) return;
  if (Level < 1) Level = 1;
  const int n = static_cast<int>(map.size());
  if (Level < n) {
    _currentUpgradeValue += amount;
    // With three table entries and needs of 10 and 20, a hit of 35 at level 1 leaves 25 at level
    // 2, then 5 at level 3. That is the last level, so the remaining 5 are dropped below.
    while (Level < n) {
      _isMaxLevel = false;
      const auto it = map.find(Level);
      const int need = it == map.end() ? 0 : it->second;
      if (_currentUpgradeValue < need) return;
      _currentUpgradeValue -= need;
      ++Level;
    }
  }
  _isMaxLevel = true;
  _currentUpgradeValue = 0;
}

void CapacityIncreaseFactoryData::ResetValue() {
  _currentUpgradeValue = 0;
  Level = 1;
}

float CapacityIncreaseFactoryData::UpgradeProgress() const {
  if (_currentUpgradeValue == 0 || !_cacheCharacterFactoryUpgrade || _cacheCharacterFactoryUpgrade->empty()) return 0.f;
  const auto& map = *_cacheCharacterFactoryUpgrade;
  if (Level >= static_cast<int>(map.size())) return 1.f;
  const auto it = map.find(Level);
  const int need = it == map.end() ? 0 : it->second;
  if (need <= 0) return 1.f;
  return static_cast<float>(_currentUpgradeValue) / static_cast<float>(need);
}
