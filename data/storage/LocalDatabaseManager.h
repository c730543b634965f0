#pragma once
// The one save file of the player, in the app's data folder: written whole through a
// temporary file that is flushed, then renamed over the main file while the previous main
// file stays as the backup; read back with a fall-back to a complete temporary file and the
// backup. One save runs at a time (a one-slot semaphore); the file work runs off the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/storage/SaveFileSystem.h"
#include "engine/async/Task.h"

// A save file exists but cannot be read now (permissions, an I/O error, no file descriptor
// left). Not a damaged file: it is kept where it is and nothing is written over it.
class SaveReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SaveResult {
  bool ok = false;
  std::string error;  // what failed, when it did
};

class LocalDatabaseManager {
 public:
  static std::filesystem::path savePath();        // <data>/playerData.dat
  static std::filesystem::path tempSavePath();    // <data>/playerData_FN.dat.tmp
  static std::filesystem::path backupSavePath();  // <data>/playerData_FN.dat.bak

  // Waits for the slot without blocking the main thread, copies the record as it is when the
  // slot is obtained (then runs `onSnapshot`), checks its texts and writes it off the main
  // thread. Never throws: a failure is reported to the crash reports and returned.
  static eng::Task<SaveResult> SavePlayerData(std::shared_ptr<PlayerData> record,
                                              std::function<void()> onSnapshot = {});

  // Snapshots taken by saves so far, and the main-thread time they took.
  struct SnapshotCount {
    std::int64_t snapshots = 0;
    std::chrono::nanoseconds mainThreadTime{0};
  };
  static SnapshotCount Snapshots();

  // The largest save file read or written (far above any real record).
  static constexpr std::size_t kMaxSaveBytes = std::size_t{64} << 20;

  // The saved record: the main file, else a complete temporary file, else the backup. A file
  // that does not hold exactly one record, holds a null record, is not a regular file or is
  // larger than kMaxSaveBytes is reported and moved to the quarantine folder (else aside in
  // the data folder; else it stays, and no save moves or replaces it). Null when no file holds
  // a record. A file that exists but cannot be read is reported and throws SaveReadError: it
  // stays, and no older copy is loaded in its place.
  static std::shared_ptr<PlayerData> LoadPlayerData();

  // A new account record (not saved); null on failure.
  static std::shared_ptr<PlayerData> CreateNewAcc();

  // Deletes the contents of the data folder; what cannot be deleted is skipped, and damaged
  // save files set aside in the folder are kept.
  static void ResetAllData();

  // ---- the synchronous core (any thread)
  struct Paths {
    std::filesystem::path folder, main, temp, backup, backupNew, quarantine;
  };
  static Paths CurrentPaths();
  // The write protocol: temporary file written and flushed, the previous main file kept as the
  // backup, the temporary file renamed over the main file, the folder flushed. On failure the
  // main file and the backup are as they were.
  static SaveResult WriteSaveBytes(SaveFileSystem& fs, const Paths& paths, std::span<const std::uint8_t> bytes);
  static std::shared_ptr<PlayerData> ReadSave(SaveFileSystem& fs, const Paths& paths);

  // The file layer in use (tests put in one that fails on purpose); null restores the default.
  static void SetFileSystem(std::shared_ptr<SaveFileSystem> fs);
  static std::shared_ptr<SaveFileSystem> fileSystem();
};
