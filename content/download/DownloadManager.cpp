/*
 * Runs a persistent download queue with a single processor coroutine. Enqueueing writes a task
 * file and starts the processor if the network is there; the processor takes the head task,
 * resolves its URL, awaits its transfer and then rewrites the task files. Pause, Cancel and the
 * per-frame network check mostly just change a task's state, which the running transfer polls each
 * frame and acts on by closing its file and returning. HTTP callbacks run on the transfer thread
 * and share only reference-counted objects with the coroutine. The totals are summed from the
 * counts last stored in task files, so whatever adds, rewrites or deletes a task file has to keep
 * that map in step.
 */
#include "content/download/DownloadManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>

#include "engine/async/RunOnWorker.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTaskFileSuffix = ".meta.json";

bool Reachable() { return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable; }

// A missing or unreadable file gives -1, so callers that need a byte count raise it to 0 first.
std::int64_t FileLength(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// The number at the start of the first header `name` (lower-case) after `prefix`, or -1.
std::int64_t HeaderNumber(const Headers& headers, std::string_view name, std::string_view prefix = {}) {
  for (const auto& [k, v] : headers) {
    if (k.size() != name.size() ||
        !std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      continue;
    // An empty prefix matches every value, so a plain number such as a content length goes through
    // the same path.
    if (v.rfind(prefix, 0) != 0) return -1;
    try {
      // Parsing stops at the first character that is not a digit: "bytes 1000-4999/5000" with the
      // prefix "bytes " gives 1000. Text without a number, or one too large, throws and becomes
      // -1.
      return std::stoll(v.substr(prefix.size()));
    } catch (const std::exception&) {
      return -1;
    }
  }
  return -1;
}

// Shared between a transfer and its request's callbacks on the transfer thread.
struct AttemptState {
  // Set when a partial answer does not begin at the requested byte; the transfer then starts over
  // from 0.
  std::atomic<bool> rangeMismatch{false};
  // Holds a status other than 200 or 206, whose body was turned away; 0 means none was refused.
  std::atomic<long> refusedStatus{0};
};

}  // namespace

// Comes to about 922 billion seconds, and stands for "unknown" wherever the remaining time is
// shown.
std::chrono::duration<double> DownloadManager::MaxTimeSpan() {
  // The largest span of 100-nanosecond ticks, in seconds.
  return std::chrono::duration<double>(static_cast<double>(std::numeric_limits<std::int64_t>::max()) / 1e7);
}

void DownloadManager::Awake() {
  MonoSingleton::Awake();
  // A duplicate instance stops here, before it can read or change the task files of the registered
  // one.
  if (!IsRegisteredInstance()) return;
  if (gameObject()->ParentObject() == nullptr) eng::DontDestroyOnLoad(gameObject());
  downloadFolder_ = eng::Application::persistentDataPath() / "downloads";
  std::error_code ec;
  fs::create_directories(downloadFolder_, ec);
  // Recorded before the first Update, which acts only on a change from this value.
  wasReachable_ = Reachable();
  lastStatsTime_ = eng::World::Current().time().unscaledTime;
  // Recovery needs the folder to exist and fills the stored counts, so it comes after the folder
  // is made and before the totals are summed. It only queues tasks; the processor starts on an
  // enqueue, a resume or a returning network.
  Recover();
  UpdateTotals();
  // Bytes fetched in earlier runs are the baseline, so they do not show up as speed in the first
  // sample.
  lastStatsBytes_ = totalBytesDownloaded_;
}

void DownloadManager::Recover() {
  std::error_code ec;
  // If the folder cannot be opened, the error code makes this an empty loop and nothing is
  // recovered.
  for (const auto& entry : fs::directory_iterator(downloadFolder_, ec)) {
    const std::string name = entry.path().filename().string();
    // The length test drops a file named just ".meta.json", which would have an empty id.
    if (name.size() <= std::string_view(kTaskFileSuffix).size() || !name.ends_with(kTaskFileSuffix)) continue;
    std::string error;
    auto text = eng::FileUtil::ReadAllText(entry.path(), &error);
    auto dto = text ? DownloadTaskDto::FromJson(*text, &error) : std::nullopt;
    if (!dto) {
      // A file that cannot be read or parsed stays in the folder and is tried again at the next
      // start.
      eng::Log::Warning("downloads: skipping task file {}: {}", name, error);
      continue;
    }
    // A task file names its part file, so only a name of our own pattern becomes a path.
    if (name != dto->id + kTaskFileSuffix || !DownloadTask::IsPartFileName(dto->fileName, dto->id)) {
      eng::Log::Warning("downloads: task file {} names '{}' (id '{}'), not a part file of its own; set aside", name,
                        dto->fileName, dto->id);
      eng::FileUtil::QuarantineInto(entry.path(), eng::Application::quarantinePath());
      continue;
    }
    stored_[dto->id] = {dto->totalBytes, dto->downloadedBytes};
    queue_.push_back(std::make_shared<DownloadTask>(DownloadTask::FromDto(downloadFolder_, *dto)));
  }
}

void DownloadManager::UpdateTotals() {
  totalBytesToDownload_ = totalBytesDownloaded_ = 0;
  for (const auto& [id, counts] : stored_) {
    // A total below 1 means the size is not known yet and adds nothing. Stored pairs (1000, 400)
    // and (0, 50) give 1000 to download and 450 downloaded.
    if (counts.first >= 1) totalBytesToDownload_ += counts.first;
    totalBytesDownloaded_ += counts.second;
  }
}

// The durable count caps what is recorded: a task that reports 3000 bytes with 2000 flushed is
// stored as 2000, so a restart does not count on bytes that may never have reached the disk.
void DownloadManager::WriteTaskFile(const DownloadTask& task, std::int64_t durableBytes) {
  DownloadTaskDto dto = task.ToDto();
  // Never more than the part file holds on disk.
  dto.downloadedBytes = std::min(dto.downloadedBytes, std::max<std::int64_t>(durableBytes, 0));
  const auto result = eng::FileUtil::WriteAtomic(downloadFolder_ / (task.id + kTaskFileSuffix), dto.ToJson());
  if (!result) {
    eng::Log::Warning("downloads: cannot write the task file of {}: {}", task.id, result.error);
    // The stored counts stay as they were, so the totals still match the file on disk.
    return;
  }
  stored_[task.id] = {dto.totalBytes, dto.downloadedBytes};
}

void DownloadManager::RewriteAllTaskFiles() {
  // A cancelled task is left out because the processor is about to delete its files, and writing
  // here would only renew one of them.
  if (currentTask_ && currentTask_->State != DownloadState::Canceled) {
    // A running transfer's file is flushed when it ends (its task file is written again then).
    const std::int64_t durable = currentHandler_ ? currentHandler_->Durable() : currentTask_->downloadedBytes;
    WriteTaskFile(*currentTask_, durable);
  }
  for (const auto& t : queue_) WriteTaskFile(*t);
}

// Files that are already gone are no error. The stored counts go too, so the next UpdateTotals no
// longer includes this task.
void DownloadManager::DeleteFiles(const DownloadTask& task) {
  std::error_code ec;
  fs::remove(task.filePath, ec);
  fs::remove(downloadFolder_ / (task.id + kTaskFileSuffix), ec);
  stored_.erase(task.id);
}

std::string DownloadManager::EnqueueAddressable(const std::string& addressableKey, std::function<void(const std::string&)> onComplete,
                                                std::function<void(float, std::int64_t, std::int64_t)> onProgress,
                                                std::function<void(const std::string&)> onError) {
  auto task = std::make_shared<DownloadTask>();
  task->id = DownloadTask::NewId();
  task->addressableKey = addressableKey;
  task->fileName = DownloadTask::SanitizeFileName(addressableKey) + "_" + task->id + ".bin";
  task->filePath = downloadFolder_ / task->fileName;
  // Counts what the part file already holds, or 0 when there is none.
  task->downloadedBytes = std::max<std::int64_t>(FileLength(task->filePath), 0);
  task->onCompleteAction = std::move(onComplete);
  task->onProgressAction = std::move(onProgress);
  task->onErrorAction = std::move(onError);
  queue_.push_back(task);
  // Written before listeners hear of the task, so by then it is on disk and its counts are in the
  // totals.
  WriteTaskFile(*task);
  UpdateTotals();
  OnTaskAdded.Invoke(task->id, task->fileName);
  // Enqueued while offline, the task just waits; Update starts the processor when the network
  // comes back.
  if (!isProcessing_ && Reachable()) StartProcessor();
  return task->id;
}

void DownloadManager::StartProcessor() {
  // Nobody awaits the processor, so an exception that leaves it is logged here.
  eng::StartTask(this, ProcessQueue()).Forget([](std::exception_ptr e) {
    try {
      if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      eng::Log::Error("downloads: the queue stopped: {}", ex.what());
    }
  });
}

bool DownloadManager::Resolve(DownloadTask& task) {
  auto& content = eng::World::Current().Service<eng::ContentSystem>();
  // A task that already has a URL keeps it along with its size and digest, and skips the lookup.
  // The host check further down applies to it all the same.
  if (task.url.empty()) {
    std::string error;
    auto locations = content.LoadResourceLocations(task.addressableKey, &error);
    if (locations && !locations->empty()) {
      task.url = locations->front().internalId;
      task.expectedBytes = locations->front().size;
      task.md5 = locations->front().md5;
    }
  }
  if (task.url.empty()) return false;
  if (!content.IsContentUrl(task.url)) {
    eng::Log::Warning("downloads: {} is not on the content server; not fetched", task.url);
    return false;
  }
  // The catalogue knows the bundle's size: progress shows against it from the first byte.
  if (task.totalBytes <= 0 && task.expectedBytes > 0) task.totalBytes = task.expectedBytes;
  return true;
}

bool DownloadManager::PartFileChecksOut(const DownloadTask& task) {
  // The cheap tests come first, because the digest reads the whole file. Without both a size and
  // an MD5 from the catalogue the answer is false and the bundle is requested.
  if (task.expectedBytes <= 0 || task.md5.empty() || FileLength(task.filePath) != task.expectedBytes) return false;
  auto digest = eng::Md5::OfFile(task.filePath);
  return digest && *digest == task.md5;
}

void DownloadManager::OnWrite(DownloadTask& task, std::int64_t written) {
  task.downloadedBytes = written;
  UpdateTotals();
  task.InvokeProgress();
  // 250 of 1000 bytes gives 0.25; while the total is unknown the progress stays 0.
  const float progress = task.totalBytes >= 1 ? static_cast<float>(static_cast<double>(written) / static_cast<double>(task.totalBytes)) : 0.f;
  OnTaskProgress.Invoke(task.id, progress, written, task.totalBytes);
}

eng::Task<void> DownloadManager::ProcessQueue() {
  // Makes a second start harmless: only one coroutine ever takes tasks from the queue.
  if (isProcessing_) co_return;
  isProcessing_ = true;
  // A paused task at the head holds back everything behind it, which keeps the order, and the loop
  // ends until a resume or the returning network starts it again.
  while (!queue_.empty() && queue_.front()->State != DownloadState::Paused) {
    std::shared_ptr<DownloadTask> task = queue_.front();
    queue_.pop_front();
    currentTask_ = task;
    if (!Resolve(*task)) {
      task->Fail(kUnresolved);
      OnTaskError.Invoke(task->id, kUnresolved);
      // Cleared before the rewrite, so the failed task gets no new task file.
      currentTask_.reset();
      RewriteAllTaskFiles();
      continue;
    }
    co_await Transfer(task);
    // From here the task is no longer current, and the rewrite below reaches it only if it went
    // back into the queue. Deletion comes before that rewrite, so a cancelled task's file is not
    // created again.
    currentTask_.reset();
    // A task paused while it ran goes back to the head, where Resume finds it; a cancelled
    // one leaves nothing behind.
    if (task->State == DownloadState::Paused) queue_.push_front(task);
    if (task->State == DownloadState::Canceled) DeleteFiles(*task);
    RewriteAllTaskFiles();
    UpdateTotals();
    // Without a network the remaining tasks would only use up their retries; Update starts a new
    // processor when it returns.
    if (!Reachable()) break;
  }
  isProcessing_ = false;
}

eng::Task<void> DownloadManager::Transfer(std::shared_ptr<DownloadTask> task) {
  auto& http = eng::HttpClient::Of(eng::World::Current());
  // Shared by the ways a task can succeed. The Completed state is on disk before any callback or
  // listener runs. When no content length is known, the bytes written serve as the total.
  auto finished = [this, task](std::int64_t written, std::int64_t contentLength) {
    task->downloadedBytes = written;
    task->totalBytes = contentLength >= 1 ? contentLength : written;
    // The task file says Completed, so the next start does not ask for the bundle again.
    task->State = DownloadState::Completed;
    WriteTaskFile(*task);
    task->Complete();
    OnTaskCompleted.Invoke(task->id);
  };
  // A part file that already holds the bundle (a task completed before a restart) needs no request.
  if (PartFileChecksOut(*task)) {
    finished(task->expectedBytes, task->expectedBytes);
    co_return;
  }
  int attempt = 0;
  bool restartedAfterCheck = false;
  std::string lastError;
  // With maxRetries at 3 the counter runs from 0 to 3, which makes four attempts with a wait
  // between them.
  while (attempt <= maxRetries && task->State != DownloadState::Paused && task->State != DownloadState::Canceled) {
    // A count beyond the part file (a crash before the bytes reached the disk) resumes from
    // what the file really holds.
    task->downloadedBytes = std::clamp<std::int64_t>(task->downloadedBytes, 0, std::max<std::int64_t>(FileLength(task->filePath), 0));
    const std::int64_t offset = task->downloadedBytes;
    auto handler = std::make_shared<DownloadToFileHandler>(task->filePath, offset);
    auto attemptState = std::make_shared<AttemptState>();
    // Empty until the completion callback fills it. The callback holds its own reference, so an
    // answer that arrives after a pause or cancel has ended the wait still has somewhere to go.
    auto reply = std::make_shared<std::optional<eng::HttpResponse>>();
    const bool opened = handler->ok();
    if (opened) {
      eng::HttpRequest request = eng::HttpRequest::Get(task->url);
      // Open-ended, from the offset to the end of the resource. It is sent for offset 0 as well,
      // so a fresh download may be answered with 206 or 200.
      request.range = std::make_pair(offset, std::int64_t{-1});
      request.timeout = std::chrono::milliseconds(0);
      request.stallTimeout = stallTimeout;
      request.receiveBufferBytes = 512 * 1024;
      // Runs on the transfer thread, so it owns its handler and state through shared pointers and
      // leaves the task alone. It decides whether the body may enter the part file at all.
      request.onHeaders = [handler, attemptState, offset](long status, const Headers& headers) {
        if (status == 206) {
          // Bytes from any other position would be written in the wrong place. With offset 4096,
          // "bytes 4096-9999/10000" passes; a missing header reads as -1 and is refused.
          if (HeaderNumber(headers, "content-range", "bytes ") != offset) {
            attemptState->rangeMismatch = true;
            return false;
          }
        } else if (status == 200) {
          // The whole resource, whatever was asked: it is written from byte 0.
          if (handler->StartOffset() > 0 && !handler->RestartFromZero()) return false;
        } else {
          attemptState->refusedStatus = status;  // an error page never enters the part file
          return false;
        }
        // An absent or unreadable length is -1 and is not passed on.
        if (const std::int64_t length = HeaderNumber(headers, "content-length"); length >= 0) handler->ReceiveContentLength(length);
        return true;
      };
      request.onData = [handler](const char* data, std::size_t size) { return handler->ReceiveData(data, size); };
      task->SetWebRequest(http.Send(std::move(request), [reply](eng::HttpResponse r) { *reply = std::move(r); }));
      task->State = DownloadState::Downloading;
      currentHandler_ = handler;
      // Ends on an answer, a pause or a cancel, whichever is seen first.
      while (!reply->has_value() && task->State != DownloadState::Paused && task->State != DownloadState::Canceled) {
        auto frame = eng::NextFrame();
        co_await frame;
        // The transfer thread only records counts; draining them here raises the progress events
        // from the coroutine instead.
        for (std::int64_t written : handler->TakeWrittenCounts()) OnWrite(*task, written);
      }
      if (task->State == DownloadState::Paused) {
        auto frame = eng::NextFrame();
        co_await frame;
      }
    }
    // Flushing a large part file to disk takes long: off the main thread.
    auto closing = eng::RunOnWorker([handler] { return handler->Close(); });
    const std::int64_t durable = co_await closing;
    // Picks up what was written after the last frame's drain, before the handler is let go.
    for (std::int64_t written : handler->TakeWrittenCounts()) OnWrite(*task, written);
    currentHandler_.reset();
    task->SetWebRequest(std::nullopt);
    // Checked only after the handler is closed, so the processor deletes a file that is no longer
    // being written. Nothing is saved for a cancelled task.
    if (task->State == DownloadState::Canceled) co_return;
    if (task->State == DownloadState::Paused) {
      WriteTaskFile(*task, durable);
      co_return;
    }
    // No request is sent when the part file could not be opened, and the reply is then still
    // empty. That case is tested first, before the default response is looked at.
    const eng::HttpResponse response = reply->value_or(eng::HttpResponse{});
    if (!opened) {
      lastError = handler->error();
    } else if (response.error.empty() && (response.status == 200 || response.status == 206)) {
      // The transfer finished: it must be the catalogue's bundle, byte for byte.
      const std::int64_t written = handler->WrittenBytes();
      std::string mismatch;
      // Each check runs only when the catalogue gave its value, and the digest is compared only
      // once the size fits.
      if (task->expectedBytes > 0 && written != task->expectedBytes) {
        mismatch = std::to_string(written) + " bytes, the catalogue says " + std::to_string(task->expectedBytes);
      } else if (!task->md5.empty()) {
        const std::string digest = handler->DigestHex();
        if (digest != task->md5) mismatch = "MD5 " + digest + ", the catalogue says " + task->md5;
      }
      if (mismatch.empty()) {
        finished(written, handler->ContentLength());
        co_return;
      }
      eng::Log::Warning("downloads: {}: {}", task->fileName, mismatch);
      std::error_code ec;
      // With the file gone, the clamp at the top of the loop sets the next offset to 0.
      fs::remove(task->filePath, ec);
      task->downloadedBytes = 0;
      WriteTaskFile(*task);
      if (!restartedAfterCheck) {
        restartedAfterCheck = true;  // once more from byte 0, then the task fails
        // Skips the attempt counter and the delay, so this one restart does not use up a retry.
        continue;
      }
      task->Fail(mismatch);
      OnTaskError.Invoke(task->id, mismatch);
      co_return;
    } else if (attemptState->rangeMismatch) {
      lastError = "the server answered another range than bytes=" + std::to_string(offset) + "-";
      task->downloadedBytes = 0;  // the next attempt starts over
    } else if (response.status == 416) {
      // Nothing past the bytes already here: done when they are the bundle, else start over.
      if (PartFileChecksOut(*task)) {
        // For example, the part file was already complete when the request for more bytes went
        // out.
        finished(task->expectedBytes, task->expectedBytes);
        co_return;
      }
      lastError = "the server has no bytes from " + std::to_string(offset) + " on (416)";
      task->downloadedBytes = 0;
    } else if (attemptState->refusedStatus != 0 || (response.error.empty() && response.status != 0)) {
      // The header callback records a 416 as refused too, which is why that status is tested
      // before this case.
      lastError = "HTTP status " + std::to_string(response.status);
    } else {
      lastError = response.error.empty() ? std::string("no answer") : response.error;
    }
    eng::Log::Info("downloads: {} attempt {} failed at byte {}: {}", task->fileName, attempt + 1, handler->WrittenBytes(), lastError);
    ++attempt;
    // Leaves before the delay, so the last failure is reported at once.
    if (attempt > maxRetries) break;
    auto wait = eng::Delay(retryDelay, true);
    co_await wait;
  }
  // Reached when the pause came during the retry delay. No handler is open then, so the task's own
  // count is what gets stored.
  if (task->State == DownloadState::Paused) {
    WriteTaskFile(*task);
    co_return;
  }
  // A cancel during the delay ends here without an error event; the processor deletes the files.
  if (task->State == DownloadState::Canceled) co_return;
  task->Fail(lastError);
  OnTaskError.Invoke(task->id, lastError);
}

void DownloadManager::Pause(const std::string& taskId) {
  if (currentTask_ && currentTask_->id == taskId) {
    // A running transfer notices this on its next poll and closes its file; a waiting task below
    // needs only its state changed.
    currentTask_->Pause();
  } else {
    for (auto& t : queue_)
      if (t->id == taskId) {
        t->MarkPaused();
        break;
      }
  }
  RewriteAllTaskFiles();
}

void DownloadManager::Resume(const std::string& taskId) {
  for (auto& t : queue_) {
    if (t->id != taskId) continue;
    t->MarkQueued();
    t->pausedByNetwork = false;
    RewriteAllTaskFiles();
    // The processor may have ended at this very task when it was the paused head, so it is started
    // again.
    if (!isProcessing_) StartProcessor();
    return;
  }
  // After a pause the task stays current until its transfer has ended, so the queue search above
  // does not find it yet.
  if (currentTask_ && currentTask_->id == taskId && currentTask_->State == DownloadState::Paused) currentTask_->MarkQueued();
  RewriteAllTaskFiles();
}

void DownloadManager::Cancel(const std::string& taskId) {
  if (currentTask_ && currentTask_->id == taskId) {
    // The running transfer sees the state and ends; the processor then deletes its files and
    // goes on with the queue (one processor, never a second).
    currentTask_->Cancel();
  } else {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& t) { return t->id == taskId; });
    if (it != queue_.end()) {
      // Holds the task alive, since erasing the entry invalidates the iterator and may drop the
      // last reference.
      std::shared_ptr<DownloadTask> task = *it;
      queue_.erase(it);
      DeleteFiles(*task);
    }
  }
  RewriteAllTaskFiles();
  UpdateTotals();
}

const DownloadTask* DownloadManager::Find(const std::string& taskId) const {
  // The pointer is borrowed: it is good only while the manager holds the task. A finished or
  // failed task is in neither place and gives null.
  if (currentTask_ && currentTask_->id == taskId) return currentTask_.get();
  for (const auto& t : queue_)
    if (t->id == taskId) return t.get();
  return nullptr;
}

std::vector<std::string> DownloadManager::TaskIds() const {
  std::vector<std::string> out;
  if (currentTask_) out.push_back(currentTask_->id);
  for (const auto& t : queue_) out.push_back(t->id);
  return out;
}

void DownloadManager::Update() {
  const bool reachable = Reachable();
  // Acts only when reachability changes, so a lasting outage does not pause the same task every
  // frame.
  if (reachable != wasReachable_) {
    wasReachable_ = reachable;
    if (!reachable) {
      if (currentTask_ && currentTask_->IsDownloading()) {
        // Marks the pause as caused by the network; tasks the user paused lack the flag and stay
        // paused when it returns.
        currentTask_->pausedByNetwork = true;
        currentTask_->Pause();
      }
    } else {
      // What the loss paused goes on from where it stopped.
      for (auto& t : queue_)
        if (t->pausedByNetwork && t->State == DownloadState::Paused) {
          t->pausedByNetwork = false;
          t->MarkQueued();
        }
      // Needed even when no task was paused, because tasks enqueued offline are still waiting.
      // With an empty queue the processor ends at once.
      if (!isProcessing_) StartProcessor();
    }
  }
  const double now = eng::World::Current().time().unscaledTime;
  if (now - lastStatsTime_ >= statsUpdateInterval) {
    // 3,000,000 more bytes over 0.5 s is 6,000,000 bytes per second. The small floor prevents a
    // division by zero when the interval is set to 0.
    speed_ = static_cast<double>(totalBytesDownloaded_ - lastStatsBytes_) / std::max(0.0001, now - lastStatsTime_);
    lastStatsBytes_ = totalBytesDownloaded_;
    lastStatsTime_ = now;
    // With 12,000,000 bytes left at that speed the estimate is 2 s. At a speed of zero or below
    // there is no estimate, and the greatest span is used.
    remaining_ = speed_ > 0 ? std::chrono::duration<double>(static_cast<double>(std::max<std::int64_t>(0, totalBytesToDownload_ - totalBytesDownloaded_)) / speed_)
                            : MaxTimeSpan();
  }
}

DownloadManagerStats DownloadManager::TotalStats() const {
  DownloadManagerStats s;
  // Progress is worked out from the current totals, while speed and remaining time are those of
  // the last sample. It is 0 when no size is known.
  s.TotalProgress = totalBytesToDownload_ >= 1 ? static_cast<float>(static_cast<double>(totalBytesDownloaded_) / static_cast<double>(totalBytesToDownload_)) : 0.f;
  s.DownloadSpeedBytesPerSec = speed_;
  s.EstimatedTimeRemaining = remaining_;
  return s;
}
