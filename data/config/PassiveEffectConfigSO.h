/*
 * Finds the display row of a passive effect by its type. GetIcon goes through GetData, so both
 * follow the same rule for repeated types.
 */
#pragma once
// Icons and texts of the pets' passive effects.
#include <map>
#include <string>
#include <vector>

#include "data/config/PetConfigSO.h"
#include "data/config/RowLookup.h"

struct PassiveEffectData {
  PassiveEffectType EffectType = PassiveEffectType::None;
  AssetAddress Icon;
  std::string Description;
  static void Fields(eng::FieldTable<PassiveEffectData>& t);
};

struct PassiveEffectConfigSO {
  static constexpr const char* AssetType = "PassiveEffectConfigSO";
  std::vector<PassiveEffectData> EffectIcons;
  static void Fields(eng::FieldTable<PassiveEffectConfigSO>& t);

  const PassiveEffectData* GetData(PassiveEffectType type) const {
    return _dataLookup.Find(EffectIcons, type, [](const PassiveEffectData& e) { return e.EffectType; });
  }
  // Null means that the type has no row. A row whose Icon was left unset still gives a pointer, to
  // an empty address.
  const AssetAddress* GetIcon(PassiveEffectType type) const {
    auto* d = GetData(type);
    return d ? &d->Icon : nullptr;
  }

 private:
  // When two rows share a type, the later one is used.
  RowLookup<PassiveEffectType> _dataLookup{RowWins::Last};
};

DOVALETH_CONFIG_READER_EXTERN(PassiveEffectConfigSO);
