/*
 * Drives the download screen from the download manager's events. Start subscribes four handlers;
 * an added task gets a row cloned from the template, and progress, completion and error events
 * find that row by task id and write to it. Overall progress, speed and remaining time are polled
 * in Update instead. The handlers capture the screen, so OnDestroy takes them off the manager
 * again, matching tokens to events by position. A separate component asks for the download sizes
 * of a fixed map list and keeps the answer.
 */
#include "content/download/DownloadScreens.h"

#include <cmath>
#include <fmt/format.h>

#include "content/catalog/AddressableUpdateChecker.h"
#include "content/download/DownloadManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Template.h"

namespace {
// An unset reference is skipped, so a screen may leave out a label or slider and callers need no
// check of their own.
void Show(const eng::Ref<eng::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}
void Show(const eng::Ref<eng::Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}
}  // namespace

// ---------------------------------------------------------------- one row

void DownloadItemUI::Initialize(const std::string& taskId, const std::string& fileName) {
  taskId_ = taskId;
  Show(fileNameText, fileName);
  Show(statusText, "Waiting");
  Show(progressSlider, 0.f);
}

// A progress of 0.256 shows as "25.6%"; 1536 bytes out of 1048576 show as "1.5 KB / 1.0 MB".
void DownloadItemUI::UpdateProgress(float progress, std::int64_t downloaded, std::int64_t total) {
  Show(progressSlider, progress);
  Show(statusText, fmt::format("Downloading ({:.1f}%)", progress * 100.f));
  Show(sizeText, FormatSize(downloaded) + " / " + FormatSize(total));
}

// Fills the slider itself, since the last progress event may have reported less than 1. The size
// label keeps its last text.
void DownloadItemUI::MarkCompleted() {
  Show(statusText, "Completed");
  Show(progressSlider, 1.f);
}

void DownloadItemUI::MarkError(const std::string& error) { Show(statusText, "Error: " + error); }

// The unit is chosen before rounding, so 1048575 bytes still count as KB and print "1024.0 KB".
std::string DownloadItemUI::FormatSize(std::int64_t bytes) {
  if (bytes < 1024) return fmt::format("{} B", bytes);
  if (bytes < 1048576) return fmt::format("{:.1f} KB", static_cast<float>(bytes) / 1024.f);
  if (bytes < 1073741824) return fmt::format("{:.1f} MB", static_cast<float>(bytes) / 1048576.f);
  return fmt::format("{:.1f} GB", static_cast<float>(bytes) / 1073741824.f);
}

// ---------------------------------------------------------------- the screen

std::string DownloadManagerUI::FormatSpeed(double bytesPerSec) {
  if (bytesPerSec < 1024) return fmt::format("{:.1f} B/s", bytesPerSec);
  if (bytesPerSec < 1048576) return fmt::format("{:.1f} KB/s", bytesPerSec / 1024);
  return fmt::format("{:.1f} MB/s", bytesPerSec / 1048576);
}

std::string DownloadManagerUI::FormatTime(std::chrono::duration<double> span) {
  if (span.count() < 0.1) return "--";
  // Rounded down to whole seconds: 3725.9 becomes 3725, which splits into 1 h, 2 min, 5 s and
  // prints "01:02:05".
  const auto seconds = static_cast<std::int64_t>(std::floor(span.count()));
  const std::int64_t s = seconds % 60, m = (seconds / 60) % 60, hoursOfDay = (seconds / 3600) % 24;
  if (seconds >= 3600) return fmt::format("{:02}:{:02}:{:02}", hoursOfDay, m, s);
  return fmt::format("{:02}:{:02}", m, s);
}

void DownloadManagerUI::Start() {
  if (DownloadManager* dm = DownloadManager::Instance()) {
    // The order of these four pushes is fixed: OnDestroy removes the tokens by index, 0 for added
    // up to 3 for error.
    subscriptions_.push_back(dm->OnTaskAdded.Add([this](std::string id, std::string fileName) { OnTaskAdded(id, fileName); }));
    subscriptions_.push_back(dm->OnTaskProgress.Add([this](std::string id, float p, std::int64_t done, std::int64_t total) {
      // Row gives null for a task that has no row here, and its events are then dropped.
      if (DownloadItemUI* row = Row(id)) row->UpdateProgress(p, done, total);
    }));
    subscriptions_.push_back(dm->OnTaskCompleted.Add([this](std::string id) {
      if (DownloadItemUI* row = Row(id)) row->MarkCompleted();
    }));
    subscriptions_.push_back(dm->OnTaskError.Add([this](std::string id, std::string error) {
      if (DownloadItemUI* row = Row(id)) row->MarkError(error);
    }));
  }
  if (downloadAllButton) downloadAllButton->onClick.AddListener(this, [this] { OnDownloadAllClicked(); });
  if (checkUpdatesButton) checkUpdatesButton->onClick.AddListener(this, [this] { OnCheckUpdatesClicked(); });
  // The update events change nothing on this screen; the check runs for its log.
  OnCheckUpdatesClicked();
}

void DownloadManagerUI::OnDestroy() {
  DownloadManager* dm = DownloadManager::Existing();
  // Start pushes four tokens, or none when there was no manager, so the indexes below are valid
  // only at this size.
  if (dm && subscriptions_.size() == 4) {
    dm->OnTaskAdded.Remove(subscriptions_[0]);
    dm->OnTaskProgress.Remove(subscriptions_[1]);
    dm->OnTaskCompleted.Remove(subscriptions_[2]);
    dm->OnTaskError.Remove(subscriptions_[3]);
  }
  subscriptions_.clear();
}

void DownloadManagerUI::Update() {
  DownloadManager* dm = DownloadManager::Existing();
  if (!dm) return;
  const DownloadManagerStats stats = dm->TotalStats();
  Show(totalProgressSlider, stats.TotalProgress);
  Show(totalSpeedText, FormatSpeed(stats.DownloadSpeedBytesPerSec));
  Show(totalRemainingText, FormatTime(stats.EstimatedTimeRemaining));
}

void DownloadManagerUI::OnCheckUpdatesClicked() {
  if (AddressableUpdateChecker* checker = AddressableUpdateChecker::Instance())
    eng::StartTask(checker, checker->CheckForContentUpdates()).Forget();
}

void DownloadManagerUI::OnDownloadAllClicked() {
  DownloadManager* dm = DownloadManager::Instance();
  if (!dm) return;
  // Every listed map is queued, whatever its isDownloaded flag or version fields say.
  for (const MapDownloadData& map : mapDataList) dm->EnqueueAddressable(map.addressableKey);
}

void DownloadManagerUI::OnTaskAdded(const std::string& id, const std::string& fileName) {
  // A repeated event for a known id keeps the existing row and the progress it shows.
  if (rows_.count(id) || !itemPrefab) return;
  eng::Ref<eng::GameObject> row = eng::Instantiate(itemPrefab.Get(), contentRoot ? contentRoot.Get() : transform());
  eng::Ref<DownloadItemUI> item = row ? eng::Ref<DownloadItemUI>(row->GetComponent<DownloadItemUI>()) : eng::Ref<DownloadItemUI>();
  if (!item) {
    eng::Log::Warning("download screen: the row template has no DownloadItemUI");
    return;
  }
  // The row template is kept inactive in the screen; its copies show.
  row->SetActive(true);
  item->Initialize(id, fileName);
  // Recorded last, so Row finds only rows that hold a DownloadItemUI and have been initialized.
  rows_[id] = item;
}

DownloadItemUI* DownloadManagerUI::Row(const std::string& taskId) const {
  auto it = rows_.find(taskId);
  return it == rows_.end() ? nullptr : it->second.Get();
}

void MapSelectionUI::Start() {
  AddressableUpdateChecker* checker = AddressableUpdateChecker::Instance();
  if (!checker) return;
  std::vector<std::string> keys(std::begin(kMapKeys), std::end(kMapKeys));
  // sizes_ stays empty until this callback runs, then is replaced as a whole.
  eng::StartTask(this, checker->CheckMultipleDownloadSizes(std::move(keys), [this](std::map<std::string, std::int64_t> sizes) {
    sizes_ = std::move(sizes);
  })).Forget();
}
