#pragma once
// One bundle download of the downloader: its state, its stored form (a small JSON task file
// beside its part file) and the receiver that writes the bytes into the part file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/Md5.h"

enum class DownloadState : std::int32_t { Queued = 0, Downloading = 1, Paused = 2, Completed = 3, Failed = 4, Canceled = 5 };

// What a task file holds. `expectedBytes` and `md5` are the catalogue's size and digest of the
// bundle, kept so that a task resumed after a restart is checked against the same bundle.
struct DownloadTaskDto {
  std::string id;
  std::string addressableKey;
  std::string url;
  std::string fileName;
  std::int64_t totalBytes = 0;
  std::int64_t downloadedBytes = 0;
  std::int32_t state = 0;
  std::int64_t expectedBytes = 0;
  std::string md5;

  std::string ToJson() const;
  static std::optional<DownloadTaskDto> FromJson(std::string_view text, std::string* error);
};

// Receives a transfer's body into the part file, from `startOffset` on. Bytes arrive on the
// transfer thread; the main thread takes the written counts in order, and asks for the count
// the disk durably holds before it records one in a task file.
class DownloadToFileHandler {
 public:
  DownloadToFileHandler(std::filesystem::path filePath, std::int64_t startOffset);
  ~DownloadToFileHandler();  // flushes and closes
  DownloadToFileHandler(const DownloadToFileHandler&) = delete;
  DownloadToFileHandler& operator=(const DownloadToFileHandler&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

  // Transfer thread. False stops the transfer (the file failed, or the handler is closed).
  bool ReceiveData(const char* data, std::size_t size);
  void ReceiveContentLength(std::int64_t length);
  // The server sent the whole resource to a ranged request: the file starts over at 0.
  bool RestartFromZero();

  // Main thread.
  std::vector<std::int64_t> TakeWrittenCounts();
  std::int64_t WrittenBytes() const;
  std::int64_t ContentLength() const;
  std::int64_t StartOffset() const;
  // Flushes to disk; gives the count now durably held.
  std::int64_t Sync();
  // The count known to be on disk, without flushing.
  std::int64_t Durable() const;
  // Flushes and closes; later chunks are refused. Gives the durable count.
  std::int64_t Close();
  // MD5 of the whole file as written (bytes before the start offset included).
  std::string DigestHex();

 private:
  bool HashPrefixLocked();
  mutable std::mutex mutex_;
  std::filesystem::path path_;
  int fd_ = -1;
  std::int64_t startOffset_ = 0;
  std::int64_t written_ = 0;
  std::int64_t durable_ = 0;
  std::int64_t contentLength_ = 0;
  std::vector<std::int64_t> counts_;
  eng::Md5 md5_;
  bool prefixHashed_ = false;
  std::string error_;
};

class DownloadTask {
 public:
  std::string id;
  std::string addressableKey;
  std::string url;
  std::string fileName;
  std::filesystem::path filePath;
  std::int64_t totalBytes = 0;
  std::int64_t downloadedBytes = 0;
  DownloadState State = DownloadState::Queued;
  std::function<void(const std::string&)> onCompleteAction;
  std::function<void(float, std::int64_t, std::int64_t)> onProgressAction;
  std::function<void(const std::string&)> onErrorAction;
  std::optional<eng::HttpClient::RequestId> currentRequest;
  std::int64_t expectedBytes = 0;  // the catalogue's size of the bundle (0: not known)
  std::string md5;                 // and its digest (empty: not known)
  bool pausedByNetwork = false;    // paused by a network loss: queued again when it returns

  bool IsDownloading() const { return State == DownloadState::Downloading; }
  bool HasUrl() const { return !url.empty(); }

  void Pause();
  void Resume() { State = DownloadState::Queued; }
  void MarkQueued() { State = DownloadState::Queued; }
  void MarkPaused() { State = DownloadState::Paused; }
  void Cancel();
  void Complete();
  void Fail(const std::string& error);
  void InvokeProgress();
  void SetWebRequest(std::optional<eng::HttpClient::RequestId> request) { currentRequest = request; }

  DownloadTaskDto ToDto() const;
  static DownloadTask FromDto(const std::filesystem::path& folder, const DownloadTaskDto& dto);

  // Every character that is not a letter, digit, '.', '-' or '_' becomes '_'.
  static std::string SanitizeFileName(std::string_view key);
  // 32 lower-case hex digits from a random 128-bit value.
  static std::string NewId();
  static bool IsTaskId(std::string_view id);
  // `<sanitised key>_<id>.bin` of this id: what a task file may name as its part file.
  static bool IsPartFileName(std::string_view fileName, std::string_view id);

 private:
  void AbortRequest();
};
