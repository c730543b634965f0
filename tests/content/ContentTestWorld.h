/*
 * Shared base for the content tests. SetUp hands the importer the same campaign object that
 * Timeline() reads, so a test sees what an import changed, and Await steps the world until an
 * async task ends.
 */
#pragma once
// A headless world with the game's configuration loaded, a timeline importer working on its
// campaign, and helpers to write timeline files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/export/CampaignExportData.h"
#include "content/timeline/RuntimeTimelineImporter.h"
#include "data/config/ConfigHolder.h"
#include "support/HeadlessWorld.h"

namespace content_test {

// Without `eras` the address list is written as null, which is not the same as an empty list.
inline std::string TimelineFile(int index, std::string name, NullableList<NullableText> eras = std::nullopt) {
  TimelineDataSOExportData r;
  r.TimelineIndex = index;
  r.TimelineName = std::move(name);
  r.Description = "downloaded";
  r.EraAddresses = std::move(eras);
  r.IsUnlockedByDefault = true;
  auto bytes = Serialize(r);
  return std::string(bytes.begin(), bytes.end());
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that can't be opened reads as an empty string, so a missing file and an empty one look
// alike here.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ContentTestWorld : public testing_support::HeadlessWorld {
 protected:
  // A failed ASSERT leaves only this function, so a derived SetUp has to test HasFatalFailure()
  // before it uses `campaign` or `importer`.
  void SetUp() override {
    HeadlessWorld::SetUp();
    campaign = world_->Service<ConfigService>().FirstLoaded<CampaignConfigSO>();
    ASSERT_TRUE(campaign);
    importer = RuntimeTimelineImporter::Instance();
    ASSERT_TRUE(importer);
    importer->campaignConfig = campaign;
  }
  std::shared_ptr<TimelineDataSO> Timeline(int index) const { return campaign->GetTimelineById(index); }

  template <typename T>
  T Await(eng::Task<T> task) {
    // Steps with a time limit, so a task that never ends fails the test instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (task.IsPending() && std::chrono::steady_clock::now() < until) Step();
    EXPECT_TRUE(task.IsSucceeded());
    if constexpr (!std::is_void_v<T>) return task.GetResult();
  }

  std::shared_ptr<CampaignConfigSO> campaign;
  RuntimeTimelineImporter* importer = nullptr;
};

}  // namespace content_test
