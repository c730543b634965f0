/*
 * Answers the pet panel's questions from the save record and the pet table without changing
 * either. The answers look the record up through Record on each call, so nothing is cached, and a
 * missing player, pet record or list reads as no pets.
 */
#include "ui/screens/heroes/PetPanelRules.h"

#include <algorithm>

#include "data/service/DataManager.h"

namespace {
const PetSaveData* Record() {
  const auto& player = DataManager::PlayerData;
  return player && player->PetData ? player->PetData.get() : nullptr;
}
}  // namespace

std::int32_t PetPanelRules::PetInSlot(std::int32_t slot) {
  const PetSaveData* pets = Record();
  if (!pets || !pets->PetEquippedList) return 0;
  const std::int32_t* id = pets->PetEquippedList->TryGet(slot);
  return id && *id >= 1 ? *id : 0;
}

bool PetPanelRules::IsEquipped(std::int32_t petId) {
  const PetSaveData* pets = Record();
  if (!pets || !pets->PetEquippedList) return false;
  for (const auto& [slot, id] : *pets->PetEquippedList)
    if (id == petId) return true;
  return false;
}

bool PetPanelRules::AnyEquipped() {
  const PetSaveData* pets = Record();
  if (!pets || !pets->PetEquippedList) return false;
  for (const auto& [slot, id] : *pets->PetEquippedList)
    if (id > 0) return true;
  return false;
}

std::optional<std::int32_t> PetPanelRules::EquipSlotFor(bool extraSlotOpen) {
  // With the extra slot closed the answer is slot 0 even when it is taken, so the new pet replaces
  // the one there. With it open and pets in both slots 0 and 1, there is no answer.
  if (!extraSlotOpen) return 0;
  if (IsSlotEmpty(0)) return 0;
  if (IsSlotEmpty(1)) return 1;
  return std::nullopt;
}

// Both outputs are emptied first, so a caller can reuse its vectors. The entries point into the
// table and the save record and must not outlive either.
void PetPanelRules::SplitGrid(const PetConfigSO& table, std::vector<PetGridEntry>& owned,
                              std::vector<PetGridEntry>& locked) {
  owned.clear();
  locked.clear();
  const PetSaveData* pets = Record();
  for (const PetData& pet : table.Pets) {
    const PetInfoSaveData* record = nullptr;
    if (pets && pets->PetOwnedList)
      if (const auto* entry = pets->PetOwnedList->TryGet(pet.ID)) record = entry->get();
    (record ? owned : locked).push_back(PetGridEntry{&pet, record});
  }
  std::stable_sort(owned.begin(), owned.end(), [](const PetGridEntry& a, const PetGridEntry& b) {
    return static_cast<int>(a.pet->Quality) > static_cast<int>(b.pet->Quality);
  });
}

PetCardState PetPanelRules::CardState(const PetData& pet) {
  PetCardState s;
  const PetSaveData* pets = Record();
  if (pets && pets->PetOwnedList)
    if (const auto* entry = pets->PetOwnedList->TryGet(pet.ID); entry && entry->get()) s.level = (*entry)->Level;
  s.locked = s.level < 1;
  // A locked pet's next row is its first one: the unlock cost.
  const PetUpgradeData* next = pet.GetUpgradeDataByLevel(s.locked ? 1 : s.level + 1);
  // The end is judged by the row count: with 5 rows, level 4 asks for row 5, while level 5 has no
  // next row, so atTop is set and need stays 0.
  if (!s.locked && s.level + 1 > static_cast<int>(pet.UpgradeDatas.size())) next = nullptr;
  if (next)
    for (const PetUpgradeMaterial& m : next->UpgradeMaterials)
      if (m.Type == RewardType::PetFragment) {
        s.need = m.Value;
        break;
      }
  if (pets && pets->PetFragmentList)
    if (const std::int32_t* n = pets->PetFragmentList->TryGet(pet.ID)) s.have = *n;
  s.atTop = !s.locked && !next;
  s.affordable = next && DataManager::HasEnoughPetUpgradeMaterials(&next->UpgradeMaterials, pet.ID);
  return s;
}
