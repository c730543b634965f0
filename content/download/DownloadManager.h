#pragma once
// Downloads content bundles by content key into part files under data/downloads/, one
// transfer at a time. An interrupted file resumes with a byte range; a failed attempt is
// retried; each download survives a restart through its task file (<id>.meta.json beside its
// part file <key>_<id>.bin); a lost network pauses the transfer and the queue goes on when it
// returns. Totals, speed and remaining time feed the download screen.
//
// What arrives is checked: a finished file must have the catalogue's size and MD5 (else it is
// fetched once more from byte 0, then the task fails); a whole answer to a ranged request is
// written from byte 0; task files that name another folder are set aside in quarantine/; only
// the catalogue's own host is fetched from.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/download/DownloadTask.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/core/MonoSingleton.h"

struct DownloadManagerStats {
  float TotalProgress = 0;
  double DownloadSpeedBytesPerSec = 0;
  std::chrono::duration<double> EstimatedTimeRemaining{0};
};

class DownloadManager : public MonoSingleton<DownloadManager> {
 public:
  static constexpr const char* kUnresolved = "Unable to resolve addressable URL";
  // The longest a transfer may go without a byte before the attempt fails.
  static constexpr std::chrono::seconds kStallTimeout{60};
  // The greatest time span: the remaining time while no speed is measured.
  static std::chrono::duration<double> MaxTimeSpan();

  int maxConcurrent = 1;  // transfers at once; one is all that is supported
  int maxRetries = 3;
  float retryDelay = 2.0f;
  float statsUpdateInterval = 0.5f;
  std::chrono::seconds stallTimeout = kStallTimeout;

  eng::Event<std::string, std::string> OnTaskAdded;                            // id, file name
  eng::Event<std::string, float, std::int64_t, std::int64_t> OnTaskProgress;  // id, progress, done, total
  eng::Event<std::string> OnTaskCompleted;
  eng::Event<std::string, std::string> OnTaskError;

  void Awake() override;
  void Update() override;

  std::string EnqueueAddressable(const std::string& addressableKey, std::function<void(const std::string&)> onComplete = {},
                                 std::function<void(float, std::int64_t, std::int64_t)> onProgress = {},
                                 std::function<void(const std::string&)> onError = {});
  void Pause(const std::string& taskId);
  void Resume(const std::string& taskId);
  void Cancel(const std::string& taskId);

  std::int64_t totalBytesToDownload() const { return totalBytesToDownload_; }
  std::int64_t totalBytesDownloaded() const { return totalBytesDownloaded_; }
  float downloadSpeedBytesPerSec() const { return static_cast<float>(speed_); }
  std::chrono::duration<double> estimatedTimeRemaining() const { return remaining_; }
  DownloadManagerStats TotalStats() const;

  // For the screen and tests: the task of an id (current or queued), or null.
  const DownloadTask* Find(const std::string& taskId) const;
  // The current task's id first, then the queue's in order.
  std::vector<std::string> TaskIds() const;
  const std::filesystem::path& downloadFolder() const { return downloadFolder_; }
  bool processing() const { return isProcessing_; }
  std::size_t queued() const { return queue_.size(); }

 private:
  eng::Task<void> ProcessQueue();
  eng::Task<void> Transfer(std::shared_ptr<DownloadTask> task);
  void StartProcessor();
  void Recover();
  void UpdateTotals();
  void WriteTaskFile(const DownloadTask& task, std::int64_t durableBytes);
  void WriteTaskFile(const DownloadTask& task) { WriteTaskFile(task, task.downloadedBytes); }
  void RewriteAllTaskFiles();
  void OnWrite(DownloadTask& task, std::int64_t written);
  void DeleteFiles(const DownloadTask& task);
  // Fills url, size and digest from the catalogue; false when the key resolves to nothing
  // fetchable.
  bool Resolve(DownloadTask& task);
  // The part file holds exactly the catalogue's bundle.
  static bool PartFileChecksOut(const DownloadTask& task);

  std::deque<std::shared_ptr<DownloadTask>> queue_;
  std::shared_ptr<DownloadTask> currentTask_;
  std::shared_ptr<DownloadToFileHandler> currentHandler_;
  bool isProcessing_ = false;
  std::filesystem::path downloadFolder_;
  // Each task file's stored (total, downloaded) counts, as last written or read: the totals are
  // their sums, so a chunk costs no re-read of the folder.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> stored_;
  std::int64_t totalBytesToDownload_ = 0, totalBytesDownloaded_ = 0;
  double speed_ = 0;
  std::chrono::duration<double> remaining_ = MaxTimeSpan();
  double lastStatsTime_ = 0;
  std::int64_t lastStatsBytes_ = 0;
  bool wasReachable_ = true;
};
