#pragma once
// Applies the downloaded timeline files of a folder onto the campaign configuration in memory:
// each ".dat" file holds one timeline record, applied onto the timeline with the same index.
// Files are applied in name order, so the later of two files with one index wins.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/export/CampaignExportData.h"
#include "data/config/CampaignConfigSO.h"
#include "engine/async/Task.h"
#include "framework/core/MonoSingleton.h"

class RuntimeTimelineImporter : public MonoSingleton<RuntimeTimelineImporter> {
 public:
  // The campaign the import changes; taken from the configuration holder on first use.
  std::shared_ptr<CampaignConfigSO> campaignConfig;

  bool WantsUpdate() const override { return false; }

  // True when every file was read and applied. A failing file applies nothing, not even the
  // files before it; the reason is kept in LastError().
  eng::Task<bool> ApplyAllDownloadedTimelines(std::string directoryPath);
  // The same work, done at once (the start-up step, which waits for nothing).
  bool ApplyAll(const std::filesystem::path& directory);
  const std::string& LastError() const { return lastError_; }

  // Applies one record onto its timeline; a record whose index matches no timeline is
  // dropped. False when an era address that names an asset cannot be loaded.
  bool ApplyTimelineData(const TimelineDataSOExportData& record, std::string* error);

 private:
  // A timeline as the records read so far leave it (through the export mapping), not yet
  // written to the campaign's own.
  struct Staged {
    std::shared_ptr<TimelineDataSO> timeline;
    std::shared_ptr<TimelineDataSO> copy;
  };
  bool Stage(const TimelineDataSOExportData& record, std::vector<Staged>& staged, std::string* error);
  static void Commit(Staged& s);
  std::string lastError_;
};
