/*
 * Performs each save-file step straight on POSIX calls and turns a failure into text built from
 * errno. A writer takes the handle from OpenForWrite through Write, Sync and Close, then works on
 * names with Link, Rename and Remove. Nothing is remembered between calls, so the order of steps
 * and the closing of the handle belong to the caller. ReadAll does its whole job on one descriptor
 * that it opens and closes itself.
 */
#include "data/storage/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Reads errno, so it has to run right after the failing call, before a ::close can overwrite the
// value.
std::string Errno(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.filename().string() + ": " + std::strerror(errno);
}
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

std::string SaveFileSystem::OpenForWrite(const std::filesystem::path& path, int& handle) {
  // O_TRUNC drops the old contents here, before the first Write. The mode 0600 applies only when
  // the file is created; an existing file keeps its own.
  handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  return handle < 0 ? Errno("open", path) : std::string();
}

std::string SaveFileSystem::Write(int handle, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
    // remaining 6 from offset 4.
    ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno("write");
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

std::string SaveFileSystem::Sync(int handle) { return ::fsync(handle) != 0 ? Errno("fsync") : std::string(); }

std::string SaveFileSystem::Close(int handle) { return ::close(handle) != 0 ? Errno("close") : std::string(); }

std::string SaveFileSystem::Link(const std::filesystem::path& existing, const std::filesystem::path& newName) {
  return ::link(existing.c_str(), newName.c_str()) != 0 ? Errno("link", existing) : std::string();
}

std::string SaveFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) != 0 ? Errno("rename", from) : std::string();
}

std::string SaveFileSystem::Remove(const std::filesystem::path& path) {
  // A file that is already gone counts as removed.
  return ::unlink(path.c_str()) != 0 && errno != ENOENT ? Errno("remove", path) : std::string();
}

std::string SaveFileSystem::SyncDirectory(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno("open folder", folder);
  std::string err = ::fsync(fd) != 0 ? Errno("fsync folder", folder) : std::string();
  ::close(fd);
  return err;
}

bool SaveFileSystem::Exists(const std::filesystem::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::vector<std::uint8_t>> SaveFileSystem::ReadAll(const std::filesystem::path& path,
                                                                  std::size_t maxBytes, std::string& error,
                                                                  ReadFailure& failure) {
  failure = ReadFailure::None;
  // Non-blocking, so that a FIFO put in the save's place cannot hold the caller in open().
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is not a folder, so no such file can exist either.
    failure = errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable;
    error = Errno("open", path);
    return std::nullopt;
  }
  struct stat st;
  // Asks the open descriptor, not the path, so the checks describe the very file that is read even
  // if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    failure = ReadFailure::Unreadable;
    error = Errno("stat", path);
    ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    failure = ReadFailure::Refused;
    error = path.filename().string() + " is not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  auto tooLarge = [&] {
    failure = ReadFailure::Refused;
    error = path.filename().string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  };
  // Tested before the reserve below, so an oversized file costs no allocation.
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = ReadFailure::Unreadable;
      error = Errno("read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read: the bound holds whatever its size said.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) return tooLarge();
    // The check above keeps out.size() within maxBytes, so its subtraction cannot wrap: with a
    // limit of 100 and 90 held, a read of 11 is refused.
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}
