/*
 * Holds the eras as shared pointers, reached by position from 0 or by EraIndex, which OnValidate
 * numbers from 1. After loading, the era at position 2 therefore has id 3.
 */
#pragma once
// One timeline of the campaign: its eras in play order.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/EraDataSO.h"
#include "data/config/RowLookup.h"

struct TimelineDataSO {
  static constexpr const char* AssetType = "TimelineDataSO";
  std::int32_t TimelineIndex = 0;
  std::string TimelineName;
  std::string Description;
  std::vector<std::shared_ptr<EraDataSO>> Eras;
  bool IsUnlockedByDefault = true;

  static void Fields(eng::FieldTable<TimelineDataSO>& t);

  std::shared_ptr<EraDataSO> GetEraById(int id);
  std::shared_ptr<EraDataSO> GetEra(int index) const;
  std::shared_ptr<EraDataSO> GetFirstEra() const { return GetEra(0); }
  // With no eras this asks for position -1, which GetEra answers with null.
  std::shared_ptr<EraDataSO> GetLastEra() const { return GetEra(GetTotalEras() - 1); }
  std::shared_ptr<EraDataSO> GetNextEra(const std::shared_ptr<EraDataSO>& current) const;
  int GetTotalEras() const { return static_cast<int>(Eras.size()); }

  // Numbers the eras from 1 by position and rebuilds the era lookup.
  void OnValidate();
  void RebuildEraCache();
  void OnLoaded(const ConfigCheck&) { OnValidate(); }

 private:
  // Keeps positions in Eras under each EraIndex, the first row winning; unset entries are left
  // out.
  RowLookup<int> _eraCache;
};

DOVALETH_CONFIG_READER_EXTERN(TimelineDataSO);
