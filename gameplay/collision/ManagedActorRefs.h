#pragma once
// What the combat dispatch needs of one actor besides its record: its components, and the
// unit with the pooled life it had at registration, so a record outliving its unit (a pool
// clear, the end of a run, a unit taken again from its pool) can tell it is stale.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IJumper.h"
#include "gameplay/components/IMover.h"
#include "gameplay/components/InterfaceRef.h"

struct ManagedActorRefs {
  InterfaceRef<IMover> Mover;
  InterfaceRef<IAttacker> Attacker;
  InterfaceRef<IJumper> Jumper;
  eng::Ref<eng::GameObject> Unit;
  std::uint32_t Spawn = 0;

  // The unit is alive, in play, and in the life it was registered in.
  bool UnitInPlay() const {
    const eng::GameObject* go = Unit.Get();
    return go != nullptr && go->SpawnGeneration() == Spawn && go->activeInHierarchy();
  }
};
