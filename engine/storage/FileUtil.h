#pragma once
// File helpers for everything the game keeps on disk. Writes that matter go through
// WriteAtomic: a temporary file beside the target, flushed to disk, renamed over the
// target, then the folder flushed, so a crash leaves the old file or the new one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Success, or a failure with a readable reason (path and system message).
struct FileResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static FileResult Ok() { return {}; }
  static FileResult Fail(std::string why) { return {false, std::move(why)}; }
};

// What a recursive delete could not remove (empty when everything went).
struct DeleteReport {
  struct Failure {
    std::filesystem::path path;
    std::string error;
  };
  std::vector<Failure> failures;
  std::size_t removed = 0;  // files, links and folders removed
  bool ok() const { return failures.empty(); }
};

class FileUtil {
 public:
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& file,
                                                               std::string* error = nullptr);
  static std::optional<std::string> ReadAllText(const std::filesystem::path& file, std::string* error = nullptr);

  // Replaces `file` with `data` atomically and durably (see above); creates missing folders.
  static FileResult WriteAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> data);
  static FileResult WriteAtomic(const std::filesystem::path& file, std::string_view text);

  // Renames (across file systems by copy then delete). Refuses to replace an existing
  // target unless `overwrite`.
  static FileResult Move(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite = false);
  // Copies a file (atomically at the target) or a folder tree.
  static FileResult Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite = false);
  // Removes a file or a folder tree, going on past what it cannot remove; symbolic links are
  // removed, never followed. A missing path is not a failure.
  static DeleteReport DeleteRecursive(const std::filesystem::path& path);
  // Removes what is inside a folder and keeps the folder.
  static DeleteReport DeleteContents(const std::filesystem::path& folder);

  // Flushes a folder's entries (after a rename or create inside it).
  static FileResult SyncFolder(const std::filesystem::path& folder);

  // Moves a damaged file into the profile's quarantine folder under a timestamped name
  // ("settings.20260105-100000.json"; a counter is added on a clash). Gives the new path.
  static std::optional<std::filesystem::path> Quarantine(const std::filesystem::path& file,
                                                         std::string* error = nullptr);
  // Same, into a given folder (the profile's quarantine/ by default above).
  static std::optional<std::filesystem::path> QuarantineInto(const std::filesystem::path& file,
                                                             const std::filesystem::path& folder,
                                                             std::string* error = nullptr);

  // `folder / name` for a relative name that stays inside the folder; nothing for a name that
  // is empty, absolute, or climbs out with "..". Names read from configuration, downloads or
  // the profile become paths only through this.
  static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view name);

  // Name of the temporary file WriteAtomic uses for `file` (left behind only by a crash).
  static std::filesystem::path TempPathFor(const std::filesystem::path& file);
};

}  // namespace eng
