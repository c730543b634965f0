#include "gameplay/pets/PetSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/pets/PetUnit.h"

void PetSystem::RegisterPet(PetUnit* pet) {
  if (pet == nullptr) return;
  PetSystem* s = Instance();
  if (s == nullptr) return;
  const eng::Ref<PetUnit> ref(pet);
  for (const auto& p : s->ActivePets)
    if (p.Get() == pet) return;
  s->ActivePets.push_back(ref);
}

void PetSystem::UnregisterPet(PetUnit* pet) {
  if (pet == nullptr) return;
  PetSystem* s = Instance();
  if (s == nullptr) return;
  auto it = std::find_if(s->ActivePets.begin(), s->ActivePets.end(), [pet](const auto& p) { return p.Get() == pet; });
  if (it != s->ActivePets.end()) s->ActivePets.erase(it);
}

void PetSystem::UnregisterAllPets() {
  if (PetSystem* s = Instance()) s->ActivePets.clear();
}

void PetSystem::ManualUpdate() {
  if (ActivePets.empty()) return;
  const float dt = eng::Time::deltaTime();
  // From the end, so a pet dropped here (or by its own attack) leaves the rest in place.
  for (int i = static_cast<int>(ActivePets.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(ActivePets.size())) continue;
    PetUnit* pet = ActivePets[static_cast<std::size_t>(i)].Get();
    if (pet == nullptr) {
      ActivePets.erase(ActivePets.begin() + i);
      continue;
    }
    if (!pet->gameObject()->activeInHierarchy()) continue;
    pet->currentTimer -= dt;
    if (pet->currentTimer > 0.f) continue;
    // One attack per update: the remainder of a long frame is dropped.
    pet->currentTimer = pet->AttackCooldown;
    pet->PerformAttack();
  }
}
