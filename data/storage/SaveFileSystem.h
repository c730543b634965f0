#pragma once
// The file operations the save-file store is built from, one call per step, so a test can
// fail any single step. The default works on POSIX files and flushes what it is asked to.
// Every operation returns an empty text on success, or what went wrong.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;

  // Creates or truncates the file for writing; `handle` receives the open file.
  virtual std::string OpenForWrite(const std::filesystem::path& path, int& handle);
  virtual std::string Write(int handle, std::span<const std::uint8_t> bytes);
  // Flushes the file's data to the device.
  virtual std::string Sync(int handle);
  virtual std::string Close(int handle);
  // A second name for an existing file (fails where the file system has no hard links).
  virtual std::string Link(const std::filesystem::path& existing, const std::filesystem::path& newName);
  // Atomically replaces `to` (when present) by `from`.
  virtual std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual std::string Remove(const std::filesystem::path& path);
  // Flushes the folder's entries (so renames in it survive a power loss).
  virtual std::string SyncDirectory(const std::filesystem::path& folder);
  virtual bool Exists(const std::filesystem::path& path);

  // Why a read gave nothing. `Missing`: no file of that name. `Unreadable`: a file that could
  // not be read now (permissions, an I/O error, no file descriptor left): nothing is known of
  // its contents. `Refused`: not a save file whatever it holds (not a regular file, or larger
  // than the largest one accepted).
  enum class ReadFailure { None, Missing, Unreadable, Refused };
  // The whole file, or nothing with `error` and `failure` set. Never blocks on a FIFO or a
  // device, and never reads more than `maxBytes`.
  virtual std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                                           std::string& error, ReadFailure& failure);
};
