/*
 * Appends text to a file with one write and a flush request before closing, creating the file and
 * its parent folders when needed.
 */
#include "engine/storage/DurableLog.h"

#include <fcntl.h>
#include <unistd.h>

namespace eng {

// No newline is added, so `line` must bring its own. A failure to create folders surfaces when
// open fails.
bool AppendDurableLine(const std::filesystem::path& path, const std::string& line, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = "cannot open " + path.string();
    return false;
  }
  const ssize_t written = ::write(fd, line.data(), line.size());
  ::fdatasync(fd);
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    if (error) *error = "line cut short in " + path.string();
    return false;
  }
  return true;
}

}  // namespace eng
