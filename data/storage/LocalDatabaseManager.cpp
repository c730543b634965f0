#include "data/storage/LocalDatabaseManager.h"

#include <fmt/chrono.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/records/RecordSnapshot.h"
#include "data/storage/GameConfig.h"
#include "engine/async/AsyncSemaphore.h"
#include "engine/async/RunOnWorker.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileUtil.h"

namespace {

// Per World: the one-slot save lock. Held through a shared pointer by each save, so a save
// that outlives the World still releases a live semaphore.
class SaveFileState : public eng::WorldService {
 public:
  explicit SaveFileState(eng::World&) {}
  std::shared_ptr<eng::AsyncSemaphore> saveLock = std::make_shared<eng::AsyncSemaphore>(1, 1);
};

// One writer of the save files at a time in the process: the save lock is a World's, and a
// write still running on a worker when its World ends must not meet the next World's write.
std::mutex gWriteMutex;

std::atomic<std::int64_t> gSnapshots{0};
std::atomic<std::int64_t> gSnapshotNanos{0};

// The buffer of the last save written, kept for the next snapshot: memory already mapped and
// touched, so the snapshot on the main thread is a plain copy.
std::mutex gSpareMutex;
std::vector<std::uint8_t> gSpare;

std::vector<std::uint8_t> TakeSpareBuffer() {
  std::lock_guard<std::mutex> lock(gSpareMutex);
  return std::move(gSpare);
}
void KeepSpareBuffer(std::vector<std::uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(gSpareMutex);
  if (bytes.capacity() > gSpare.capacity()) gSpare = std::move(bytes);
}

std::mutex gFsMutex;
std::shared_ptr<SaveFileSystem> gFs;

std::string UtcText(eng::UtcTime t) {
  auto secs = std::chrono::time_point_cast<std::chrono::seconds>(t);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}", secs);
}

// Save files that failed their check and could be moved neither to the quarantine nor aside
// in their own folder: they stay where they are, and no save moves or replaces them.
std::mutex gDamagedMutex;
std::set<std::filesystem::path> gDamagedInPlace;

bool IsDamagedInPlace(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(gDamagedMutex);
  return gDamagedInPlace.count(file) != 0;
}
void MarkDamagedInPlace(const std::filesystem::path& file, bool damaged) {
  std::lock_guard<std::mutex> lock(gDamagedMutex);
  if (damaged)
    gDamagedInPlace.insert(file);
  else
    gDamagedInPlace.erase(file);
}

constexpr std::string_view kSetAsideMark = ".damaged";

// Renames a damaged save file to a free name beside it ("playerData.dat.damaged-2"), out of
// the way of the save but still in the data folder. Empty on success.
std::string SetAsideInFolder(SaveFileSystem& fs, const std::filesystem::path& file) {
  std::filesystem::path target = file;
  target += kSetAsideMark;
  for (int n = 2; fs.Exists(target) && n < 1000; ++n) {
    target = file;
    target += std::string(kSetAsideMark) + "-" + std::to_string(n);
  }
  std::string err = fs.Rename(file, target);
  if (err.empty()) err = fs.SyncDirectory(file.parent_path());
  return err;
}

// Moves a file that failed its check out of the save's way: into the quarantine folder (out
// of the data folder that a wipe empties), else aside in its own folder. When neither works
// it stays, marked, so that no save moves it into the backup slot or writes over it.
void SetDamagedAside(SaveFileSystem& fs, const LocalDatabaseManager::Paths& paths, const std::filesystem::path& file) {
  std::string err;
  if (eng::FileUtil::QuarantineInto(file, paths.quarantine, &err)) {
    MarkDamagedInPlace(file, false);
    return;
  }
  eng::CrashReports::Report("Save file could not be moved to quarantine", err);
  std::string asideErr = SetAsideInFolder(fs, file);
  if (asideErr.empty()) {
    MarkDamagedInPlace(file, false);
    return;
  }
  eng::CrashReports::Report("Damaged save file stays in place", asideErr);
  MarkDamagedInPlace(file, true);
}

enum class ReadOutcome { Missing, Unreadable, Damaged, NullRecord, Record };

ReadOutcome TryRead(SaveFileSystem& fs, const std::filesystem::path& file, std::shared_ptr<PlayerData>& out,
                    std::string& error) {
  SaveFileSystem::ReadFailure failure = SaveFileSystem::ReadFailure::None;
  auto bytes = fs.ReadAll(file, LocalDatabaseManager::kMaxSaveBytes, error, failure);
  if (!bytes) {
    switch (failure) {
      case SaveFileSystem::ReadFailure::Missing:
        return ReadOutcome::Missing;
      case SaveFileSystem::ReadFailure::Refused:
        return ReadOutcome::Damaged;
      default:
        return ReadOutcome::Unreadable;
    }
  }
  try {
    out = DeserializeExact<PlayerData>(*bytes);
  } catch (const std::exception& e) {
    error = e.what();
    return ReadOutcome::Damaged;
  }
  return out ? ReadOutcome::Record : ReadOutcome::NullRecord;
}

}  // namespace

LocalDatabaseManager::Paths LocalDatabaseManager::CurrentPaths() {
  Paths p;
  p.folder = eng::Application::persistentDataPath();
  p.main = p.folder / "playerData.dat";
  p.temp = p.folder / "playerData_FN.dat.tmp";
  p.backup = p.folder / "playerData_FN.dat.bak";
  p.backupNew = p.folder / "playerData_FN.dat.bak.new";
  p.quarantine = eng::Application::quarantinePath();
  return p;
}

std::filesystem::path LocalDatabaseManager::savePath() { return CurrentPaths().main; }
std::filesystem::path LocalDatabaseManager::tempSavePath() { return CurrentPaths().temp; }
std::filesystem::path LocalDatabaseManager::backupSavePath() { return CurrentPaths().backup; }

void LocalDatabaseManager::SetFileSystem(std::shared_ptr<SaveFileSystem> fs) {
  std::lock_guard<std::mutex> lock(gFsMutex);
  gFs = std::move(fs);
}

std::shared_ptr<SaveFileSystem> LocalDatabaseManager::fileSystem() {
  std::lock_guard<std::mutex> lock(gFsMutex);
  if (!gFs) gFs = std::make_shared<SaveFileSystem>();
  return gFs;
}

SaveResult LocalDatabaseManager::WriteSaveBytes(SaveFileSystem& fs, const Paths& paths,
                                                std::span<const std::uint8_t> bytes) {
  auto fail = [](std::string what) { return SaveResult{false, std::move(what)}; };
  // What is written must load again: a record the reader would refuse is not written.
  if (bytes.size() > kMaxSaveBytes)
    return fail("the record takes " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(kMaxSaveBytes) + " a save may hold");
  std::error_code ec;
  std::filesystem::create_directories(paths.folder, ec);

  // 0. A save file that failed its check and stayed in place is never truncated, moved into
  // the backup slot or replaced: it is set aside first, and when it cannot be, nothing is written.
  for (const auto* file : {&paths.main, &paths.temp, &paths.backup}) {
    if (!IsDamagedInPlace(*file)) continue;
    if (auto e = SetAsideInFolder(fs, *file); !e.empty())
      return fail("the damaged save file " + file->filename().string() + " cannot be set aside, not writing over it: " + e);
    MarkDamagedInPlace(*file, false);
  }

  // 1. The whole record into the temporary file, flushed before anything is renamed.
  int fd = -1;
  if (auto e = fs.OpenForWrite(paths.temp, fd); !e.empty()) return fail(e);
  std::string err = fs.Write(fd, bytes);
  if (err.empty()) err = fs.Sync(fd);
  std::string closeErr = fs.Close(fd);
  if (err.empty()) err = closeErr;
  if (!err.empty()) return fail(err);

  // 2. The current main file becomes the backup. A second name is made first, so the main
  // file never goes missing; without hard links the main file itself is renamed. A main file
  // that failed its check never becomes the backup (it would replace the good copy): it is
  // set aside before the save begins (see above).
  bool mainMoved = false;
  if (fs.Exists(paths.main)) {
    fs.Remove(paths.backupNew);
    if (fs.Link(paths.main, paths.backupNew).empty()) {
      if (auto e = fs.Rename(paths.backupNew, paths.backup); !e.empty()) {
        fs.Remove(paths.backupNew);
        return fail(e);
      }
    } else {
      if (auto e = fs.Rename(paths.main, paths.backup); !e.empty()) return fail(e);
      mainMoved = true;
    }
  }

  // 3. The temporary file takes the main name, then the folder is flushed.
  if (auto e = fs.Rename(paths.temp, paths.main); !e.empty()) {
    // Put the previous main file back when it was moved (the backup stays a copy of it).
    if (mainMoved) fs.Link(paths.backup, paths.main);
    return fail(e);
  }
  if (auto e = fs.SyncDirectory(paths.folder); !e.empty()) return fail(e);
  return SaveResult{true, {}};
}

std::shared_ptr<PlayerData> LocalDatabaseManager::ReadSave(SaveFileSystem& fs, const Paths& paths) {
  const std::filesystem::path order[] = {paths.main, paths.temp, paths.backup};
  const char* names[] = {"main", "temporary", "backup"};
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<PlayerData> record;
    std::string error;
    switch (TryRead(fs, order[i], record, error)) {
      case ReadOutcome::Missing:
        break;
      case ReadOutcome::Record:
        if (i > 0) eng::Log::Warning("Save loaded from the {} file", names[i]);
        if (i == 1) {
          // The next save truncates the temporary file: make this good copy the main file first.
          std::string err = fs.Rename(paths.temp, paths.main);
          if (err.empty()) err = fs.SyncDirectory(paths.folder);
          if (!err.empty()) eng::CrashReports::Report("Save file could not be restored from the temporary file", err);
        }
        return record;
      case ReadOutcome::NullRecord:
        eng::CrashReports::Report(std::string("Save file holds no record: ") + names[i], order[i].filename().string());
        SetDamagedAside(fs, paths, order[i]);
        break;
      case ReadOutcome::Damaged:
        eng::CrashReports::Report(std::string("Save file could not be read: ") + names[i], error);
        if (fs.Exists(order[i])) SetDamagedAside(fs, paths, order[i]);
        break;
      case ReadOutcome::Unreadable: {
        // Nothing is known of what it holds: it may be the newest progress. It stays where it
        // is, and no older copy stands in for it.
        const std::string what = std::string("Save file cannot be read now: ") + names[i];
        eng::CrashReports::Report(what, error);
        throw SaveReadError(what + " (" + error + ")");
      }
    }
  }
  return nullptr;
}

std::shared_ptr<PlayerData> LocalDatabaseManager::LoadPlayerData() {
  auto fs = fileSystem();
  // A read may move the temporary file into place: never beside a write in flight.
  std::lock_guard<std::mutex> reading(gWriteMutex);
  return ReadSave(*fs, CurrentPaths());
}

LocalDatabaseManager::SnapshotCount LocalDatabaseManager::Snapshots() {
  SnapshotCount c;
  c.snapshots = gSnapshots.load();
  c.mainThreadTime = std::chrono::nanoseconds(gSnapshotNanos.load());
  return c;
}

eng::Task<SaveResult> LocalDatabaseManager::SavePlayerData(std::shared_ptr<PlayerData> record,
                                                           std::function<void()> onSnapshot) {
  std::shared_ptr<eng::AsyncSemaphore> lock = eng::World::Current().Service<SaveFileState>().saveLock;
  auto lockWait = lock->LockAsync();
  auto held = co_await lockWait;
  // The record as it is now that the slot is ours. Only the copy happens here; the scan of
  // its texts (most of the work for a record with long receipts) is the worker's.
  RecordSnapshot snapshot;
  SaveResult result;
  const auto start = std::chrono::steady_clock::now();
  try {
    snapshot = SnapshotRecord(record, TakeSpareBuffer());
  } catch (const std::exception& e) {
    result.error = std::string("serialising: ") + e.what();
  }
  gSnapshots.fetch_add(1);
  gSnapshotNanos.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
  if (onSnapshot) onSnapshot();
  if (result.error.empty()) {
    auto fs = fileSystem();
    Paths paths = CurrentPaths();
    auto job = [fs, paths, snapshot = std::move(snapshot)]() mutable {
      std::vector<std::uint8_t> bytes;
      try {
        bytes = std::move(snapshot).Finish();
      } catch (const std::exception& e) {
        return SaveResult{false, std::string("serialising: ") + e.what()};
      }
      SaveResult written;
      {
        std::lock_guard<std::mutex> writing(gWriteMutex);
        written = WriteSaveBytes(*fs, paths, bytes);
      }
      KeepSpareBuffer(std::move(bytes));
      return written;
    };
    auto write = eng::RunOnWorker(std::move(job));
    try {
      result = co_await write;
    } catch (const eng::OperationCanceled&) {
      throw;
    } catch (const std::exception& e) {
      result = SaveResult{false, e.what()};
    }
  }
  if (!result.ok) {
    eng::CrashReports::Report("Save failed", result.error);
    eng::Log::Error("Save failed: {}", result.error);
  }
  co_return result;
}

std::shared_ptr<PlayerData> LocalDatabaseManager::CreateNewAcc() {
  try {
    auto p = std::make_shared<PlayerData>();
    p->DeviceId = GameConfig::DeviceId();
    const std::string now = UtcText(eng::UtcNow());
    p->CreateTimeString = now;
    p->NickName = "QV_" + eng::Guid::NewGuid().ToString().substr(0, 5);
    if (!p->LevelSaveData) p->LevelSaveData = std::make_shared<LevelSaveData>();
    p->Currency = std::make_shared<Currency>();
    p->LastLoginTimeString = now;
    p->HadBuyWeekendSaleThisWeek = false;
    p->EnergyJarCount = 0;
    p->HadPurchase1P1Pack = 0;
    return p;
  } catch (const std::exception& e) {
    eng::Log::Error("Creating a new account failed: {}", e.what());
    return nullptr;
  }
}

void LocalDatabaseManager::ResetAllData() {
  // What cannot be deleted is skipped; the quarantine and settings outside the folder stay.
  // Damaged save files that could not be quarantined stay too: a damaged file is never deleted.
  const std::filesystem::path folder = eng::DataFolder::path();
  std::error_code ec;
  std::vector<std::filesystem::path> children;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    children.push_back(it->path());
  for (const auto& child : children) {
    const std::string name = child.filename().string();
    if (IsDamagedInPlace(child) || (name.rfind("playerData", 0) == 0 && name.find(kSetAsideMark) != std::string::npos)) {
      eng::Log::Warning("Wipe keeps the damaged save file {}", name);
      continue;
    }
    auto report = eng::FileUtil::DeleteRecursive(child);
    for (const auto& f : report.failures) eng::Log::Warning("Wipe skipped {}: {}", f.path.filename().string(), f.error);
  }
}
