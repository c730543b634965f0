/*
 * Imports timeline files in two phases. Stage applies each record to a private copy of the
 * timeline it belongs to, and Commit later moves the finished copies into the campaign's own
 * objects. ApplyAll runs the first phase over a whole folder before starting the second, while
 * ApplyTimelineData does both for one record.
 */
#include "content/timeline/RuntimeTimelineImporter.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "content/export/AddressableSerializationHelper.h"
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
  // Directory order is unspecified, so sorting makes the result repeatable. Names compare as text:
  // "t10.dat" comes before "t2.dat", and with the same index "t2.dat" would win.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });

  // All or nothing: every record is staged onto copies of its timeline's fields first, so a
  // failing file leaves the campaign in memory as it was (matching the files rolled back).
  std::vector<Staged> staged;
  for (const fs::path& file : files) {
    std::string error;
    auto bytes = eng::FileUtil::ReadAllBytes(file, &error);
    if (!bytes) return fail(file.filename().string() + ": " + error);
    try {
      // A file holding a null record is skipped and does not count as a failure.
      auto record = Deserialize<TimelineDataSOExportData>(*bytes);
      if (record && !Stage(*record, staged, &error)) return fail(file.filename().string() + ": " + error);
    } catch (const std::exception& e) {
      return fail(file.filename().string() + ": " + e.what());
    }
  }
  for (Staged& s : staged) Commit(s);
  return true;
}

bool RuntimeTimelineImporter::Stage(const TimelineDataSOExportData& record, std::vector<Staged>& staged,
                                    std::string* error) {
  auto timeline = campaignConfig ? campaignConfig->GetTimelineById(record.TimelineIndex) : nullptr;
  // An index the campaign does not know is success with nothing staged, so such a file does not
  // stop the others.
  if (!timeline) return true;
  // Records for one timeline share one entry. If two files both have index 3, the second is
  // applied on top of the copy the first left, and the timeline is committed once.
  auto it = std::find_if(staged.begin(), staged.end(), [&](const Staged& s) { return s.timeline == timeline; });
  if (it == staged.end()) {
    staged.push_back({timeline, std::make_shared<TimelineDataSO>(*timeline)});
    it = staged.end() - 1;
  }
  // Onto a copy of the copy: a record whose era cannot be loaded changes nothing.
  auto next = std::make_shared<TimelineDataSO>(*it->copy);
  if (!AddressableSerializationHelper::ApplyTimelineDataSO(next.get(), &record, error)) {
    if (error) *error = "timeline " + std::to_string(record.TimelineIndex) + ": " + *error;
    return false;
  }
  it->copy = std::move(next);
  return true;
}

void RuntimeTimelineImporter::Commit(Staged& s) {
  TimelineDataSO& timeline = *s.timeline;
  // Assigns into the existing object instead of swapping the pointer, so everyone already holding
  // this timeline sees the new contents. The copy is moved from and must not be used again.
  timeline = std::move(*s.copy);
  // The era lookups follow the new list; each era's content lookup follows its contents.
  timeline.RebuildEraCache();
  for (auto& era : timeline.Eras)
    if (era) era->RebuildContentCache();
}

// Reports only through error and leaves lastError_ alone, unlike ApplyAll.
bool RuntimeTimelineImporter::ApplyTimelineData(const TimelineDataSOExportData& record, std::string* error) {
  std::vector<Staged> staged;
  if (!Stage(record, staged, error)) return false;
  for (Staged& s : staged) Commit(s);
  return true;
}
