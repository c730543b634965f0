#pragma once
// The pet panel's decisions, read from the live save record and the pet table: which slot a
// pet goes to, the order of the card grid and what a card shows.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/config/PetConfigSO.h"
#include "data/records/PetInfoSaveData.h"

struct PetCardState {
  std::int32_t level = 0;
  bool locked = true;
  // Owned at the last configured level.
  bool atTop = false;
  std::int32_t have = 0;
  std::int32_t need = 0;
  bool affordable = false;
};

struct PetGridEntry {
  const PetData* pet = nullptr;
  const PetInfoSaveData* record = nullptr;  // null for a pet still to unlock
};

class PetPanelRules {
 public:
  // The pet id in a slot, 0 when the slot is empty (no entry or an id below 1).
  static std::int32_t PetInSlot(std::int32_t slot);
  static bool IsSlotEmpty(std::int32_t slot) { return PetInSlot(slot) < 1; }
  static bool IsEquipped(std::int32_t petId);
  static bool AnyEquipped();
  // The slot a newly chosen pet goes to; none when every open slot is taken and the player
  // must choose (only while the extra slot runs).
  static std::optional<std::int32_t> EquipSlotFor(bool extraSlotOpen);
  // Owned pets by quality, highest first (equal qualities in table order), then the locked
  // ones in table order.
  static void SplitGrid(const PetConfigSO& table, std::vector<PetGridEntry>& owned, std::vector<PetGridEntry>& locked);
  static PetCardState CardState(const PetData& pet);
};
