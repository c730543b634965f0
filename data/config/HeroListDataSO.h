#pragma once
// The heroes of an era with their cards and upgrade prices.
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct HeroStatOverride {
  std::int32_t Damage = 0;
  static void Fields(eng::FieldTable<HeroStatOverride>& t);
};

struct HeroCardData {
  AssetAddress Prefab;
  AssetAddress Material;
  AssetAddress Sprite;
  AssetAddress Vfx;
  static void Fields(eng::FieldTable<HeroCardData>& t);
};

struct HeroData {
  AssetAddress Prefab;
  AssetAddress WeaponPrefab;
  static void Fields(eng::FieldTable<HeroData>& t);
};

struct UpgradeInfo {
  std::int32_t Level = 0;
  ::Price Price;
  HeroStatOverride StatOverride;
  static void Fields(eng::FieldTable<UpgradeInfo>& t);
};

struct HeroTuple {
  std::int32_t ID = 0;
  HeroCardData CardData;
  ::HeroData HeroData;
  std::vector<UpgradeInfo> UpgradeInfoList;
  static void Fields(eng::FieldTable<HeroTuple>& t);

  const UpgradeInfo* GetHeroUpgradeInfoByLevelRaw(int level) const;
  // Loop-scaled; none without a row or for a row of level 0.
  std::optional<UpgradeInfo> GetHeroUpgradeInfoByLevel(int level) const;
  void DropLookup() const { _heroUpgradeLookup.Reset(); }

 private:
  RowLookup<int> _heroUpgradeLookup{RowWins::Last};
};

struct HeroListDataSO {
  static constexpr const char* AssetType = "HeroListDataSO";
  std::vector<HeroTuple> HeroList;
  static void Fields(eng::FieldTable<HeroListDataSO>& t);

  const HeroTuple* GetHeroTupleById(int id) const;

  void OnValidate();
  // Upgrades are paid in trophies only: a row priced in another currency is refused.
  void OnLoaded(const ConfigCheck& c);

 private:
  RowLookup<int> _heroLookup{RowWins::Last};
};

DOVALETH_CONFIG_READER_EXTERN(HeroListDataSO);
