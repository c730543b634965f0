/*
 * Keeps a list of values indexed by level, with a map of the same pairs built on demand. Loading
 * and SetUpgradeValues both pass through OnValidate, which zeroes entry 0 and drops the map.
 */
#pragma once
// Values of the character factory by upgrade level (entry 0 is always 0).
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct CharacterFactoryUpgradeDataSO {
  static constexpr const char* AssetType = "CharacterFactoryUpgradeDataSO";
  std::vector<std::int32_t> upgradeValues;
  static void Fields(eng::FieldTable<CharacterFactoryUpgradeDataSO>& t);

  int GetValueAtLevel(int level) const {
    // Levels outside the list give -1: with three entries, level 3 is already out of range.
    if (level < 0 || level >= static_cast<int>(upgradeValues.size())) return -1;
    return upgradeValues[static_cast<std::size_t>(level)];
  }
  const std::map<int, int>& UpgradeDict() const {
    if (!_upgradeDict) {
      _upgradeDict.emplace();
      for (std::size_t i = 0; i < upgradeValues.size(); ++i) _upgradeDict->emplace(static_cast<int>(i), upgradeValues[i]);
    }
    return *_upgradeDict;
  }
  void SetUpgradeValues(std::vector<std::int32_t> values) {
    upgradeValues = std::move(values);
    OnValidate();
  }
  void OnValidate() {
    if (!upgradeValues.empty()) upgradeValues[0] = 0;
    // The next UpgradeDict call rebuilds the map; references to the earlier one are dead from here
    // on.
    _upgradeDict.reset();
  }
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  mutable std::optional<std::map<int, int>> _upgradeDict;
};

DOVALETH_CONFIG_READER_EXTERN(CharacterFactoryUpgradeDataSO);
