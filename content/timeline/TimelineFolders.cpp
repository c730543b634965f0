/*
 * Keeps a current folder, a backup and a next folder, and changes them by building a complete
 * folder aside and exchanging it into place. A change runs StageNext, edits to the next folder,
 * then CommitNext, which renews the backup before the exchange; Rollback rebuilds the current
 * folder from that backup. Ensure repairs or clears what an interrupted run left and belongs
 * before such a sequence, not within it, because it deletes the next folder.
 */
#include "content/timeline/TimelineFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The side of an exchange that fell back to two renames: the old folder waits here.
fs::path Parked(const fs::path& p) {
  // Appends to the name itself, so "x" becomes its sibling "x.old" and not a file inside x.
  fs::path q = p;
  q += ".old";
  return q;
}

eng::FileResult MakeDir(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) return eng::FileResult::Fail(p.string() + ": " + ec.message());
  return eng::FileResult::Ok();
}
}  // namespace

eng::FileResult TimelineFolders::Exchange(const fs::path& a, const fs::path& b) {
#ifdef RENAME_EXCHANGE
  // The kernel swaps both names in one step, so neither is missing at any moment.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
    return eng::FileUtil::SyncFolder(a.parent_path());
  // These three codes mean the exchange is not supported here, and the renames below take over.
  // Other errors are real failures and end the call.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
    return eng::FileResult::Fail("exchange of " + a.string() + " and " + b.string() + ": " + std::strerror(errno));
#endif
  // a -> a.old, b -> a, a.old -> b. Ensure() puts a.old back when a crash stops in between.
  std::error_code ec;
  fs::rename(a, Parked(a), ec);
  if (!ec) fs::rename(b, a, ec);
  if (ec) {
    std::error_code undo;
    // If the second rename failed, a is missing and gets its old folder back; if the first failed,
    // a is still there and stays.
    if (!fs::exists(a)) fs::rename(Parked(a), a, undo);
    return eng::FileResult::Fail("exchange of " + a.string() + " and " + b.string() + ": " + ec.message());
  }
  fs::rename(Parked(a), b, ec);
  if (ec) return eng::FileResult::Fail(Parked(a).string() + ": " + ec.message());
  return eng::FileUtil::SyncFolder(a.parent_path());
}

eng::FileResult TimelineFolders::Ensure() {
  // A fallback exchange stopped between its renames: the old folder is parked.
  for (const fs::path& p : {current(), backup()}) {
    // Must run before MakeDir: a freshly made empty folder would make p exist, and the parked
    // content would then be deleted below instead of restored.
    std::error_code ec;
    if (!fs::exists(p, ec) && fs::exists(Parked(p), ec)) fs::rename(Parked(p), p, ec);
  }
  if (auto r = MakeDir(current()); !r) return r;
  if (auto r = MakeDir(backup()); !r) return r;
  // Half-built folders of an interrupted change are never used; drop them.
  for (const char* name : {"Next", "Backup.staging", "Current.staging"}) eng::FileUtil::DeleteRecursive(staging(name));
  for (const fs::path& p : {current(), backup()}) eng::FileUtil::DeleteRecursive(Parked(p));
  return eng::FileResult::Ok();
}

eng::FileResult TimelineFolders::CopyFlatFiles(const fs::path& from, const fs::path& to, std::string_view skip) {
  if (auto r = MakeDir(to); !r) return r;
  std::error_code ec;
  fs::directory_iterator it(from, ec);
  if (ec) return eng::FileResult::Fail(from.string() + ": " + ec.message());
  for (const auto& entry : it) {
    // is_regular_file follows links, so links need their own test. Subfolders are skipped too.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (!skip.empty() && name == skip) continue;
    auto bytes = eng::FileUtil::ReadAllBytes(entry.path());
    if (!bytes) return eng::FileResult::Fail(entry.path().string() + ": unreadable");
    if (auto r = eng::FileUtil::WriteAtomic(to / name, *bytes); !r) return r;
  }
  return eng::FileUtil::SyncFolder(to);
}

// Fills fresh first and exchanges only if that worked, so a failed build leaves target's contents
// alone. MakeDir is there because an exchange needs both folders to exist.
template <typename Fill>
eng::FileResult TimelineFolders::Replace(const fs::path& target, const fs::path& fresh, Fill fill) {
  eng::FileUtil::DeleteRecursive(fresh);
  eng::FileResult r = fill(fresh);
  if (r) r = MakeDir(target);
  if (r) r = Exchange(target, fresh);
  eng::FileUtil::DeleteRecursive(fresh);  // the old folder after the exchange, or the failed build
  return r;
}

// CommitNext writes the mark after all copies, so its presence tells a finished backup from a
// partial one.
bool TimelineFolders::BackupComplete() const {
  std::error_code ec;
  return fs::is_regular_file(backup() / kBackupMark, ec);
}

eng::FileResult TimelineFolders::StageNext() {
  // Files left from an earlier attempt would otherwise mix with the new copy.
  eng::FileUtil::DeleteRecursive(next());
  return CopyFlatFiles(current(), next());
}

eng::FileResult TimelineFolders::CommitNext() {
  auto r = Replace(backup(), staging("Backup.staging"), [&](const fs::path& fresh) {
    auto copied = CopyFlatFiles(current(), fresh);
    if (!copied) return copied;
    return eng::FileUtil::WriteAtomic(fresh / kBackupMark, std::string_view("complete\n"));
  });
  // Without a new backup the current folder is not touched, and the next folder stays.
  if (!r) return r;
  r = Exchange(current(), next());
  // After the exchange this name holds the previous current folder, whose files are already in the
  // backup.
  eng::FileUtil::DeleteRecursive(next());
  return r;
}

// Copies from the backup instead of moving it, so it remains for another rollback. The mark is
// left out of the copy because it describes the backup only.
bool TimelineFolders::Rollback(std::string* error) {
  if (!BackupComplete()) {
    if (error) *error = "no completed backup";
    return false;
  }
  // A completed backup is restored even when empty: it is the folder as it was.
  auto r = Replace(current(), staging("Current.staging"),
                   [&](const fs::path& fresh) { return CopyFlatFiles(backup(), fresh, kBackupMark); });
  if (!r && error) *error = r.error;
  return static_cast<bool>(r);
}
