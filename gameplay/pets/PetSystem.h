#pragma once
// Counts the riding pets' cooldowns once a frame and tells each pet to attack when its time
// is up; what an attack is stays the pet's business. At most one attack per pet per update:
// a long frame drops the remainder instead of catching up.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"

class PetUnit;

class PetSystem : public MonoSingleton<PetSystem> {
 public:
  // In registration order, each pet once.
  std::vector<eng::Ref<PetUnit>> ActivePets;

  // On the live instance (found or created); nothing while none may be created.
  static void RegisterPet(PetUnit* pet);
  static void UnregisterPet(PetUnit* pet);
  static void UnregisterAllPets();

  void ManualUpdate();

  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override { MonoSingleton::Awake(); }
};
