/*
 * Turns the saved pets into damage and effect totals. Read gathers the save record and the pet
 * table and checks them once; ForEachEquipped builds on it to visit the equipped pets, and the
 * public methods add up what they are given. When a source is missing, the results are zero, an
 * empty map or null.
 */
#include "ui/screens/heroes/PetUtils.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"

namespace {

const PetSaveData* Pets() {
  auto& pd = DataManager::PlayerData;
  return pd && pd->PetData ? pd->PetData.get() : nullptr;
}

using OwnedMap = eng::OrderedMap<std::int32_t, RecordRef<PetInfoSaveData>>;

// What every answer needs: the pet record with a non-empty owned list, and the pet table.
struct Sources {
  const PetSaveData* pets = nullptr;
  const OwnedMap* owned = nullptr;
  std::shared_ptr<PetConfigSO> config;
  // Testing config alone is enough: Read sets it last, after pets and owned are known to be
  // non-null.
  explicit operator bool() const { return config != nullptr; }
};

Sources Read() {
  Sources s;
  s.pets = Pets();
  if (!s.pets || !s.pets->PetOwnedList || s.pets->PetOwnedList->empty()) return s;
  s.owned = &*s.pets->PetOwnedList;
  s.config = PetUtils::PetConfig();
  return s;
}

// The owned record of the pet; null when it is not owned (or its record is null).
const PetInfoSaveData* OwnedInfo(const OwnedMap& owned, std::int32_t petId) {
  const RecordRef<PetInfoSaveData>* info = owned.TryGet(petId);
  return info && *info ? info->get() : nullptr;
}

// An equipped pet that counts: configured with upgrade rows, and owned.
struct EquippedPet {
  std::int32_t id;
  const PetData* data;
  const PetInfoSaveData* info;
};

// Calls f for each equipped entry that counts, in slot order; nothing when a guard fails.
template <typename F>
void ForEachEquipped(F&& f) {
  // Holding src for the whole loop keeps the table alive through its shared pointer, so the
  // PetData passed to f stays valid during the call. Callers should not keep it longer.
  const Sources src = Read();
  if (!src || !src.pets->PetEquippedList) return;
  for (auto& [slot, petId] : *src.pets->PetEquippedList) {
    if (petId < 1) continue;
    const PetData* data = src.config->GetPetDataById(petId);
    if (!data) continue;
    if (const PetInfoSaveData* info = OwnedInfo(*src.owned, petId)) f(EquippedPet{petId, data, info});
  }
}

}  // namespace

std::shared_ptr<PetConfigSO> PetUtils::PetConfig() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->PetConfigSO : nullptr;
}

std::int32_t PetUtils::GetPetTotalDamage() {
  std::int32_t total = 0;
  ForEachEquipped([&](const EquippedPet& p) {
    // A level without a row adds nothing, and a pet in two slots adds its damage twice.
    if (const PetUpgradeData* row = p.data->GetUpgradeDataByLevel(p.info->Level)) total += row->Damage;
  });
  return total;
}

PetUtils::EffectMap PetUtils::GetTotalOwnedEffects() {
  EffectMap total;
  const Sources src = Read();
  if (!src) return total;
  EffectMap perPet;
  for (auto& [petId, info] : *src.owned) {
    if (!info) continue;
    const PetData* data = src.config->GetPetDataById(petId);
    if (!data) continue;
    perPet.clear();
    // Rows unlock in ascending order: the first locked one ends the walk.
    for (const OwnedEffectData& e : data->OwnedEffects) {
      if (e.LevelUnlock > info->Level) break;
      // The highest value wins within a pet. With values 3, 6 and 9 of one type unlocking at
      // levels 1, 5 and 10, a level 7 pet gives 6; a second pet giving 4 brings the total to 10.
      std::int32_t& v = perPet[e.passiveEffect];
      v = std::max(v, e.Value);
    }
    for (auto& [type, value] : perPet) total[type] += value;
  }
  return total;
}

PetUtils::EffectMap PetUtils::GetTotalEquippedEffects() {
  EffectMap total;
  ForEachEquipped([&](const EquippedPet& p) {
    const PetUpgradeData* row = p.data->GetUpgradeDataByLevel(p.info->Level);
    if (row && row->EquipmentData) total[row->EquipmentData->EquippedEffect] += row->EquipmentData->Value;
  });
  return total;
}

PetUtils::PetEffectMap PetUtils::GetEquippedPetsEffectMap() {
  PetEffectMap map;
  if (const PetSaveData* pets = Pets(); pets && pets->PetEquippedList) map.reserve(pets->PetEquippedList->size());
  ForEachEquipped([&](const EquippedPet& p) {
    auto& rows = p.data->UpgradeDatas;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PetUpgradeData& r) { return r.Level == p.info->Level; });
    // Keyed by pet id, so a pet in two slots gets one entry here, although GetTotalEquippedEffects
    // counts it twice.
    if (it != rows.end() && it->EquipmentData) map.insert_or_assign(p.id, *it->EquipmentData);
  });
  return map;
}

const PetData* PetUtils::GetPetData(std::int32_t petId) {
  auto config = PetConfig();
  // The result points into the table, so it is usable only while the table itself stays alive.
  return config ? config->GetPetDataById(petId) : nullptr;
}

const PetUpgradeData* PetUtils::GetPetCurrentLevelData(std::int32_t petId) {
  const Sources src = Read();
  if (!src) return nullptr;
  const PetData* data = src.config->GetPetDataById(petId);
  if (!data) return nullptr;
  const PetInfoSaveData* info = OwnedInfo(*src.owned, petId);
  if (!info) return nullptr;
  const PetUpgradeData* row = data->GetUpgradeDataByLevel(info->Level);
  // A row without an equipped effect is reported as null, so a caller may read EquipmentData on a
  // non-null result without another check.
  return row && row->EquipmentData ? row : nullptr;
}
