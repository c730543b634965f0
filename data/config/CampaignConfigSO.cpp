/*
 * Resolves timelines and their eras from the campaign root, by id or by position. OnValidate makes
 * the two agree by writing each timeline's position into its TimelineIndex, and it must run before
 * lookups by id can be relied on.
 */
#include "data/config/CampaignConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

std::shared_ptr<TimelineDataSO> CampaignConfigSO::GetTimelineById(int id) const {
  // The first of an id wins; unset entries are skipped.
  auto* t = _timelineCacheById.Find(Timelines, id, [](const std::shared_ptr<TimelineDataSO>& t) {
    return t ? std::optional<int>(t->TimelineIndex) : std::nullopt;
  });
  // Find returns a pointer to the list entry, so it is dereferenced only when an entry matched.
  return t ? *t : nullptr;
}

std::shared_ptr<EraDataSO> CampaignConfigSO::GetEraDataById(int timelineId, int eraId) const {
  auto t = GetTimelineById(timelineId);
  // An unknown timeline gives null here instead of reaching the era lookup.
  return t ? t->GetEraById(eraId) : nullptr;
}

std::shared_ptr<TimelineDataSO> CampaignConfigSO::GetTimeline(int index) const {
  // Bounds are checked first, but an unset entry within range still comes back as null.
  if (index < 0 || index >= GetTotalTimelines()) return nullptr;
  return Timelines[static_cast<std::size_t>(index)];
}

void CampaignConfigSO::OnValidate() {
  _timelineCacheById.Reset();
  // Unset entries still use up a number: a set, an unset and a set entry give ids 0 and 2.
  for (std::size_t i = 0; i < Timelines.size(); ++i)
    if (Timelines[i]) Timelines[i]->TimelineIndex = static_cast<int>(i);
  if (CampaignLoop) CampaignLoop->OnValidate();
}

// ---------------------------------------------------------------- field tables

void CampaignConfigSO::Fields(eng::FieldTable<CampaignConfigSO>& t) {
  // CampaignLoop is not marked as required, so its users test it for null.
  ENG_FIELD_LIST(t, Timelines, CampaignLoop);
  t.Require("Timelines");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(CampaignConfigSO);
