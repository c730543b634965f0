#pragma once
// The designers' table of which category may hit which, with its lookup of 32-bit target
// masks. Attackers take their masks from their components during a run; this table is the
// reference designers keep them in line with.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/config/ConfigLoader.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/BusEvent.h"
#include "data/config/EntityType.h"

struct Interaction {
  EntityType AttackerType = EntityType::None;
  std::vector<EntityType> CanHitTypes;
  static void Fields(eng::FieldTable<Interaction>& t) { ENG_FIELD_LIST(t, AttackerType, CanHitTypes); }
};

struct CollisionMatrixConfig {
  static constexpr const char* AssetType = "CollisionMatrixConfig";
  std::vector<Interaction> Matrix;
  static void Fields(eng::FieldTable<CollisionMatrixConfig>& t) { ENG_FIELD_LIST(t, Matrix); }

  // Raised after a forced rebuild.
  static inline BusEvent<> OnMatrixChanged;

  // A freshly loaded asset drops its lookup.
  void OnLoaded(const ConfigCheck&) { lookupTable_.clear(); }
  // Builds the lookup when it is missing or empty.
  void Initialize();
  // One entry per category up to Pet (29); a later interaction for a type replaces an
  // earlier one; only hit types 1..31 give bits, so None and All add nothing.
  void BuildLookupTable();
  // All: every bit. Negative or unknown types: 0.
  std::uint32_t GetTargetMask(EntityType attacker);
  void ForceRebuild();

  const std::vector<std::uint32_t>& LookupTable() const { return lookupTable_; }

 private:
  std::vector<std::uint32_t> lookupTable_;
};
