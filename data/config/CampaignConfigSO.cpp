#include "data/config/CampaignConfigSO.h"

std::shared_ptr<TimelineDataSO> CampaignConfigSO::GetTimelineById(int id) const {
  if (!_timelineCacheById) {
    _timelineCacheById.emplace();
    for (auto& t : Timelines)
      if (t) _timelineCacheById->try_emplace(t->TimelineIndex, t);  // the first of an id wins
  }
  auto it = _timelineCacheById->find(id);
  return it == _timelineCacheById->end() ? nullptr : it->second;
}

std::shared_ptr<EraDataSO> CampaignConfigSO::GetEraDataById(int timelineId, int eraId) const {
  auto t = GetTimelineById(timelineId);
  return t ? t->GetEraById(eraId) : nullptr;
}

std::shared_ptr<TimelineDataSO> CampaignConfigSO::GetTimeline(int index) const {
  if (index < 0 || index >= GetTotalTimelines()) return nullptr;
  return Timelines[static_cast<std::size_t>(index)];
}

void CampaignConfigSO::OnValidate() {
  _timelineCacheById.reset();
  for (std::size_t i = 0; i < Timelines.size(); ++i)
    if (Timelines[i]) Timelines[i]->TimelineIndex = static_cast<int>(i);
  if (CampaignLoop) CampaignLoop->OnValidate();
}

// ---------------------------------------------------------------- field tables

void CampaignConfigSO::Fields(eng::FieldTable<CampaignConfigSO>& t) {
  ENG_FIELD_LIST(t, Timelines, CampaignLoop);
  t.Require("Timelines");
}
