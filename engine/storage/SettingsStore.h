#pragma once
// The key-value settings store (small switches and markers of the game): typed int, float
// and text values in one JSON file in the profile (settings.json), outside the app data
// folder so a wipe of the data never clears it.
//
// Changes are kept in memory and reach disk after a frame that made any (at most once a
// frame), when the app pauses or quits, on Save(), and when the World goes away. The
// frame's save is handed to a writer thread (the durable write costs two flushes to disk,
// too long for a frame); writes waiting for it are coalesced, and pause, quit, Save() and the
// World's end write at once. Every write is atomic: a crash leaves the previous file or the
// new one. A missing or damaged file loads as empty and says so once in the log; a damaged one
// is moved to the quarantine folder first so nothing is overwritten unseen.
//
// A file that exists but cannot be read (no file descriptor left, an I/O error) is not
// damaged: it is kept. Each save first reads it again; once it reads, its values come back
// under the changes made meanwhile. Only after several failed reads, or at quit, is it set
// aside in the quarantine folder before the new file is written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace eng {

class SettingsStore : public WorldService {
 public:
  enum class LoadStatus { Loaded, Missing, Corrupt, Unreadable };
  using Value = std::variant<std::int32_t, float, std::string>;

  // The World's store: file Application::settingsFilePath(), saved by the frame loop.
  explicit SettingsStore(World& world);
  // A store on a file of its own, saved only by Save() and on destruction (tools, helpers);
  // a damaged file is set aside in a quarantine/ folder beside it.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A value of another type under the key counts as absent for the typed getters.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes pending changes now (on this thread). False (and logged) when the write failed;
  // the changes stay pending and the next frame tries again.
  bool Save();
  // Hands pending changes to the writer thread (what the frame loop does).
  void SaveInBackground();
  // Waits until the writer thread has nothing left to write.
  void WaitForWrites();
  bool dirty() const;

  // Reads the file again, dropping unsaved changes.
  LoadStatus Reload();
  LoadStatus loadStatus() const { return status_; }
  const std::filesystem::path& filePath() const { return file_; }
  // Successful writes since construction (one per frame at most when driven by the World).
  std::uint64_t saveCount() const;
  std::vector<std::string> Keys() const;

  // The file's text for a set of values (also what tests compare against).
  static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
  // Parses a file's text; false when it is not a settings file. Entries of unknown type or
  // out-of-range values are skipped and counted in `skipped`.
  static bool Parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, int* skipped = nullptr);

 private:
  struct Snapshot {
    std::string text;
    std::uint64_t seq = 0;
  };
  void Set(std::string_view key, Value v);
  LoadStatus Load();
  void Attach(World& world);
  // An unreadable file is read again before anything overwrites it; false while it must not be.
  bool ResolveUnreadable(bool lastChance);
  bool TakeSnapshot(Snapshot& out, bool lastChance);
  bool Write(const Snapshot& snap, bool onWriter = false);
  void WriterLoop();
  void StopWriter();
  std::filesystem::path file_;
  std::filesystem::path quarantine_;  // where a damaged file is set aside
  std::uint64_t saves_ = 0;
  mutable std::mutex mutex_;
  std::mutex saveMutex_;  // snapshot and write as one step, so an older snapshot never lands last
  std::map<std::string, Value, std::less<>> values_;
  // Changes since the file was last read (null: deleted), replayed over it once an
  // unreadable file reads again.
  std::map<std::string, std::optional<Value>, std::less<>> changes_;
  bool clearedAll_ = false;
  int unreadableRetries_ = 0;
  bool dirty_ = false;
  std::uint64_t snapshotSeq_ = 0;
  std::uint64_t writtenSeq_ = 0;

  std::mutex writerMutex_;
  std::condition_variable writerCv_;
  std::optional<Snapshot> queued_;
  bool writing_ = false;
  bool stopWriter_ = false;
  std::thread writer_;
  bool lastSaveFailed_ = false;
  std::string writerError_;  // a failed write of the writer thread, reported on the main thread
  LoadStatus status_ = LoadStatus::Missing;

  World* world_ = nullptr;
  World::HookId hook_ = 0;
  Event<bool>::Id pauseHandler_ = 0;
  Event<>::Id quitHandler_ = 0;
};

}  // namespace eng
