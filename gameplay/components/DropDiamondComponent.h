#pragma once
// The gem drop of a tower. Towers of one row (ID / 10) share one pick: only the chosen tower
// shows its diamond and drops gems; a tower with ID 0 is in no row. The rows live for one
// level: filled as the towers initialise during the content spawn, decided once when the
// spawn ends, cleared with the content.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/components/DropEffectBase.h"

class DropDiamondComponent : public DropEffectBase {
 public:
  std::int32_t ID = 0;
  eng::Ref<eng::GameObject> diamondPrefab;
  bool CanDropDiamond = false;
  bool isInitialized = false;

  // Shared by every tower: row id to the towers of that row, in the order they joined.
  static inline std::map<std::int32_t, std::vector<eng::Ref<DropDiamondComponent>>> rowsById;

  static void Fields(eng::FieldTable<DropDiamondComponent>& t) {
    t.Base<DropEffectBase>();
    ENG_FIELD_LIST(t, ID, diamondPrefab, CanDropDiamond);
  }

  // Joins its row (once per instance) and starts as no row's pick.
  void Initialize() override;
  // Leaves its row; an emptied row goes.
  void Dispose() override;
  void OnDestroy() override;

  std::int32_t RowId() const { return ID / 10; }

  CurrencyType DropCurrency() const override { return CurrencyType::Gem; }
  bool MayDrop() const override { return CanDropDiamond; }
  // A uniform whole number in [minCurrencyItems, maxCurrencyItems].
  int DefaultCount() override;
  // Gems are always launched, never laid.
  bool LaysPiles() const override { return false; }

  static void FinalizeAllRows();
  static void FinalizeRowSelection(std::int32_t rowId);
  static void ResetAllTowers();

 private:
  void SetPicked(bool picked);
  void LeaveRow();
};
