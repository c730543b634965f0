#pragma once
// The timeline folders under the data folder, changed so that a crash at any point leaves each
// of them whole: "Timelines/Current" (the files in use), "Timelines/Backup" (the files from
// before the last update that downloaded something). A new folder is built beside its target
// and exchanged with it in one rename, so the current folder is the old one or the new one at
// every instant. A backup counts only once its completion mark is written.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/FileUtil.h"

class TimelineFolders {
 public:
  // The manifest the current folder's files were downloaded by, kept inside that folder so
  // the two always change together. Never a timeline file: it does not end in ".dat".
  static constexpr const char* kAppliedManifest = ".manifest.json";
  // Written last into a finished backup.
  static constexpr const char* kBackupMark = ".backup-complete";

  explicit TimelineFolders(std::filesystem::path root) : root_(std::move(root)) {}

  std::filesystem::path current() const { return root_ / "Timelines" / "Current"; }
  std::filesystem::path backup() const { return root_ / "Timelines" / "Backup"; }
  // Where an update builds the next current folder.
  std::filesystem::path next() const { return root_ / "Timelines" / "Next"; }

  // Creates the folders and finishes or undoes a change a crash interrupted.
  eng::FileResult Ensure();

  // `Next` becomes a copy of the current folder's files, ready to receive downloads.
  eng::FileResult StageNext();
  // The backup becomes a copy of the current folder's files, then `Next` becomes the current
  // folder. On a failure nothing changed that matters: the current folder is as it was.
  eng::FileResult CommitNext();
  // Puts the files of a completed backup back as the current folder. False (and
  // the current folder unchanged) when there is no such backup or the copy fails.
  bool Rollback(std::string* error = nullptr);

  bool BackupComplete() const;

  // Copies the regular files directly inside `from` into the empty or missing folder `to`,
  // flushing each and the folder; `skip` names a file left out.
  static eng::FileResult CopyFlatFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                                       std::string_view skip = {});
  // Exchanges two existing folders in one step where the system can; else by two renames
  // that Ensure() completes after a crash.
  static eng::FileResult Exchange(const std::filesystem::path& a, const std::filesystem::path& b);

 private:
  std::filesystem::path staging(std::string_view name) const { return root_ / "Timelines" / std::string(name); }
  // Builds `fresh` with `fill`, then exchanges it with `target` and drops the old one.
  template <typename Fill>
  eng::FileResult Replace(const std::filesystem::path& target, const std::filesystem::path& fresh, Fill fill);

  std::filesystem::path root_;
};
