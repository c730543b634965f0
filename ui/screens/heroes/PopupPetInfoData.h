#pragma once
// The pet the pet-info popup shows.
#include <cstdint>

struct PopupPetInfoData {
  std::int32_t PetId = 0;
};
