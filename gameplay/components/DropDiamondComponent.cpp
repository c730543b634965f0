/*
 * Keeps a shared registry of towers by row and marks one random tower per row as the diamond
 * carrier. Towers join in Initialize, which also clears their mark, so rows must be finalized
 * after their towers are initialized.
 */
#include "gameplay/components/DropDiamondComponent.h"

#include <algorithm>

#include "engine/core/Random.h"

void DropDiamondComponent::SetPicked(bool picked) {
  CanDropDiamond = picked;
  if (eng::GameObject* marker = diamondPrefab.Get()) marker->SetActive(picked);
}

void DropDiamondComponent::Initialize() {
  if (!isInitialized) {
    isInitialized = true;
    if (ID != 0) {
      auto& row = rowsById[RowId()];
      // The first Initialize alone registers the tower, and this check keeps it from being listed
      // twice, which would double its odds.
      const bool present =
          std::any_of(row.begin(), row.end(), [this](const eng::Ref<DropDiamondComponent>& r) { return r.Get() == this; });
      if (!present) row.emplace_back(this);
    }
  }
  SetPicked(false);
}

void DropDiamondComponent::LeaveRow() {
  auto it = rowsById.find(RowId());
  if (it == rowsById.end()) return;
  // Dead handles go too: a tower destroyed with its pool never disposed itself.
  std::erase_if(it->second, [this](const eng::Ref<DropDiamondComponent>& r) { return !r || r.Get() == this; });
  if (it->second.empty()) rowsById.erase(it);
}

void DropDiamondComponent::Dispose() {
  if (ID >= 1) LeaveRow();
}

void DropDiamondComponent::OnDestroy() {
  // A destroyed tower must never be a row's pick.
  if (ID >= 1) LeaveRow();
}

void DropDiamondComponent::FinalizeAllRows() {
  // The ids are copied first because finalizing a row may erase it from the map, which would
  // invalidate the iterator of a direct loop.
  std::vector<std::int32_t> ids;
  for (const auto& [id, row] : rowsById) ids.push_back(id);
  for (std::int32_t id : ids) FinalizeRowSelection(id);
}

void DropDiamondComponent::FinalizeRowSelection(std::int32_t rowId) {
  auto it = rowsById.find(rowId);
  if (it == rowsById.end()) return;
  auto& row = it->second;
  std::erase_if(row, [](const eng::Ref<DropDiamondComponent>& r) { return !r; });
  if (row.empty()) {
    rowsById.erase(it);
    return;
  }
  // The upper bound is excluded, so a row of three yields 0, 1 or 2.
  const int k = eng::Random::Range(0, static_cast<int>(row.size()));
  for (auto& tower : row) tower->SetPicked(false);
  row[static_cast<std::size_t>(k)]->SetPicked(true);
}

// Empties the registry only; towers keep their current mark.
void DropDiamondComponent::ResetAllTowers() { rowsById.clear(); }

int DropDiamondComponent::DefaultCount() {
  if (maxCurrencyItems <= minCurrencyItems) return minCurrencyItems;
  // The +1 makes the maximum reachable: 2 and 4 give 2, 3 or 4.
  return eng::Random::Range(minCurrencyItems, maxCurrencyItems + 1);
}
