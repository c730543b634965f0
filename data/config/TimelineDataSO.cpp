/*
 * Numbers a timeline's eras and finds them by id, by position or as the one after a given era.
 * OnValidate writes the ids first and then rebuilds the lookup that GetEraById uses.
 */
#include "data/config/TimelineDataSO.h"

#include <algorithm>

#include "engine/reflect/FieldCodecs.h"

namespace {
std::optional<int> EraIdOf(const std::shared_ptr<EraDataSO>& e) {
  return e ? std::optional<int>(e->EraIndex) : std::nullopt;  // unset entries skipped
}
}  // namespace

void TimelineDataSO::RebuildEraCache() {
  // Renumbering leaves the list's address and size alone, so only a reset makes Positions index
  // the new ids.
  _eraCache.Reset();
  _eraCache.Positions(Eras, EraIdOf);  // the first of an id wins
}

void TimelineDataSO::OnValidate() {
  // An unset entry still uses up its number: for era, unset, era the ids are 1 and 3.
  for (std::size_t i = 0; i < Eras.size(); ++i)
    if (Eras[i]) Eras[i]->EraIndex = static_cast<int>(i) + 1;
  RebuildEraCache();
}

std::shared_ptr<EraDataSO> TimelineDataSO::GetEraById(int id) {
  auto* e = _eraCache.Find(Eras, id, EraIdOf);
  return e ? *e : nullptr;
}

std::shared_ptr<EraDataSO> TimelineDataSO::GetEra(int index) const {
  if (index < 0 || index >= GetTotalEras()) return nullptr;
  return Eras[static_cast<std::size_t>(index)];
}

std::shared_ptr<EraDataSO> TimelineDataSO::GetNextEra(const std::shared_ptr<EraDataSO>& current) const {
  if (!current) return nullptr;
  // This compares pointers, not ids: a separate copy of an era is not found and gives null, as the
  // last era does.
  auto it = std::find(Eras.begin(), Eras.end(), current);
  if (it == Eras.end() || it + 1 == Eras.end()) return nullptr;
  return *(it + 1);
}

// ---------------------------------------------------------------- field tables

void TimelineDataSO::Fields(eng::FieldTable<TimelineDataSO>& t) {
  ENG_FIELD_LIST(t, TimelineIndex, TimelineName, Description, Eras, IsUnlockedByDefault);
  t.Require("TimelineName", "Eras");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(TimelineDataSO);
