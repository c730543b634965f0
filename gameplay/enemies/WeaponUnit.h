#pragma once
// The weapon an enemy holds and throws: a pooled entity whose mover flies it along the throw's
// arc (through the enemy projectile system) and whose attacker strikes the wheel. It goes back
// to its pool when the flight ends or when it hits, once per throw.
#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/components/CapabilityFlags.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"

class IHitable;

class WeaponUnit : public PoolEntity {
 public:
  std::vector<InterfaceRef<IComponent>> components;
  CapabilityPack Pack;
  CapabilityFlags ActiveFlags = CapabilityFlags::None;

  static void Fields(eng::FieldTable<WeaponUnit>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, components);
  }

  void Awake() override;
  void OnValidate() override;
  void OnDestroy() override { Subscribe(false); }

  // At the throw.
  void Initialize();
  void Dispose() { DespawnInterval(); }
  void DespawnInterval();
  void HandleMoveComplete() { DespawnInterval(); }
  void HandleAttackComplete(IHitable*) { DespawnInterval(); }

  // Whether this spawn has been handed back already.
  bool IsDespawning() const;

 private:
  void BuildPack();
  void Subscribe(bool subscribe);

  std::uint64_t moveSubscription_ = 0;
  std::uint64_t attackSubscription_ = 0;
  std::optional<std::uint32_t> despawnedIn_;
};
