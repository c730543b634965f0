#pragma once
// Icons and texts of the pets' passive effects.
#include <map>
#include <string>
#include <vector>

#include "data/config/PetConfigSO.h"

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
    if (_dataLookup.empty())
      for (auto& e : EffectIcons) _dataLookup[e.EffectType] = &e;
    auto it = _dataLookup.find(type);
    return it == _dataLookup.end() ? nullptr : it->second;
  }
  const AssetAddress* GetIcon(PassiveEffectType type) const {
    auto* d = GetData(type);
    return d ? &d->Icon : nullptr;
  }

 private:
  mutable std::map<PassiveEffectType, const PassiveEffectData*> _dataLookup;
};
