#include "content/timeline/RuntimeTimelineImporter.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "content/catalog/AddressableGroupHelper.h"
#include "data/config/ConfigHolder.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"

namespace fs = std::filesystem;

eng::Task<bool> RuntimeTimelineImporter::ApplyAllDownloadedTimelines(std::string directoryPath) {
  co_return ApplyAll(fs::path(directoryPath));
}

bool RuntimeTimelineImporter::ApplyAll(const fs::path& directory) {
  lastError_.clear();
  auto fail = [&](std::string why) {
    lastError_ = std::move(why);
    eng::Log::Warning("timeline import: {}", lastError_);
    return false;
  };
  if (!campaignConfig)
    if (ConfigHolder* holder = ConfigHolder::Instance()) campaignConfig = holder->CampaignConfigSO;
  if (!campaignConfig) return fail("no campaign configuration");

  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) return fail(directory.string() + ": " + ec.message());
  for (const auto& entry : it)
    if (entry.path().extension() == ".dat" && entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });

  for (const fs::path& file : files) {
    std::string error;
    auto bytes = eng::FileUtil::ReadAllBytes(file, &error);
    if (!bytes) return fail(file.filename().string() + ": " + error);
    try {
      auto record = Deserialize<TimelineDataSOExportData>(*bytes);
      if (record && !ApplyTimelineData(*record, &error)) return fail(file.filename().string() + ": " + error);
    } catch (const std::exception& e) {
      return fail(file.filename().string() + ": " + e.what());
    }
  }
  return true;
}

bool RuntimeTimelineImporter::ApplyTimelineData(const TimelineDataSOExportData& record, std::string* error) {
  auto timeline = campaignConfig ? campaignConfig->GetTimelineById(record.TimelineIndex) : nullptr;
  if (!timeline) return true;
  // Eras first, into a copy: a timeline whose era cannot be loaded keeps its old eras.
  auto eras = timeline->Eras;
  if (!AddressableGroupHelper::SyncAssetFromAddressList(eras, record.EraAddresses, error)) {
    if (error) *error = "timeline " + std::to_string(record.TimelineIndex) + ": " + *error;
    return false;
  }
  timeline->TimelineName = record.TimelineName.value_or(std::string());
  timeline->Description = record.Description.value_or(std::string());
  timeline->IsUnlockedByDefault = record.IsUnlockedByDefault;
  timeline->Eras = std::move(eras);
  // The era lookups follow the new list; each era's content lookup follows its contents.
  timeline->RebuildEraCache();
  for (auto& era : timeline->Eras)
    if (era) era->RebuildContentCache();
  return true;
}
