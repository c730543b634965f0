/*
 * Maps relative names to paths under the app's persistent data folder and passes the work to
 * FileUtil. The operations that take a name go through Resolve first, and a refused name never
 * reaches the file system. The class keeps no state, and the folder is looked up on each call.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Application.h"

namespace eng {

namespace fs = std::filesystem;

fs::path DataFolder::path() { return Application::persistentDataPath(); }

// Leading slashes of either kind are stripped before the check, so "/saves/a.dat" is treated as
// "saves/a.dat".
std::optional<fs::path> DataFolder::Resolve(std::string_view relative) {
  std::string_view name = relative;
  while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
  return FileUtil::Inside(path(), name);
}

// A refused name and a file system error both read as false.
bool DataFolder::Exists(std::string_view relative) {
  auto p = Resolve(relative);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadAllBytes(std::string_view relative, std::string* error) {
  auto p = Resolve(relative);
  if (!p) {
    if (error) *error = "not a name inside the data folder: " + std::string(relative);
    return std::nullopt;
  }
  return FileUtil::ReadAllBytes(*p, error);
}

FileResult DataFolder::WriteAtomic(std::string_view relative, std::span<const std::uint8_t> data) {
  auto p = Resolve(relative);
  if (!p) return FileResult::Fail("not a name inside the data folder: " + std::string(relative));
  return FileUtil::WriteAtomic(*p, data);
}

FileResult DataFolder::WriteAtomic(std::string_view relative, std::string_view text) {
  auto p = Resolve(relative);
  if (!p) return FileResult::Fail("not a name inside the data folder: " + std::string(relative));
  return FileUtil::WriteAtomic(*p, text);
}

// A refused name comes back as a failure entry, so the caller can tell it from a deletion that had
// nothing to report.
DeleteReport DataFolder::Delete(std::string_view relative) {
  auto p = Resolve(relative);
  if (!p) {
    DeleteReport r;
    r.failures.push_back({fs::path(std::string(relative)), "not a name inside the data folder"});
    return r;
  }
  return FileUtil::DeleteRecursive(*p);
}

DeleteReport DataFolder::Wipe() { return FileUtil::DeleteContents(path()); }

}  // namespace eng
