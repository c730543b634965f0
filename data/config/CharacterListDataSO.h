#pragma once
// The soldier units by level, with their cards and weapons.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct CharacterCardData {
  AssetAddress Material;
  AssetAddress Sprite;
  static void Fields(eng::FieldTable<CharacterCardData>& t);
};

struct CharacterData {
  std::int32_t CharacterLevel = 0;
  AssetAddress CharacterPrefab;
  CharacterCardData CardData;
  AssetAddress WeaponPrefab;
  AssetAddress ShieldPrefab;
  std::int32_t Damage = 0;
  static void Fields(eng::FieldTable<CharacterData>& t);
};

struct CharacterListDataSO {
  static constexpr const char* AssetType = "CharacterListDataSO";
  AssetAddress CardPrefab;
  std::vector<CharacterData> Characters;
  static void Fields(eng::FieldTable<CharacterListDataSO>& t);

  // The row of that level; else the nearest row below it (the first row below every level).
  const CharacterData* GetCharacterByIdOrLevel(int level) const;
  // Rows by level, the last row of a level winning; valid until the list changes.
  std::map<int, const CharacterData*> GetCharacterLookup() const;

  void OnValidate() {
    for (std::size_t i = 0; i < Characters.size(); ++i) Characters[i].CharacterLevel = static_cast<int>(i) + 1;
    _characterLookup.Reset();
  }
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  static int LevelOf(const CharacterData& c) { return c.CharacterLevel; }
  RowLookup<int> _characterLookup{RowWins::Last};
};

DOVALETH_CONFIG_READER_EXTERN(CharacterListDataSO);
