#include "data/config/TimelineDataSO.h"

#include <algorithm>

void TimelineDataSO::RebuildEraCache() {
  _eraCache.emplace();
  for (auto& e : Eras)
    if (e) _eraCache->try_emplace(e->EraIndex, e);  // the first of an id wins
}

void TimelineDataSO::OnValidate() {
  for (std::size_t i = 0; i < Eras.size(); ++i)
    if (Eras[i]) Eras[i]->EraIndex = static_cast<int>(i) + 1;
  RebuildEraCache();
}

std::shared_ptr<EraDataSO> TimelineDataSO::GetEraById(int id) {
  if (!_eraCache) RebuildEraCache();
  auto it = _eraCache->find(id);
  return it == _eraCache->end() ? nullptr : it->second;
}

std::shared_ptr<EraDataSO> TimelineDataSO::GetEra(int index) const {
  if (index < 0 || index >= GetTotalEras()) return nullptr;
  return Eras[static_cast<std::size_t>(index)];
}

std::shared_ptr<EraDataSO> TimelineDataSO::GetNextEra(const std::shared_ptr<EraDataSO>& current) const {
  if (!current) return nullptr;
  auto it = std::find(Eras.begin(), Eras.end(), current);
  if (it == Eras.end() || it + 1 == Eras.end()) return nullptr;
  return *(it + 1);
}

// ---------------------------------------------------------------- field tables

void TimelineDataSO::Fields(eng::FieldTable<TimelineDataSO>& t) {
  ENG_FIELD_LIST(t, TimelineIndex, TimelineName, Description, Eras, IsUnlockedByDefault);
  t.Require("TimelineName", "Eras");
}
