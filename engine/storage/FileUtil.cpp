/*
 * Reads, writes, copies, moves and deletes files through POSIX calls and std::filesystem, handing
 * failures back as values with a readable reason. Writing centres on WriteAtomic, which fills a
 * temporary file, renames it over the target and ends in SyncFolder; Copy sends regular files
 * through it, and Move falls back on Copy plus DeleteRecursive when a rename cannot cross file
 * systems. Quarantining is a Move to a name not yet taken. WriteMutex is the one piece of state
 * shared between calls. Existence checks look at a link itself, so a dangling link still counts as
 * existing.
 */
#include "engine/storage/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The error number is passed in rather than read from errno here, so callers can save it before a
// close or unlink overwrites it.
std::string SysError(std::string_view what, const fs::path& p, int err) {
  return fmt::format("{} {}: {}", what, p.string(), std::strerror(err));
}

void SetError(std::string* out, std::string text) {
  if (out) *out = std::move(text);
}

// One writer at a time per process: the temporary name is fixed per target, so a stale
// temporary left by a crash is simply overwritten by the next write.
std::mutex& WriteMutex() {
  static std::mutex m;
  return m;
}

// A write may take fewer bytes than asked: of 100 bytes the first call may store 60, and the next
// then starts at offset 60 with 40 left. Interrupted calls are repeated. With size 0 nothing is
// written and the result is Ok, which leaves an empty file.
FileResult WriteAll(int fd, const std::uint8_t* data, std::size_t size, const fs::path& p) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileResult::Fail(SysError("cannot write", p, errno));
    }
    done += static_cast<std::size_t>(n);
  }
  return FileResult::Ok();
}

}  // namespace

// Appends to the whole name, so settings.json becomes settings.json.tmp in the same folder.
// Staying in that folder keeps WriteAtomic's rename within one file system.
fs::path FileUtil::TempPathFor(const fs::path& file) {
  fs::path t = file;
  t += ".tmp";
  return t;
}

// An empty file gives an empty vector; nullopt means failure only.
std::optional<std::vector<std::uint8_t>> FileUtil::ReadAllBytes(const fs::path& file, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, SysError("cannot open", file, errno));
    return std::nullopt;
  }
  // Zeroed first, so a failed fstat leaves st_size at 0 and just skips the reserve below. Opening
  // a folder read-only succeeds, which is why folders are turned away here.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetError(error, SysError("cannot read", file, EISDIR));
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  // The size is only a hint for the allocation; the loop reads until end of file, so a file that
  // grows or reports size 0 is still read whole.
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      SetError(error, SysError("cannot read", file, err));
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

// Bytes are taken over unchanged: no encoding check, no newline conversion, and NUL bytes stay in
// the string.
std::optional<std::string> FileUtil::ReadAllText(const fs::path& file, std::string* error) {
  auto bytes = ReadAllBytes(file, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

FileResult FileUtil::SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FileResult::Fail(SysError("cannot open folder", dir, errno));
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  // Saved before close, which may change errno.
  const int err = errno;
  ::close(fd);
  // Some file systems cannot flush folders; the rename has still happened.
  if (rc != 0 && err != EINVAL && err != ENOTSUP) return FileResult::Fail(SysError("cannot flush folder", dir, err));
  return FileResult::Ok();
}

FileResult FileUtil::WriteAtomic(const fs::path& file, std::string_view text) {
  return WriteAtomic(file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The order carries the guarantee: write, flush, close, rename, flush the folder. Any failure
// before the rename removes the temporary file and leaves the target untouched.
FileResult FileUtil::WriteAtomic(const fs::path& file, std::span<const std::uint8_t> data) {
  // Held until the folder is flushed, so two threads writing the same target never share its
  // temporary file.
  std::lock_guard lock(WriteMutex());
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return FileResult::Fail(fmt::format("cannot create folder {}: {}", folder.string(), ec.message()));
  }
  const fs::path temp = TempPathFor(file);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FileResult::Fail(SysError("cannot create", temp, errno));
  FileResult r = WriteAll(fd, data.data(), data.size(), temp);
  // The data must be on disk before the rename; otherwise a crash could leave the new name
  // pointing at missing content.
  if (r) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) r = FileResult::Fail(SysError("cannot flush", temp, errno));
  }
  // The descriptor is closed in every case, but a close error is recorded only when nothing failed
  // earlier, so the first cause is the one reported.
  if (::close(fd) != 0 && r) r = FileResult::Fail(SysError("cannot close", temp, errno));
  if (!r) {
    ::unlink(temp.c_str());
    return r;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return FileResult::Fail(SysError("cannot replace", file, err));
  }
  // A failure from here on means the target already has the new content but its folder entry may
  // not be durable yet.
  return SyncFolder(folder);
}

FileResult FileUtil::Copy(const fs::path& from, const fs::path& to, bool overwrite) {
  std::error_code ec;
  const auto st = fs::symlink_status(from, ec);
  if (ec || !fs::exists(st)) return FileResult::Fail(fmt::format("cannot copy {}: it does not exist", from.string()));
  if (!overwrite && fs::exists(fs::symlink_status(to, ec)))
    return FileResult::Fail(fmt::format("cannot copy to {}: it exists", to.string()));
  // With overwrite, an existing target folder is merged into: files that exist only there stay.
  // The first failure ends the copy and leaves what was copied so far.
  if (fs::is_directory(st)) {
    fs::create_directories(to, ec);
    if (ec) return FileResult::Fail(fmt::format("cannot create folder {}: {}", to.string(), ec.message()));
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
      FileResult r = Copy(it->path(), to / it->path().filename(), overwrite);
      if (!r) return r;
    }
    if (ec) return FileResult::Fail(fmt::format("cannot list {}: {}", from.string(), ec.message()));
    return FileResult::Ok();
  }
  // The link itself is recreated with the same target text; what it points to is not copied.
  if (fs::is_symlink(st)) {
    fs::copy_symlink(from, to, ec);
    if (ec) return FileResult::Fail(fmt::format("cannot copy link {}: {}", from.string(), ec.message()));
    return FileResult::Ok();
  }
  std::string error;
  auto bytes = ReadAllBytes(from, &error);
  if (!bytes) return FileResult::Fail(error);
  return WriteAtomic(to, *bytes);
}

FileResult FileUtil::Move(const fs::path& from, const fs::path& to, bool overwrite) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec)))
    return FileResult::Fail(fmt::format("cannot move {}: it does not exist", from.string()));
  if (!overwrite && fs::exists(fs::symlink_status(to, ec)))
    return FileResult::Fail(fmt::format("cannot move to {}: it exists", to.string()));
  if (!to.parent_path().empty()) {
    fs::create_directories(to.parent_path(), ec);
    if (ec) return FileResult::Fail(fmt::format("cannot create folder {}: {}", to.parent_path().string(), ec.message()));
  }
  if (::rename(from.c_str(), to.c_str()) == 0) {
    FileResult r = SyncFolder(to.parent_path());
    // A move between folders changes two directories, so both are flushed; within one folder a
    // single flush covers it.
    if (r && from.parent_path() != to.parent_path()) r = SyncFolder(from.parent_path());
    return r;
  }
  const int err = errno;
  // EXDEV is the one error that copying can get around; any other is final.
  if (err != EXDEV) return FileResult::Fail(SysError("cannot move to " + to.string() + ":", from, err));
  // Another file system: copy, then remove the source only once the copy is whole.
  FileResult r = Copy(from, to, overwrite);
  if (!r) return r;
  DeleteReport d = DeleteRecursive(from);
  // The target is complete at this point, though part of the source may remain. Children are
  // deleted before their folder, so the first failure usually names the cause rather than a parent
  // that was merely not empty.
  if (!d.ok()) return FileResult::Fail(fmt::format("moved, but could not remove {}: {}", d.failures[0].path.string(), d.failures[0].error));
  return FileResult::Ok();
}

namespace {

void DeleteTree(const fs::path& p, DeleteReport& report) {
  std::error_code ec;
  const auto st = fs::symlink_status(p, ec);
  if (ec) {
    // A missing path can show up as this error code or as a not-found status; both mean there is
    // nothing to delete.
    if (ec != std::errc::no_such_file_or_directory) report.failures.push_back({p, ec.message()});
    return;
  }
  if (!fs::exists(st)) return;
  if (fs::is_directory(st)) {
    // The names are collected before anything is deleted, so the folder does not change under the
    // iterator.
    std::vector<fs::path> children;
    fs::directory_iterator it(p, ec), end;
    if (ec) {
      report.failures.push_back({p, ec.message()});
      return;
    }
    for (; !ec && it != end; it.increment(ec)) children.push_back(it->path());
    if (ec) report.failures.push_back({p, ec.message()});
    for (const auto& c : children) DeleteTree(c, report);
  }
  // Removes a file, a link or an empty folder. If c in a/b/c cannot be removed, b and a are not
  // empty and fail too, giving three failures. A path that vanished meanwhile is neither counted
  // nor reported.
  if (::remove(p.c_str()) == 0) {
    ++report.removed;
  } else if (errno != ENOENT) {
    report.failures.push_back({p, std::strerror(errno)});
  }
}

std::string Timestamp() {
  // Uses the World's clock when there is one, so the stamps follow the game's idea of time; the
  // result is in UTC.
  const UtcTime now = World::CurrentOrNull() ? World::Current().clock().UtcNow() : std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

DeleteReport FileUtil::DeleteRecursive(const fs::path& path) {
  DeleteReport report;
  DeleteTree(path, report);
  return report;
}

DeleteReport FileUtil::DeleteContents(const fs::path& folder) {
  DeleteReport report;
  std::error_code ec;
  // A missing path, a file or a link to a folder gives an empty report, which counts as ok.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return report;
  std::vector<fs::path> children;
  fs::directory_iterator it(folder, ec), end;
  if (ec) {
    report.failures.push_back({folder, ec.message()});
    return report;
  }
  for (; !ec && it != end; it.increment(ec)) children.push_back(it->path());
  if (ec) report.failures.push_back({folder, ec.message()});
  for (const auto& c : children) DeleteTree(c, report);
  return report;
}

std::optional<fs::path> FileUtil::Quarantine(const fs::path& file, std::string* error) {
  return QuarantineInto(file, Application::quarantinePath(), error);
}

std::optional<fs::path> FileUtil::QuarantineInto(const fs::path& file, const fs::path& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    SetError(error, fmt::format("cannot create folder {}: {}", folder.string(), ec.message()));
    return std::nullopt;
  }
  const std::string stamp = Timestamp();
  // Only the last extension is split off: archive.tar.gz becomes archive.tar.20260105-100000.gz.
  const std::string stem = file.stem().string(), ext = file.extension().string();
  fs::path target = folder / (stem + "." + stamp + ext);
  // Counting starts at 2, so the second settings.json set aside in the same second ends in -2.json
  // and the third in -3.json.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = folder / fmt::format("{}.{}-{}{}", stem, stamp, n, ext);
  FileResult r = Move(file, target, false);
  if (!r) {
    SetError(error, r.error);
    return std::nullopt;
  }
  return target;
}

std::optional<std::filesystem::path> FileUtil::Inside(const std::filesystem::path& folder, std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Normalising works on the text alone and comes before the checks: a/../b becomes b and passes,
  // a/../../b becomes ../b and is refused, and a/.. becomes a lone dot, refused below because it
  // names the folder itself.
  const std::filesystem::path rel = std::filesystem::path(std::string(name)).lexically_normal();
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  if (rel.empty() || rel == ".") return std::nullopt;
  return folder / rel;
}

}  // namespace eng
