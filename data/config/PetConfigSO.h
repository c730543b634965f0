/*
 * Keeps the pet tables and answers queries on them by id, quality and level. OnLoaded first
 * numbers pets, upgrades and summon rows by their position, then clears the lookups, so that these
 * are keyed by the new numbers. The lists by quality are built on first use and kept with the
 * address and size of Pets they were made from. Results are pointers into these tables, so they
 * last only while the tables stay unchanged.
 */
#pragma once
// Pets: their qualities, upgrades, owned and equipped effects, and the summon odds.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

// Quality values start at 1, so a zero is not a valid quality. Sets and maps keyed by this type
// run from Common to Legendary.
ENG_ENUM(PetQuality, std::int32_t, Common = 1, Rare = 2, Epic = 3, Legendary = 4)
ENG_ENUM(PassiveEffectType, std::int32_t, None = 0, DamagePercentPet = 1, DamagePercentSoldier = 2,
         DamagePercentHero = 3, DamagePercentAll = 5, Damage = 6, CooldownAttack = 7)

struct PetUpgradeMaterial {
  RewardType Type = RewardType::None;
  std::int32_t Value = 0;
  static void Fields(eng::FieldTable<PetUpgradeMaterial>& t);
};

struct EquippedEffectData {
  PassiveEffectType EquippedEffect = PassiveEffectType::None;
  std::int32_t Value = 0;
  static void Fields(eng::FieldTable<EquippedEffectData>& t);
};

struct PetUpgradeData {
  std::int32_t Level = 0;
  std::vector<PetUpgradeMaterial> UpgradeMaterials;
  std::int32_t Damage = 0;
  float Cooldown = 0.f;
  // Optional, so that a level with no equipped effect differs from one whose effect has the value
  // 0; test it before reading.
  std::optional<::EquippedEffectData> EquipmentData;
  static void Fields(eng::FieldTable<PetUpgradeData>& t);
};

struct OwnedEffectData {
  PassiveEffectType passiveEffect = PassiveEffectType::None;
  std::int32_t Value = 0;
  std::int32_t LevelUnlock = 0;
  static void Fields(eng::FieldTable<OwnedEffectData>& t);
};

struct PetData {
  std::int32_t ID = 0;
  std::string NameI2;
  AssetAddress Icon;
  AssetAddress WhiteBorderIcon;
  PetQuality Quality = PetQuality::Common;
  AssetAddress Prefab;
  AssetAddress ShopPrefab;
  std::vector<OwnedEffectData> OwnedEffects;
  std::vector<PetUpgradeData> UpgradeDatas;
  static void Fields(eng::FieldTable<PetData>& t);
  // The row at position max(1, level) - 1.
  const PetUpgradeData* GetUpgradeDataByLevel(int level) const {
    // Levels below 1 use the first row. With three rows, level 3 gives index 2, while level 4
    // gives index 3 and so null. Level itself is not compared: the position decides.
    const std::size_t i = static_cast<std::size_t>(std::max(1, level) - 1);
    return i < UpgradeDatas.size() ? &UpgradeDatas[i] : nullptr;
  }
};

struct PetQualityConfig {
  PetQuality Quality = PetQuality::Common;
  AssetAddress CardBackGround, CardSummonBackGround, PopupBackGround, InfoBackGround, MiniIconBg;
  std::string NameI2;
  AssetAddress TxtMaterial;
  static void Fields(eng::FieldTable<PetQualityConfig>& t);
};

struct PetSummonRate {
  PetQuality Quality = PetQuality::Common;
  float Value = 0.f;
  static void Fields(eng::FieldTable<PetSummonRate>& t);
};

struct PetSummonData {
  std::int32_t Level = 0;
  std::int32_t Point = 0;
  std::vector<PetSummonRate> SummonRates;
  static void Fields(eng::FieldTable<PetSummonData>& t);
};

struct PetConfigSO {
  static constexpr const char* AssetType = "PetConfigSO";
  // The order matters: it sets the IDs. A pet inserted in the middle shifts the ID of each pet
  // after it by one.
  std::vector<PetData> Pets;
  std::vector<PetQualityConfig> QualityConfigs;
  std::vector<PetSummonData> SummonDatas;
  static void Fields(eng::FieldTable<PetConfigSO>& t);

  // IDs run from 1 to the number of pets after OnLoaded, so no two pets share one.
  const PetData* GetPetDataById(int id) const {
    return _byId.Find(Pets, id, [](const PetData& p) { return p.ID; });
  }
  // Qualities are not renumbered on load, so here repeated rows can occur and the later one is
  // used.
  const PetQualityConfig* GetQualityConfig(PetQuality q) const {
    return _byQuality.Find(QualityConfigs, q, [](const PetQualityConfig& c) { return c.Quality; });
  }
  // Summon levels start at 1, as OnLoaded sets them; level 1 is the first row.
  const PetSummonData* GetSummonDataByLevel(int level) const {
    return _bySummonLevel.Find(SummonDatas, level, [](const PetSummonData& s) { return s.Level; });
  }
  // The pets of that quality in list order; null when it has none.
  const std::vector<const PetData*>* GetPetsByQuality(PetQuality q) const {
    // Refreshing first keeps the lists in step with Pets. The returned pointer leads into
    // _petsByQuality and must not be held across a rebuild.
    RefreshPetsByQuality();
    auto it = _petsByQuality.find(q);
    return it == _petsByQuality.end() ? nullptr : &it->second;
  }
  // Gives the qualities that at least one pet has, in ascending order; the set is a copy that the
  // caller may keep.
  std::set<PetQuality> GetPetQualityList() const {
    RefreshPetsByQuality();
    std::set<PetQuality> out;
    for (auto& [q, list] : _petsByQuality)
      if (!list.empty()) out.insert(q);
    return out;
  }

  void OnLoaded(const ConfigCheck&) {
    for (std::size_t i = 0; i < Pets.size(); ++i) {
      // The position replaces whatever ID was stored: the pet at index 0 gets ID 1. The same holds
      // for its upgrade rows, which start again at level 1 for each pet.
      Pets[i].ID = static_cast<int>(i) + 1;
      for (std::size_t k = 0; k < Pets[i].UpgradeDatas.size(); ++k) Pets[i].UpgradeDatas[k].Level = static_cast<int>(k) + 1;
    }
    for (std::size_t i = 0; i < SummonDatas.size(); ++i) SummonDatas[i].Level = static_cast<int>(i) + 1;
    // The lookups are reset after the numbering, since IDs and levels are their keys.
    _byId.Reset();
    _byQuality.Reset();
    _bySummonLevel.Reset();
    // A null address forces a rebuild even if the new table happens to lie at the same address
    // with the same size.
    _petsByQualityFor = nullptr;
  }

 private:
  // The lists by quality point into Pets: made again whenever Pets moved or changed size.
  void RefreshPetsByQuality() const {
    // The last test keeps a null address from counting as built. An empty Pets may have a null
    // address, and is then simply gone through again at no real cost.
    if (_petsByQualityFor == Pets.data() && _petsByQualitySize == Pets.size() && _petsByQualityFor) return;
    _petsByQuality.clear();
    // The map gains a key only when a pet has that quality, so its lists are not empty, and each
    // keeps the order of Pets.
    for (auto& p : Pets) _petsByQuality[p.Quality].push_back(&p);
    _petsByQualityFor = Pets.data();
    _petsByQualitySize = Pets.size();
  }
  // The last entry of a key wins.
  RowLookup<int> _byId{RowWins::Last};
  RowLookup<PetQuality> _byQuality{RowWins::Last};
  RowLookup<int> _bySummonLevel{RowWins::Last};
  mutable std::map<PetQuality, std::vector<const PetData*>> _petsByQuality;
  // Address and size of Pets when the lists were last built. They are mutable, like the map,
  // because const queries do the building.
  mutable const PetData* _petsByQualityFor = nullptr;
  mutable std::size_t _petsByQualitySize = 0;
};

DOVALETH_CONFIG_READER_EXTERN(PetConfigSO);
