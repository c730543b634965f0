#pragma once
// The root of the campaign: its timelines in order and the campaign-loop tables.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/config/CampaignLoopSO.h"
#include "data/config/TimelineDataSO.h"
#include "data/config/RowLookup.h"

struct CampaignConfigSO {
  static constexpr const char* AssetType = "CampaignConfigSO";
  std::vector<std::shared_ptr<TimelineDataSO>> Timelines;
  std::shared_ptr<CampaignLoopSO> CampaignLoop;

  static void Fields(eng::FieldTable<CampaignConfigSO>& t);

  std::shared_ptr<TimelineDataSO> GetTimelineById(int id) const;
  std::shared_ptr<EraDataSO> GetEraDataById(int timelineId, int eraId) const;
  std::shared_ptr<TimelineDataSO> GetTimeline(int index) const;
  int GetTotalTimelines() const { return static_cast<int>(Timelines.size()); }

  // Numbers the timelines from 0 by position and drops the lookup.
  void OnValidate();
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  RowLookup<int> _timelineCacheById;
};

DOVALETH_CONFIG_READER_EXTERN(CampaignConfigSO);
