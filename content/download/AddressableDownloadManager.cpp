/*
 * Downloads content by label: each request asks the content system how many bytes are still
 * missing, downloads them if there are any, and polls the transfer once per frame. Timeline and
 * era calls only build a label and pass it to the label-based calls, and the campaign run awaits
 * one era download after another. The last fraction per label is kept in a shared map, which a
 * failed download or a cache clear empties for that label. A size query that cannot be answered
 * throws, while a failed download returns false.
 */
#include "content/download/AddressableDownloadManager.h"

#include <utility>
#include <vector>

#include "data/config/CampaignConfigSO.h"
#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSystem.h"

namespace {
eng::ContentSystem& Content() { return eng::World::Current().Service<eng::ContentSystem>(); }
}  // namespace

std::string TimelineAddressableKeys::GetTimelineLabel(int timelineIndex) { return "timeline_" + std::to_string(timelineIndex); }

// The separator keeps index pairs apart: (1, 11) gives "era_1_11" and (11, 1) gives "era_11_1".
std::string TimelineAddressableKeys::GetEraLabel(int timelineIndex, int eraIndex) {
  return "era_" + std::to_string(timelineIndex) + "_" + std::to_string(eraIndex);
}

void AddressableDownloadManager::Awake() {
  MonoSingleton::Awake();
  if (!IsRegisteredInstance()) return;
  if (gameObject()->ParentObject() == nullptr) eng::DontDestroyOnLoad(gameObject());
}

eng::Task<void> AddressableDownloadManager::InitializeAsync() {
  auto frame = eng::Yield();
  co_await frame;
  if (!Content().catalog()) throw ContentRequestError("no content catalogue is loaded");
}

// The label is taken by value because a coroutine keeps its parameters across the suspension,
// where a reference to a caller's temporary would dangle.
eng::Task<std::int64_t> AddressableDownloadManager::GetDownloadSizeByLabelAsync(std::string label) {
  auto frame = eng::Yield();
  co_await frame;
  std::string error;
  std::vector<std::string> keys(1, label);
  const auto size = Content().GetDownloadSize(keys, &error);
  // Zero is a valid answer and means nothing is left to fetch; only an empty result is an error.
  if (!size) throw ContentRequestError("download size of '" + label + "': " + error);
  co_return *size;
}

eng::Task<std::int64_t> AddressableDownloadManager::GetTimelineDownloadSizeAsync(int timelineIndex) {
  return GetDownloadSizeByLabelAsync(TimelineAddressableKeys::GetTimelineLabel(timelineIndex));
}

eng::Task<std::int64_t> AddressableDownloadManager::GetEraDownloadSizeAsync(int timelineIndex, int eraIndex) {
  return GetDownloadSizeByLabelAsync(TimelineAddressableKeys::GetEraLabel(timelineIndex, eraIndex));
}

eng::Task<bool> AddressableDownloadManager::IsDataReadyAsync(std::string label) {
  // A size query that fails throws out of here, so false always means that bytes are still
  // missing.
  const std::int64_t size = co_await GetDownloadSizeByLabelAsync(std::move(label));
  co_return size == 0;
}

eng::Task<bool> AddressableDownloadManager::DownloadByLabelAsync(std::string label, std::function<void(float)> onProgress) {
  const std::int64_t size = co_await GetDownloadSizeByLabelAsync(label);
  if (size == 0) {
    // Nothing is transferred, so the progress map is left as it was; only the callback hears of
    // the 1.
    if (onProgress) onProgress(1.f);
    co_return true;
  }
  std::string error;
  std::vector<std::string> keys(1, label);
  std::shared_ptr<eng::ContentDownload> download = Content().DownloadDependencies(keys, &error);
  downloadProgress[label] = 0.f;
  if (!download) {
    downloadProgress.erase(label);
    co_return false;
  }
  while (!download->IsDone()) {
    const float p = download->PercentComplete();
    downloadProgress[label] = p;
    if (onProgress) onProgress(p);
    auto frame = eng::NextFrame();
    co_await frame;
  }
  if (!download->Succeeded()) {
    downloadProgress.erase(label);
    co_return false;
  }
  // The entry stays at 1 until the label is downloaded again or its cache is cleared.
  downloadProgress[label] = 1.f;
  if (onProgress) onProgress(1.f);
  co_return true;
}

eng::Task<bool> AddressableDownloadManager::DownloadTimelineAsync(int timelineIndex, std::function<void(float)> onProgress) {
  return DownloadByLabelAsync(TimelineAddressableKeys::GetTimelineLabel(timelineIndex), std::move(onProgress));
}

eng::Task<bool> AddressableDownloadManager::DownloadEraAsync(int timelineIndex, int eraIndex, std::function<void(float)> onProgress) {
  return DownloadByLabelAsync(TimelineAddressableKeys::GetEraLabel(timelineIndex, eraIndex), std::move(onProgress));
}

eng::Task<void> AddressableDownloadManager::DownloadAllErasSequentiallyAsync(std::shared_ptr<CampaignConfigSO> config, int startTimelineIndex,
                                                                            int startEraIndex, std::function<void(float)> onEraProgress,
                                                                            std::function<void(float)> onTotalProgress,
                                                                            std::function<void(int, int)> onEraCompleted) {
  // Without a config none of the callbacks run, not even the total one.
  if (!config) co_return;
  std::vector<std::pair<int, int>> queue;
  bool started = false;
  for (const auto& timeline : config->Timelines) {
    if (!timeline) continue;
    for (const auto& era : timeline->Eras) {
      if (!era) continue;
      // Once set, the flag stays set, so the run follows the order of the lists and not the index
      // values. A start pair that is not in the config leaves the queue empty.
      if (timeline->TimelineIndex == startTimelineIndex && era->EraIndex == startEraIndex) started = true;
      if (started) queue.emplace_back(timeline->TimelineIndex, era->EraIndex);
    }
  }
  if (queue.empty()) {
    if (onTotalProgress) onTotalProgress(1.f);
    co_return;
  }
  int completed = 0;
  const int total = static_cast<int>(queue.size());
  for (const auto& [timelineIndex, eraIndex] : queue) {
    // With 4 eras queued, 1 completed and the next at 0.5, the total is (1 + 0.5) / 4 = 0.375. The
    // captured references point into this coroutine's frame, which lives on while the era is
    // awaited.
    std::function<void(float)> progress = [&completed, total, &onEraProgress, &onTotalProgress](float p) {
      if (onEraProgress) onEraProgress(p);
      if (onTotalProgress) onTotalProgress((static_cast<float>(completed) + p) / static_cast<float>(total));
    };
    const bool ok = co_await DownloadEraAsync(timelineIndex, eraIndex, std::move(progress));
    // A failed era is passed over without raising the count or reaching onEraCompleted; an
    // exception from its size query ends the whole run instead.
    if (!ok) continue;
    ++completed;
    if (onEraCompleted) onEraCompleted(timelineIndex, eraIndex);
  }
  if (onTotalProgress) onTotalProgress(1.f);
}

float AddressableDownloadManager::GetDownloadProgress(const std::string& label) const {
  auto it = downloadProgress.find(label);
  return it == downloadProgress.end() ? 0.f : it->second;
}

void AddressableDownloadManager::ClearCacheByLabel(const std::string& label) {
  Content().ClearDependencyCache(label);
  downloadProgress.erase(label);
}
