#pragma once
// Fetches the content bundles of a timeline or an era by label ("timeline_2", "era_2_1"),
// reports sizes and progress, downloads every era of the campaign in turn from a start, and
// clears cached bundles. Screens call it on demand; nothing starts by itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"
#include "framework/core/MonoSingleton.h"

struct CampaignConfigSO;

struct TimelineAddressableKeys {
  static std::string GetTimelineLabel(int timelineIndex);
  static std::string GetEraLabel(int timelineIndex, int eraIndex);
};

// A size query or initialisation the content system could not answer.
class ContentRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AddressableDownloadManager : public MonoSingleton<AddressableDownloadManager> {
 public:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // Fails when no content catalogue is loaded.
  eng::Task<void> InitializeAsync();
  // Bytes still to fetch for the label; fails when the content system cannot say.
  eng::Task<std::int64_t> GetDownloadSizeByLabelAsync(std::string label);
  eng::Task<std::int64_t> GetTimelineDownloadSizeAsync(int timelineIndex);
  eng::Task<std::int64_t> GetEraDownloadSizeAsync(int timelineIndex, int eraIndex);
  eng::Task<bool> IsDataReadyAsync(std::string label);

  // True once the label's content is on the device. Progress goes to `onProgress` each frame.
  eng::Task<bool> DownloadByLabelAsync(std::string label, std::function<void(float)> onProgress = {});
  eng::Task<bool> DownloadTimelineAsync(int timelineIndex, std::function<void(float)> onProgress = {});
  eng::Task<bool> DownloadEraAsync(int timelineIndex, int eraIndex, std::function<void(float)> onProgress = {});
  // Every era of `config` from (startTimelineIndex, startEraIndex) on, one after the other.
  eng::Task<void> DownloadAllErasSequentiallyAsync(std::shared_ptr<CampaignConfigSO> config, int startTimelineIndex, int startEraIndex,
                                                   std::function<void(float)> onEraProgress = {},
                                                   std::function<void(float)> onTotalProgress = {},
                                                   std::function<void(int, int)> onEraCompleted = {});

  // The last known fraction of a download started here, or 0.
  float GetDownloadProgress(const std::string& label) const;
  void ClearCacheByLabel(const std::string& label);

 private:
  std::map<std::string, float> downloadProgress;
};
