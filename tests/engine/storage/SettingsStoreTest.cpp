/*
 * Drives the settings store in two ways: through the PlayerPrefs calls, which act on the current
 * world's store, and through separate SettingsStore objects opened on the same path. A test
 * usually changes values, lets a save happen, then opens a fresh store on the file to see what
 * reached disk rather than what sits in memory. Bad input is made by hand, as damaged text, a
 * folder in the file's place or a shortage of descriptors, and is judged by load status,
 * quarantine folder and log lines. End-of-frame saves run on a writer thread, so a test waits for
 * them before it looks at the file.
 */
#include <gtest/gtest.h>

#include <map>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileUtil.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SettingsStore.h"
#include "support/HeadlessWorld.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Fixture that adds a log watcher and file helpers to the headless world. The tests touch
// PlayerPrefs only in their bodies, so a test can still put a file or folder in place before the
// store first loads.
class SettingsStoreTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // Only messages containing "settings" are kept, so the exact counts in the tests are not upset
    // by other log lines. The text is copied into a string because a string_view owns nothing.
    watcher_ = Log::AddWatcher([this](LogLevel level, std::string_view msg) {
      if (msg.find("settings") != std::string_view::npos) logged.push_back({level, std::string(msg)});
    });
  }
  void TearDown() override {
    // The watcher's lambda holds this fixture's pointer, so it has to go before the fixture does.
    // Removing it first also keeps the base teardown from logging into it.
    Log::RemoveWatcher(watcher_);
    HeadlessWorld::TearDown();
  }
  fs::path file() const { return profile() / "settings.json"; }
  // Frames, then the writer thread's saves on disk.
  void StepSaved(int frames = 1) {
    Step(frames);
    // Without this wait a check could read the file before the writer thread has finished, and
    // would pass or fail by timing.
    PlayerPrefs::Store().WaitForWrites();
  }
  void WriteFile(const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the bytes are on their way out
    // before a store opens the file. Binary mode keeps them exactly as given.
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string ReadFile() const { return FileUtil::ReadAllText(file()).value_or("<none>"); }
  std::vector<fs::path> Quarantined() const {
    std::vector<fs::path> out;
    std::error_code ec;
    // With an error code, a missing quarantine folder yields the end iterator instead of an
    // exception, so "nothing quarantined yet" comes back as an empty list.
    for (fs::directory_iterator it(profile() / "quarantine", ec), end; !ec && it != end; it.increment(ec))
      out.push_back(it->path());
    return out;
  }
  int CountLogged(LogLevel level) const {
    int n = 0;
    for (const auto& [l, m] : logged) n += l == level;
    return n;
  }

  std::vector<std::pair<LogLevel, std::string>> logged;
  int watcher_ = 0;
};

}  // namespace

TEST_F(SettingsStoreTest, TypedValuesDefaultsAndTypeMismatch) {
  PlayerPrefs::SetInt("IsPlayMusic", 1);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("device_id", "abc");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // A key of another type reads as its default.
  for (const Case& c : std::vector<Case>{{"IsPlayMusic", 1, -1.f, "dflt"},
                                         {"volume", -7, 0.25f, "dflt"},
                                         {"device_id", -7, -1.f, "abc"},
                                         {"absent", -7, -1.f, "dflt"}}) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), c.asInt) << c.key;
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.f), c.asFloat) << c.key;
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.asString) << c.key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);

  // Setting another type replaces the key's type.
  PlayerPrefs::SetString("IsPlayMusic", "yes");
  // The key now holds a string, so an int read falls back to the caller's 5 although HasKey still
  // answers true. Presence and type are separate questions.
  EXPECT_EQ(PlayerPrefs::GetInt("IsPlayMusic", 5), 5);
  EXPECT_TRUE(PlayerPrefs::HasKey("IsPlayMusic"));

  PlayerPrefs::DeleteKey("IsPlayMusic");
  EXPECT_FALSE(PlayerPrefs::HasKey("IsPlayMusic"));
  // Deleting a key that was never set must do nothing and leave the other keys alone.
  PlayerPrefs::DeleteKey("never-there");
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  EXPECT_FALSE(PlayerPrefs::HasKey("device_id"));
}

TEST_F(SettingsStoreTest, ChangesReachDiskOnceAtTheEndOfTheFrame) {
  auto& store = PlayerPrefs::Store();
  EXPECT_EQ(store.filePath(), Application::settingsFilePath());
  // The settings file lives outside the persistent data folder, which is what lets it outlast a
  // wipe of that folder.
  EXPECT_NE(store.filePath().parent_path(), Application::persistentDataPath());
  // Five changes within one frame, ending at 4, must lead to a single save.
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("LoginTimes", i);
  EXPECT_FALSE(fs::exists(file())) << "nothing is written inside the frame";
  StepSaved();
  EXPECT_EQ(store.saveCount(), 1u);
  EXPECT_NE(ReadFile().find("\"LoginTimes\""), std::string::npos);
  StepSaved(3);
  EXPECT_EQ(store.saveCount(), 1u) << "a frame without changes writes nothing";
  PlayerPrefs::SetInt("LoginTimes", 4);  // same value: no change
  StepSaved();
  EXPECT_EQ(store.saveCount(), 1u);
  PlayerPrefs::SetInt("LoginTimes", 5);
  StepSaved();
  EXPECT_EQ(store.saveCount(), 2u);
  // The temporary file used for writing must not be left behind once the save is done.
  EXPECT_FALSE(fs::exists(FileUtil::TempPathFor(file())));
}

// None of the three saves here goes through Step or WaitForWrites: the count has to rise as soon
// as the pause, the quit event or the explicit call returns.
TEST_F(SettingsStoreTest, PauseQuitAndExplicitSaveWriteAtOnce) {
  auto& store = PlayerPrefs::Store();
  PlayerPrefs::SetInt("a", 1);
  Application::SetPause(true);
  EXPECT_EQ(store.saveCount(), 1u);
  Application::SetPause(false);
  EXPECT_EQ(store.saveCount(), 1u);  // resuming has nothing to write

  PlayerPrefs::SetInt("a", 2);
  world_->app().quitting.Invoke();
  EXPECT_EQ(store.saveCount(), 2u);

  PlayerPrefs::SetInt("a", 3);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(store.saveCount(), 3u);
  SettingsStore other(file());
  // A second store on the same path proves the value is in the file, not just in the first store's
  // memory.
  EXPECT_EQ(other.GetInt("a"), 3);
}

TEST_F(SettingsStoreTest, QuitThroughTheFrameLoopSaves) {
  PlayerPrefs::SetString("current_stage", "12");
  Application::Quit();
  // There is no explicit save and no wait for the writer, so the value must be on disk by the time
  // Run returns.
  world_->Run(10);
  SettingsStore other(file());
  EXPECT_EQ(other.GetString("current_stage"), "12");
}

TEST_F(SettingsStoreTest, ValuesRoundTripExactly) {
  const float inf = std::numeric_limits<float>::infinity();
  {
    SettingsStore s(file());
    s.SetInt("min", std::numeric_limits<std::int32_t>::min());
    s.SetInt("max", std::numeric_limits<std::int32_t>::max());
    s.SetFloat("third", 1.f / 3.f);
    // The smallest positive float is lost if it is printed with too few digits or flushed to zero
    // on the way.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("negzero", -0.f);
    s.SetFloat("inf", inf);
    s.SetFloat("ninf", -inf);
    s.SetFloat("nan", std::nanf(""));
    // Holds two-byte and four-byte UTF-8 sequences, and also quotes, a newline and a tab, which
    // JSON must escape.
    s.SetString("unicode", "caf\xC3\xA9 \xF0\x9F\x8E\xAE \"quoted\"\n\ttab");
    s.SetString("", "empty key");
    s.SetString("ShownUnlockHeroWithAds_7", "");
    ASSERT_TRUE(s.Save());
  }
  SettingsStore s(file());
  EXPECT_EQ(s.loadStatus(), SettingsStore::LoadStatus::Loaded);
  EXPECT_EQ(s.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s.GetFloat("third"), 1.f / 3.f);
  EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // Negative zero compares equal to zero, so only the sign bit shows that it survived. The default
  // of 1 has a clear sign bit, so a missing key fails here too.
  EXPECT_TRUE(std::signbit(s.GetFloat("negzero", 1.f)));
  EXPECT_EQ(s.GetFloat("inf"), inf);
  EXPECT_EQ(s.GetFloat("ninf"), -inf);
  // NaN is unequal even to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
  EXPECT_EQ(s.GetString("unicode"), "caf\xC3\xA9 \xF0\x9F\x8E\xAE \"quoted\"\n\ttab");
  EXPECT_EQ(s.GetString(""), "empty key");
  // An empty string value looks the same as a string default, so its survival is checked by the
  // key's presence.
  EXPECT_TRUE(s.HasKey("ShownUnlockHeroWithAds_7"));
  EXPECT_EQ(s.Keys().size(), 11u);
}

TEST_F(SettingsStoreTest, MissingFileLoadsEmptyAndSaysSoOnce) {
  auto& store = PlayerPrefs::Store();
  EXPECT_EQ(store.loadStatus(), SettingsStore::LoadStatus::Missing);
  EXPECT_TRUE(store.Keys().empty());
  // The one line is the load's report of the missing file. Reading an absent key and running
  // frames afterwards must add none.
  EXPECT_EQ(logged.size(), 1u);
  PlayerPrefs::GetInt("x");
  StepSaved(2);
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SettingsStoreTest, DamagedFilesLoadEmptyAreSetAsideAndNeverCrash) {
  // Some entries are not JSON at all, others are valid JSON of the wrong shape, such as an array
  // at the top, an unknown or absent format number, or "values" as a list. The explicit length on
  // the binary entry is needed because a plain C string would end at its first zero byte.
  const std::vector<std::string> damaged = {
      "",
      "{",
      "{\"format\": 1, \"values\": {\"a\": {\"type\": \"int\", \"value\": 1}",  // cut off mid-write
      "[1, 2, 3]",
      "null",
      "{\"format\": 99, \"values\": {}}",
      "{\"values\": {}}",
      "{\"format\": 1, \"values\": []}",
      std::string("\0\0\0\xff\xfe garbage", 14),
      std::string(100000, 'x'),
  };
  for (const auto& text : damaged) {
    logged.clear();
    WriteFile(text);
    // The quarantine folder is not emptied between rounds, so each round compares against its own
    // starting count.
    const auto before = Quarantined().size();
    SettingsStore s(file());
    // Cutting the text to 40 characters keeps the 100000-byte case from flooding a failure
    // message.
    EXPECT_EQ(s.loadStatus(), SettingsStore::LoadStatus::Corrupt) << text.substr(0, 40);
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_EQ(logged.size(), 1u) << text.substr(0, 40);
    // The damaged bytes are kept, not overwritten.
    const auto after = Quarantined();
    ASSERT_EQ(after.size(), before + 1);
    bool kept = false;
    // Directory order is unspecified, so every quarantined file is compared with the damaged text
    // instead of assuming the newest comes last.
    for (const auto& q : after) kept |= FileUtil::ReadAllText(q) == text;
    EXPECT_TRUE(kept);
    // Set aside means moved, not copied: the path must be free for the next save.
    EXPECT_FALSE(fs::exists(file()));
    // And the store works on.
    s.SetInt("k", 1);
    EXPECT_TRUE(s.Save());
    SettingsStore again(file());
    EXPECT_EQ(again.GetInt("k"), 1);
    fs::remove(file());
  }
  EXPECT_FALSE(CrashReports::All().empty());
}

TEST_F(SettingsStoreTest, BadEntriesAreSkippedAndTheRestKept) {
  WriteFile(R"({"format": 1, "values": {
      "good": {"type": "int", "value": 7},
      "big": {"type": "int", "value": 4294967296},
      "wrongtype": {"type": "int", "value": "seven"},
      "unknown": {"type": "bool", "value": true},
      "notanobject": 3,
      "f": {"type": "float", "value": 2.5},
      "hugefloat": {"type": "float", "value": 1e300},
      "s": {"type": "string", "value": "ok"}}})");
  // Of the eight entries five are dropped: 4294967296 does not fit a 32-bit int, 1e300 is beyond a
  // float's range, and the others have a value of the wrong type, an unknown type or no object at
  // all. The five share one warning.
  SettingsStore s(file());
  EXPECT_EQ(s.loadStatus(), SettingsStore::LoadStatus::Loaded);
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"f", "good", "s"}));
  EXPECT_EQ(CountLogged(LogLevel::Warning), 1);
  // A file with some bad entries still counts as loaded, so it stays where it is.
  EXPECT_TRUE(Quarantined().empty());
}

TEST_F(SettingsStoreTest, AFailedSaveIsLoggedOnceAndRetriedNextFrame) {
  fs::create_directories(file() / "in-the-way");  // a folder where the file should be
  auto& store = PlayerPrefs::Store();
  EXPECT_EQ(store.loadStatus(), SettingsStore::LoadStatus::Unreadable);
  // Drops the message from the failed load, so that only save errors are counted below.
  logged.clear();
  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  StepSaved(3);
  // The explicit save and the frames after it meet the same obstacle, yet only the first failure
  // is logged.
  EXPECT_EQ(CountLogged(LogLevel::Error), 1);
  // The dirty flag must survive a failed save, as it is what shows there is still something to
  // write.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "nothing is lost in memory";
  fs::remove_all(file());
  // No value changes here: with the folder gone, the still pending change must reach the file by
  // itself.
  StepSaved();
  EXPECT_FALSE(store.dirty());
  SettingsStore other(file());
  EXPECT_EQ(other.GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, DeleteAllClearsTheFileAndAWipeOfTheDataFolderLeavesSettings) {
  PlayerPrefs::SetInt("InitDataLocalKey", 1);
  StepSaved();
  ASSERT_TRUE(DataFolder::WriteAtomic("playerData.dat", "save"));
  EXPECT_TRUE(DataFolder::Wipe().ok());
  EXPECT_FALSE(DataFolder::Exists("playerData.dat"));
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(SettingsStore(file()).GetInt("InitDataLocalKey"), 1);

  PlayerPrefs::DeleteAll();
  StepSaved();
  EXPECT_FALSE(SettingsStore(file()).HasKey("InitDataLocalKey"));
}

TEST_F(SettingsStoreTest, EachWorldHasItsOwnStoreOnItsOwnProfile) {
  PlayerPrefs::SetInt("a", 1);
  StepSaved();
  {
    // Declared before the world, so it is destroyed after it, and the folder still exists while
    // that world and its store shut down.
    testing_support::TempDir otherProfile;
    WorldConfig config;
    config.profile = otherProfile.path();
    config.fixedStep = 1.f / 60.f;
    World other(config);
    // Creating the second world makes it the one PlayerPrefs acts on, so the first world's key is
    // not visible.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("b", 2);
    other.Step();
    PlayerPrefs::Store().WaitForWrites();
    EXPECT_TRUE(fs::exists(otherProfile.path() / "settings.json"));
  }
  // With the inner world gone, PlayerPrefs acts on the fixture's world again, whose store never
  // saw "b".
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

namespace {

// Makes every new file descriptor fail with EMFILE while it lives (a passing shortage: the
// game had too many files open at start).
class NoFreeDescriptors {
 public:
  NoFreeDescriptors() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    // dup returns the lowest free number, and the soft limit is one above the highest number
    // allowed. If it returns 5, then 0 to 4 are taken, and a limit of 5 leaves nothing to hand
    // out. Descriptors already open keep working.
    const int lowest = ::dup(0);  // the lowest free descriptor
    ::close(lowest);
    rlimit tight = saved_;
    tight.rlim_cur = static_cast<rlim_t>(lowest);
    ::setrlimit(RLIMIT_NOFILE, &tight);
  }
  ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

}  // namespace

TEST_F(SettingsStoreTest, AFileUnreadableAtStartIsKeptAndComesBackUnderNewChanges) {
  {
    // The seed store is never saved explicitly; its values must reach the file when it is
    // destroyed at the end of the block.
    SettingsStore seed(file());
    seed.SetInt("music", 1);
    seed.SetString("language", "fr");
    seed.SetInt("tutorial", 1);
  }
  // An optional lets the store be built during the shortage and still be in use after descriptors
  // are available again.
  std::optional<SettingsStore> store;
  {
    NoFreeDescriptors shortage;
    store.emplace(file());
  }
  ASSERT_EQ(store->loadStatus(), SettingsStore::LoadStatus::Unreadable);
  // The file holds 1, but it could not be read, so the caller's default is returned.
  EXPECT_EQ(store->GetInt("music", -1), -1);
  store->SetInt("music", 0);
  store->DeleteKey("tutorial");
  store->SetInt("tutorial", 2);
  store->DeleteKey("tutorial");
  // Descriptors are free again, so the save can read the old file and lay the pending changes over
  // it: music becomes 0, tutorial was last deleted and so stays away, and the untouched language
  // comes back.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->loadStatus(), SettingsStore::LoadStatus::Loaded);
  EXPECT_EQ(store->GetString("language"), "fr") << "the player's settings came back";
  store.reset();
  SettingsStore reread(file());
  EXPECT_EQ(reread.GetInt("music", -1), 0);
  EXPECT_EQ(reread.GetString("language"), "fr");
  EXPECT_FALSE(reread.HasKey("tutorial"));
  EXPECT_TRUE(Quarantined().empty());
}

TEST_F(SettingsStoreTest, AFileThatStaysUnreadableIsSetAsideNeverOverwritten) {
  {
    SettingsStore seed(file());
    seed.SetString("language", "fr");
  }
  const std::string original = ReadFile();
  {
    NoFreeDescriptors shortage;
    // Declared after the shortage and so destroyed before it ends: the store's last attempt to
    // save also runs without descriptors.
    SettingsStore store(file());
    ASSERT_EQ(store.loadStatus(), SettingsStore::LoadStatus::Unreadable);
    store.SetInt("music", 0);
    EXPECT_FALSE(store.Save()) << "no write over a file that may still read";
  }  // the store's end is the last chance: the file goes aside, the new one cannot be written
  auto aside = Quarantined();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileUtil::ReadAllText(aside.front()).value_or(""), original);
}

// The file's layout is what earlier versions wrote and read: "format" first, then the values
// by key in sorted order, each with its type before its value; large stores keep it too.
TEST_F(SettingsStoreTest, TheFileKeepsItsLayoutAtAnySize) {
  std::map<std::string, SettingsStore::Value, std::less<>> values;
  values.emplace("b", std::int32_t{2});
  values.emplace("a", 0.5f);
  values.emplace("c", std::string("x"));
  // The values went in as b, a, c and must come out as a, b, c, with tabs for indentation and a
  // final newline.
  EXPECT_EQ(SettingsStore::Serialize(values),
            "{\n"
            "\t\"format\": 1,\n"
            "\t\"values\": {\n"
            "\t\t\"a\": {\n\t\t\t\"type\": \"float\",\n\t\t\t\"value\": 0.5\n\t\t},\n"
            "\t\t\"b\": {\n\t\t\t\"type\": \"int\",\n\t\t\t\"value\": 2\n\t\t},\n"
            "\t\t\"c\": {\n\t\t\t\"type\": \"string\",\n\t\t\t\"value\": \"x\"\n\t\t}\n"
            "\t}\n"
            "}\n");
  // 7919 and the prime 1000003 share no factor, so the 100000 keys are distinct but arrive out of
  // order; 200 gives k583797. The largest product, about 792 million, still fits an int.
  for (int i = 0; i < 100000; ++i) values.emplace("k" + std::to_string(i * 7919 % 1000003), std::int32_t{i});
  const std::string text = SettingsStore::Serialize(values);
  std::map<std::string, SettingsStore::Value, std::less<>> back;
  ASSERT_TRUE(SettingsStore::Parse(text, back));
  EXPECT_EQ(back, values);
  std::size_t last = 0;
  for (const auto& [key, v] : values) {
    // Searching on from the last hit proves the order and avoids rescanning the text for each key.
    // The line break, tabs and quotes around the key stop k1 from matching inside k12.
    const std::size_t at = text.find("\n\t\t\"" + key + "\": {", last);
    ASSERT_NE(at, std::string::npos) << key;
    ASSERT_GE(at, last) << key;
    last = at;
  }
}
