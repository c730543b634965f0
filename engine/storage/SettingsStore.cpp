/*
 * Keeps typed values in a map and saves them to one JSON file as numbered text snapshots. Setters
 * mark the map dirty; TakeSnapshot serializes it and clears the mark, and Write puts the snapshot
 * on disk, called directly or by the writer thread that empties queued_. mutex_ guards the values
 * and their flags, writerMutex_ the queue, and saveMutex_ lets one write run at a time. Write
 * takes saveMutex_ before mutex_, an order new code must keep. While the file is unreadable,
 * ResolveUnreadable has to succeed before a snapshot is taken.
 */
#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/reflect/JsonLimits.h"

namespace eng {

namespace {

// Parse refuses a file with any other number here, and Load then treats it as damaged, so raising
// it needs a way to read the older format.
constexpr int kFormat = 1;

nlohmann::json FloatToJson(float f) {
  // JSON has no NaN or infinities: keep them as text.
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // Every float fits a double exactly, so the value reads back bit for bit: 0.1f is written as
  // 0.10000000149011612 and narrows to the same float.
  return static_cast<double>(f);
}

bool FloatFromJson(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    const double d = j.get<double>();
    // A number such as 1e39 is beyond the float range (about 3.4e38) and is refused, since
    // narrowing it would not give a usable value.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

}  // namespace

SettingsStore::SettingsStore(World& world)
    : file_(Application::settingsFilePath()), quarantine_(Application::quarantinePath()) {
  // Loads before attaching, so the frame hook never sees a store that has not read its file.
  Load();
  Attach(world);
}

// quarantine_ is built from file_, which relies on file_ being declared first in the class. No
// World is attached, so world_ stays null and there are no hooks.
SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), quarantine_(file_.parent_path() / "quarantine") {
  Load();
}

SettingsStore::~SettingsStore() {
  // The hooks capture this, so they go first. The writer is then stopped, and dirty() is asked
  // only after that, because a failed last write sets the flag again.
  if (world_) {
    world_->RemoveFrameHook(hook_);
    world_->app().pauseChanged.Remove(pauseHandler_);
    world_->app().quitting.Remove(quitHandler_);
  }
  StopWriter();
  if (dirty()) {
    Snapshot snap;
    if (TakeSnapshot(snap, true)) Write(snap);
  }
}

void SettingsStore::Attach(World& world) {
  world_ = &world;
  hook_ = world.AddFrameHook(FramePhase::EndOfFrame, [this] {
    std::string failed;
    {
      // The error is swapped out under the lock and reported after its release; the swap also
      // empties it, so each failure is reported once.
      std::lock_guard lock(mutex_);
      failed.swap(writerError_);
    }
    if (!failed.empty()) CrashReports::Report("settings: cannot save the settings file", failed);
    if (dirty()) SaveInBackground();
  });
  // Pause and quit may be the last chance: write at once, behind whatever is in flight.
  pauseHandler_ = world.app().pauseChanged.Add([this](bool paused) {
    if (!paused) return;
    // A pause is not a last chance: an unreadable file still gets its further retries. The wait is
    // needed even when nothing is dirty, as a snapshot may still be in the writer's hands.
    if (dirty()) Save();
    WaitForWrites();
  });
  quitHandler_ = world.app().quitting.Add([this] {
    if (dirty()) {
      Snapshot snap;
      // Passing true lets an unreadable file be set aside right away, since there may be no later
      // save.
      if (TakeSnapshot(snap, true)) Write(snap);
    }
    WaitForWrites();
  });
}

// The text has a format number and a values object, where a float named volume becomes "volume":
// {"type": "float", "value": 0.5}. The type is stored because the number alone would not tell an
// int from a float. The map's sorted keys make equal contents give equal text.
std::string SettingsStore::Serialize(const std::map<std::string, Value, std::less<>>& values) {
  using Json = nlohmann::ordered_json;
  // Members are appended (the keys come sorted and distinct): ordered_json's own insertion
  // looks through every member first, which made a large file quadratic to write.
  auto append = [](Json& obj, std::string key, Json value) {
    obj.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
  };
  Json root = Json::object();
  append(root, "format", kFormat);
  Json entries = Json::object();
  entries.get_ref<Json::object_t&>().reserve(values.size());
  for (const auto& [key, v] : values) {
    Json e = Json::object();
    if (const auto* i = std::get_if<std::int32_t>(&v)) {
      append(e, "type", "int");
      append(e, "value", *i);
    } else if (const auto* f = std::get_if<float>(&v)) {
      append(e, "type", "float");
      append(e, "value", FloatToJson(*f));
    } else {
      append(e, "type", "string");
      append(e, "value", std::get<std::string>(v));
    }
    append(entries, key, std::move(e));
  }
  append(root, "values", std::move(entries));
  // Invalid UTF-8 in a key or value is written replaced rather than failing the save.
  return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

// False means the text as a whole is not usable, and out is then empty. A bad single entry only
// raises the count, so one odd value does not cost the player the rest.
bool SettingsStore::Parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, int* skipped) {
  out.clear();
  int bad = 0;
  std::string error;
  const nlohmann::json root = ParseJsonBounded(text, error);
  if (root.is_discarded() || !root.is_object()) return false;
  const auto fmtIt = root.find("format");
  if (fmtIt == root.end() || !fmtIt->is_number_integer() || fmtIt->get<int>() != kFormat) return false;
  const auto valuesIt = root.find("values");
  if (valuesIt == root.end() || !valuesIt->is_object()) return false;
  for (const auto& [key, e] : valuesIt->items()) {
    // Both members are checked before they are read, because operator[] on a const JSON object
    // requires the key to exist.
    if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string()) {
      ++bad;
      continue;
    }
    const std::string& type = e["type"].get_ref<const std::string&>();
    const nlohmann::json& v = e["value"];
    if (type == "int" && v.is_number_integer()) {
      // Read as 64 bits first so the range can be checked: 3000000000 is counted as skipped
      // instead of wrapping to a negative int.
      const auto n = v.get<std::int64_t>();
      if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
        ++bad;
        continue;
      }
      out.emplace(key, static_cast<std::int32_t>(n));
    } else if (type == "float") {
      float f;
      if (!FloatFromJson(v, f)) {
        ++bad;
        continue;
      }
      out.emplace(key, f);
    } else if (type == "string" && v.is_string()) {
      out.emplace(key, v.get<std::string>());
    } else {
      ++bad;
    }
  }
  if (skipped) *skipped = bad;
  return true;
}

SettingsStore::LoadStatus SettingsStore::Load() {
  // Reading and parsing fill a local map without holding mutex_; the finished result is moved in
  // at the end, so other threads see the old values or the new ones, never a mixture.
  std::map<std::string, Value, std::less<>> loaded;
  LoadStatus status;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    status = LoadStatus::Missing;
    Log::Info("settings: no settings file at {}, starting with empty settings", file_.string());
  } else {
    std::string error;
    auto text = FileUtil::ReadAllText(file_, &error);
    int skipped = 0;
    if (!text) {
      status = LoadStatus::Unreadable;
      // The crash-report sink also writes the one log line.
      CrashReports::Report("settings: cannot read the settings file, starting with empty settings", error);
    } else if (!Parse(*text, loaded, &skipped)) {
      status = LoadStatus::Corrupt;
      loaded.clear();
      std::string qerror;
      auto moved = FileUtil::QuarantineInto(file_, quarantine_, &qerror);
      CrashReports::Report("settings: the settings file is damaged, starting with empty settings",
                           file_.string() + (moved ? ", set aside as " + moved->string()
                                                   : ", could not set it aside: " + qerror));
    } else {
      status = LoadStatus::Loaded;
      if (skipped > 0)
        Log::Warning("settings: skipped {} unreadable entr{} in {}", skipped, skipped == 1 ? "y" : "ies",
                     file_.string());
    }
  }
  std::lock_guard lock(mutex_);
  values_ = std::move(loaded);
  dirty_ = false;
  changes_.clear();
  clearedAll_ = false;
  unreadableRetries_ = 0;
  status_ = status;
  return status;
}

// Decides whether the file may be overwritten, then merges: the file's values form the base and
// the changes made meanwhile go on top. It takes mutex_ itself, so callers must not hold it.
bool SettingsStore::ResolveUnreadable(bool lastChance) {
  {
    std::lock_guard lock(mutex_);
    if (status_ != LoadStatus::Unreadable) return true;
  }
  constexpr int kRetries = 5;
  std::error_code ec;
  std::map<std::string, Value, std::less<>> base;
  bool haveBase = false;
  // The error code must be clear too: a failed check does not prove the file is gone.
  if (!std::filesystem::exists(file_, ec) && !ec) {
    haveBase = true;  // gone meanwhile: nothing to keep
  } else if (auto text = FileUtil::ReadAllText(file_)) {
    if (Parse(*text, base)) {
      haveBase = true;
      Log::Info("settings: the settings file reads again; its values are back");
    } else {
      base.clear();
      std::string qerror;
      auto moved = FileUtil::QuarantineInto(file_, quarantine_, &qerror);
      if (!moved) {
        CrashReports::Report("settings: the settings file is damaged and cannot be set aside, not overwriting it", qerror);
        return false;
      }
      CrashReports::Report("settings: the settings file is damaged", "set aside as " + moved->string());
      haveBase = true;
    }
  } else {
    std::lock_guard lock(mutex_);
    // The first four failed reads only postpone the save; the fifth, or a last chance, goes on to
    // set the file aside. If that fails, the file stays and the next call tries again.
    if (++unreadableRetries_ < kRetries && !lastChance) return false;
  }
  if (!haveBase) {
    // Still unreadable after retries: keep it aside rather than write over it.
    std::string qerror;
    auto moved = FileUtil::QuarantineInto(file_, quarantine_, &qerror);
    if (!moved) return false;
    CrashReports::Report("settings: the settings file stays unreadable", "set aside as " + moved->string());
  }
  std::lock_guard lock(mutex_);
  // If the file holds a=1 and b=2, and meanwhile b was set to 5, the result is a=1 and b=5. After
  // DeleteAll the base is dropped first, so only changes made after it remain.
  if (clearedAll_) base.clear();
  for (auto& [key, change] : changes_) {
    if (change) {
      base[key] = *change;
    } else {
      base.erase(key);
    }
  }
  values_ = std::move(base);
  changes_.clear();
  clearedAll_ = false;
  // Set after the replay under the same lock: until then setters still record into changes_, so a
  // change from another thread during the file reading is not lost.
  status_ = LoadStatus::Loaded;
  dirty_ = true;
  return true;
}

SettingsStore::LoadStatus SettingsStore::Reload() { return Load(); }

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null when another type is stored, so a float 1.0 under the key yields the default
  // here, not 1.
  if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
  return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

void SettingsStore::Set(std::string_view key, Value v) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Bit-exact comparison, so NaN stored over NaN is not a change and -0 over 0 is.
    const bool same = it->second.index() == v.index() &&
                      (std::holds_alternative<float>(v)
                           ? std::memcmp(&std::get<float>(it->second), &std::get<float>(v), sizeof(float)) == 0
                           : it->second == v);
    // Storing an equal value leaves dirty_ alone, so code that sets the same value every frame
    // causes no writes. The type counts as well: int 1 over float 1.0 is a change.
    if (same) return;
    it->second = v;
  } else {
    values_.emplace(std::string(key), v);
  }
  // Recorded only while the file is unreadable; otherwise values_ already holds everything and
  // there is nothing to replay.
  if (status_ == LoadStatus::Unreadable) changes_[std::string(key)] = std::move(v);
  dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (status_ == LoadStatus::Unreadable) changes_[std::string(key)] = std::nullopt;
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // Written even when already empty: clearing must also clear a file that holds values.
  values_.clear();
  // Earlier changes are pointless once everything is cleared; clearedAll_ tells the replay to drop
  // the file's values as well.
  changes_.clear();
  clearedAll_ = true;
  dirty_ = true;
}

bool SettingsStore::dirty() const {
  std::lock_guard lock(mutex_);
  // False means the changes have been put into a snapshot, not that they are on disk;
  // WaitForWrites covers that gap.
  return dirty_;
}

bool SettingsStore::TakeSnapshot(Snapshot& out, bool lastChance) {
  // Called before locking because it locks mutex_ itself, and the mutex is not recursive.
  if (!ResolveUnreadable(lastChance)) {
    std::lock_guard lock(mutex_);
    if (!lastSaveFailed_)
      CrashReports::Report("settings: cannot save the settings file",
                           file_.string() + " exists but cannot be read; keeping it until it reads");
    lastSaveFailed_ = true;
    return false;
  }
  std::lock_guard lock(mutex_);
  // Text, number and cleared flag are produced under one lock, so a change made right afterwards
  // marks the store dirty again and goes into the next snapshot.
  out.text = Serialize(values_);
  out.seq = ++snapshotSeq_;
  dirty_ = false;
  return true;
}

bool SettingsStore::Write(const Snapshot& snap, bool onWriter) {
  std::lock_guard saving(saveMutex_);
  // If snapshot 5 waits in the writer while Save() writes 6, writtenSeq_ is 6 when 5 gets its
  // turn, and 5 is dropped instead of replacing newer values.
  if (snap.seq <= writtenSeq_) return true;  // a newer snapshot is on disk already
  FileResult r = FileUtil::WriteAtomic(file_, snap.text);
  std::lock_guard lock(mutex_);
  if (!r) {
    // When a newer snapshot exists it already holds these changes, so its own write decides
    // whether a retry is needed.
    if (snapshotSeq_ == snap.seq) dirty_ = true;  // try again next frame (unless newer ones follow)
    // Only the first failure in a row is reported; a write retried each frame would otherwise
    // flood the reports. A success resets this.
    if (!lastSaveFailed_) {
      // Reports reach listeners of game code: from the main thread only.
      if (onWriter) {
        writerError_ = r.error;
      } else {
        CrashReports::Report("settings: cannot save the settings file", r.error);
      }
    }
    lastSaveFailed_ = true;
    return false;
  }
  if (lastSaveFailed_) Log::Info("settings: saved again after an earlier failure");
  lastSaveFailed_ = false;
  writtenSeq_ = snap.seq;
  ++saves_;
  return true;
}

// Writes even when nothing is pending, so callers that want to spare the disk ask dirty() first.
bool SettingsStore::Save() {
  Snapshot snap;
  if (!TakeSnapshot(snap, false)) return false;
  return Write(snap);
}

void SettingsStore::SaveInBackground() {
  Snapshot snap;
  if (!TakeSnapshot(snap, false)) return;
  std::lock_guard lock(writerMutex_);
  if (stopWriter_) return;
  queued_ = std::move(snap);  // replaces an older one still waiting
  // The thread starts with the first background save, so a store that never needs one has no
  // thread.
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  writerCv_.notify_one();
}

void SettingsStore::WaitForWrites() {
  std::unique_lock lock(writerMutex_);
  // Both conditions are needed: the writer empties queued_ before it writes, so an empty queue
  // alone does not mean the text is on disk.
  writerCv_.wait(lock, [this] { return !queued_ && !writing_; });
}

void SettingsStore::WriterLoop() {
  std::unique_lock lock(writerMutex_);
  for (;;) {
    writerCv_.wait(lock, [this] { return stopWriter_ || queued_; });
    // A stop request does not discard work: a queued snapshot is written first, and the loop ends
    // once the queue is empty.
    if (!queued_) return;  // stopping with nothing left
    Snapshot snap = std::move(*queued_);
    queued_.reset();
    // Set before the lock is released, so a waiter never finds the queue empty and the writer
    // seemingly idle while a write is about to start.
    writing_ = true;
    // The disk write runs unlocked, so the main thread can queue a newer snapshot without waiting
    // for the flushes.
    lock.unlock();
    Write(snap, true);
    lock.lock();
    writing_ = false;
    writerCv_.notify_all();
  }
}

void SettingsStore::StopWriter() {
  {
    std::lock_guard lock(writerMutex_);
    stopWriter_ = true;
  }
  writerCv_.notify_all();
  // Not joinable means no background save ever started the thread. After the join nothing else
  // runs Write on the writer's behalf, so the destructor can do the last save itself.
  if (writer_.joinable()) writer_.join();
}

std::uint64_t SettingsStore::saveCount() const {
  std::lock_guard lock(mutex_);
  return saves_;
}

std::vector<std::string> SettingsStore::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // The names come out in the map's sorted order, as copies that stay valid when the store
  // changes.
  for (const auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace eng
