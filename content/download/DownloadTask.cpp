/*
 * Holds the working parts of one bundle download: its JSON form, the receiver that writes the part
 * file, and the task with its state changes and callbacks. Body bytes arrive on the transfer
 * thread, which appends them to the file, feeds the digest and queues running totals. The main
 * thread collects those totals and flushes before it trusts a count, so written and durable counts
 * are kept apart under one mutex. A resumed transfer starts at a stored offset, and the digest
 * then takes in the older bytes first. Names of part files are tied to task ids, which lets a
 * stored name be checked.
 */
#include "content/download/DownloadTask.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/World.h"
#include "engine/reflect/JsonLimits.h"

// ---------------------------------------------------------------- stored form

std::string DownloadTaskDto::ToJson() const {
  nlohmann::json j{{"id", id},
                   {"addressableKey", addressableKey},
                   {"url", url},
                   {"fileName", fileName},
                   {"totalBytes", totalBytes},
                   {"downloadedBytes", downloadedBytes},
                   {"state", state},
                   {"expectedBytes", expectedBytes},
                   {"md5", md5}};
  return j.dump();
}

std::optional<DownloadTaskDto> DownloadTaskDto::FromJson(std::string_view text, std::string* error) {
  // With exceptions turned off, bad text yields a discarded value, which the check below turns
  // into an error.
  auto j = nlohmann::json::parse(text, nullptr, false);
  auto fail = [&](std::string why) -> std::optional<DownloadTaskDto> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  DownloadTaskDto d;
  // Counts are read only when whole and within 64 bits: a literal too long for an integer parses
  // as a double, and turning that into an integer is undefined. A missing count is 0.
  auto count = [&j](const char* key) { return eng::JsonWholeNumberAt(j, key, INT64_MIN, INT64_MAX, 0); };
  // Kept in 64 bits until the range check: narrowed first, 4294967296 would become 0 and pass as
  // Queued.
  std::int64_t state = 0;
  try {
    // The id and fileName are required and throw when missing; the other texts default to empty,
    // but still throw when they hold another type.
    d.id = j.at("id").get<std::string>();
    d.addressableKey = j.value("addressableKey", std::string());
    d.url = j.value("url", std::string());
    d.fileName = j.at("fileName").get<std::string>();
    d.totalBytes = count("totalBytes");
    d.downloadedBytes = count("downloadedBytes");
    state = count("state");
    d.expectedBytes = count("expectedBytes");
    d.md5 = j.value("md5", std::string());
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  } catch (const std::runtime_error& e) {
    return fail(e.what());
  }
  if (state < 0 || state > static_cast<int>(DownloadState::Canceled)) return fail("unknown state " + std::to_string(state));
  d.state = static_cast<int>(state);
  if (d.totalBytes < 0 || d.downloadedBytes < 0 || d.expectedBytes < 0) return fail("a byte count below zero");
  return d;
}

// ---------------------------------------------------------------- part file receiver

DownloadToFileHandler::DownloadToFileHandler(std::filesystem::path filePath, std::int64_t startOffset)
    : path_(std::move(filePath)), startOffset_(startOffset < 0 ? 0 : startOffset) {
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  // Opened without O_TRUNC, because the bytes before the start offset must survive for a resume.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + path_.string();
    return;
  }
  // Bytes past the start offset were never recorded as written: they are written again.
  if (::ftruncate(fd_, startOffset_) != 0 || ::lseek(fd_, startOffset_, SEEK_SET) != startOffset_) {
    error_ = "cannot position " + path_.string();
    ::close(fd_);
    fd_ = -1;
    return;
  }
  written_ = durable_ = startOffset_;
}

DownloadToFileHandler::~DownloadToFileHandler() { Close(); }

// Feeds the bytes before the start offset to the digest. The caller holds the mutex. It must run
// before new data is hashed, since MD5 depends on byte order.
bool DownloadToFileHandler::HashPrefixLocked() {
  if (prefixHashed_) return true;
  prefixHashed_ = true;
  if (startOffset_ == 0) return true;
  // A second descriptor is needed because fd_ is write-only; reading through it also leaves the
  // write position alone.
  int in = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::array<char, 1 << 16> buf{};
  std::int64_t left = startOffset_;
  while (left > 0) {
    ssize_t n = ::read(in, buf.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, buf.size())));
    if (n <= 0) break;
    md5_.Update(buf.data(), static_cast<std::size_t>(n));
    left -= n;
  }
  ::close(in);
  return left == 0;
}

bool DownloadToFileHandler::ReceiveData(const char* data, std::size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ < 0) return false;
  if (data == nullptr || size == 0) return true;
  if (!HashPrefixLocked()) {
    error_ = "cannot read the bytes already in " + path_.string();
    return false;
  }
  std::size_t done = 0;
  // One write may take fewer bytes than asked, so the loop goes on with the rest.
  while (done < size) {
    ssize_t n = ::write(fd_, data + done, size - done);
    if (n <= 0) {
      error_ = "cannot write " + path_.string();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  md5_.Update(data, size);
  written_ += static_cast<std::int64_t>(size);
  // Queues running totals, not chunk sizes: from offset 100, chunks of 50 and 30 queue 150 and
  // 180.
  counts_.push_back(written_);
  return true;
}

void DownloadToFileHandler::ReceiveContentLength(std::int64_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A ranged reply gives the length of the remainder: 700 bytes after offset 300 make 1000. The
  // offset in force at the call is used, so after a restart from zero the length stands alone.
  contentLength_ = length + startOffset_;
}

bool DownloadToFileHandler::RestartFromZero() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ < 0 || ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  startOffset_ = written_ = durable_ = 0;
  md5_.FinishHex();  // starts over
  prefixHashed_ = true;
  // The queued 0 tells the main thread, in order, that earlier totals no longer hold.
  counts_.push_back(0);
  return true;
}

std::vector<std::int64_t> DownloadToFileHandler::TakeWrittenCounts() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::int64_t> out;
  out.swap(counts_);
  return out;
}

std::int64_t DownloadToFileHandler::WrittenBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}
std::int64_t DownloadToFileHandler::ContentLength() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return contentLength_;
}
std::int64_t DownloadToFileHandler::StartOffset() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return startOffset_;
}

std::int64_t DownloadToFileHandler::Sync() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The lock is held through the flush, so written_ cannot move before it is copied. A failed
  // flush keeps the older count.
  if (fd_ >= 0 && ::fdatasync(fd_) == 0) durable_ = written_;
  return durable_;
}

std::int64_t DownloadToFileHandler::Durable() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return durable_;
}

// May be called again: once fd_ is -1 it just returns the last durable count. The destructor
// relies on this.
std::int64_t DownloadToFileHandler::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ >= 0) {
    if (::fdatasync(fd_) == 0) durable_ = written_;
    ::close(fd_);
    fd_ = -1;
  }
  return durable_;
}

std::string DownloadToFileHandler::DigestHex() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Needed when no chunk arrived, as the earlier bytes are then not hashed yet. Finishing starts
  // the digest over, so take it once, after the last chunk.
  HashPrefixLocked();
  return md5_.FinishHex();
}

// ---------------------------------------------------------------- task

void DownloadTask::AbortRequest() {
  if (!currentRequest) return;
  if (auto* world = eng::World::CurrentOrNull()) eng::HttpClient::Of(*world).Abort(*currentRequest);
}

void DownloadTask::Pause() {
  AbortRequest();
  State = DownloadState::Paused;
}

void DownloadTask::Cancel() {
  AbortRequest();
  State = DownloadState::Canceled;
}

void DownloadTask::Complete() {
  // Set before the callback, so code that looks at the task from there sees Completed.
  State = DownloadState::Completed;
  if (onCompleteAction) onCompleteAction(filePath.string());
}

void DownloadTask::Fail(const std::string& error) {
  State = DownloadState::Failed;
  if (onErrorAction) onErrorAction(error);
}

void DownloadTask::InvokeProgress() {
  if (!onProgressAction) return;
  // Divided as doubles, since a float cannot hold large byte counts exactly. An unknown total of 0
  // reports 0.
  const float progress = totalBytes >= 1 ? static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes)) : 0.f;
  onProgressAction(progress, downloadedBytes, totalBytes);
}

DownloadTaskDto DownloadTask::ToDto() const {
  // Filled by position, so this order must match the field order of DownloadTaskDto.
  return DownloadTaskDto{id, addressableKey, url, fileName, totalBytes, downloadedBytes, static_cast<std::int32_t>(State),
                         expectedBytes, md5};
}

DownloadTask DownloadTask::FromDto(const std::filesystem::path& folder, const DownloadTaskDto& dto) {
  DownloadTask t;
  t.id = dto.id;
  t.addressableKey = dto.addressableKey;
  t.url = dto.url;
  t.fileName = dto.fileName;
  t.filePath = folder / dto.fileName;
  t.totalBytes = dto.totalBytes;
  t.downloadedBytes = dto.downloadedBytes;
  // The cast checks nothing; FromJson has already limited the number to the enum's range.
  // Callbacks, the request and pausedByNetwork are not stored and start at their defaults.
  t.State = static_cast<DownloadState>(dto.state);
  t.expectedBytes = dto.expectedBytes;
  t.md5 = dto.md5;
  return t;
}

std::string DownloadTask::SanitizeFileName(std::string_view key) {
  std::string out(key);
  // Works byte by byte: "maps/ruin 1" becomes "maps_ruin_1", and a two-byte UTF-8 letter becomes
  // two underscores. Different keys can thus give the same text.
  for (char& c : out) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return out;
}

std::string DownloadTask::NewId() {
  static thread_local std::mt19937_64 rng{std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32)};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t v = rng();
    // Takes the lowest four bits first; two 64-bit halves of 16 digits make the 32 that IsTaskId
    // expects.
    for (int i = 0; i < 16; ++i, v >>= 4) id.push_back(kHex[v & 15]);
  }
  return id;
}

bool DownloadTask::IsTaskId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool DownloadTask::IsPartFileName(std::string_view fileName, std::string_view id) {
  const std::string suffix = "_" + std::string(id) + ".bin";
  if (!IsTaskId(id) || fileName.size() < suffix.size() || fileName.substr(fileName.size() - suffix.size()) != suffix) return false;
  const std::string_view key = fileName.substr(0, fileName.size() - suffix.size());
  // A key that sanitising would change is refused, so a stored name cannot contain '/' and point
  // into another folder.
  return SanitizeFileName(key) == key;
}
