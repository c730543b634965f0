/*
 * Runs the local save through its life: written by way of a temporary file, kept with one backup,
 * loaded with fallback from main to temporary to backup file, and wiped. Most tests go through
 * LocalDatabaseManager's static calls, where a save is a task that finishes while the world is
 * stepped. The step-by-step fault test calls WriteSaveBytes and ReadSave directly with a file
 * system of its own. The installed file system and the crash reports are shared static state, so
 * the fixture resets them, and a test that installs a faulty file system must put the plain one
 * back before it expects a save to work.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <iterator>
#include <thread>

#include "data/storage/GameConfig.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Log.h"
#include "support/HeadlessWorld.h"
#include "support/SamplePlayerData.h"
#include "tests/data/storage/SaveFaults.h"

namespace fs = std::filesystem;
using testing_support::FaultyFileSystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing file reads as empty bytes rather than an error, so comparing it with a real record
// fails the test.
Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteFile(const fs::path& p, const Bytes& b) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Counts direct entries only, so a folder with content counts as one. A missing folder counts as
// 0, but a path that exists must be a folder or the iterator throws.
std::size_t CountFiles(const fs::path& folder) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) return 0;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Records differ only in their level, so the level tells which save was loaded. The byte
// comparisons also need the sample to come out the same for the same arguments.
std::shared_ptr<PlayerData> Record(int level) {
  auto p = testing_support::MakeSamplePlayerData(1, 16);
  p->LevelDisplay = level;
  return p;
}

class LocalDatabaseManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // Several tests compare the exact number of reports, so each must start from none.
    eng::CrashReports::Clear();
    LocalDatabaseManager::SetFileSystem(nullptr);
  }
  void TearDown() override {
    LocalDatabaseManager::SetFileSystem(nullptr);
    HeadlessWorld::TearDown();
  }
  // Steps the world until the task ends, for at most ten seconds. A task that never finishes then
  // fails the expectation and yields a default result instead of hanging the run.
  SaveResult Await(eng::Task<SaveResult> task) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (task.IsPending() && std::chrono::steady_clock::now() < until) {
      Step();
      // The pause gives the file work time between frames, and is skipped once the task is done.
      if (task.IsPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(task.IsSucceeded());
    return task.IsSucceeded() ? task.GetResult() : SaveResult{};
  }
  SaveResult SaveNow(int level) { return Await(LocalDatabaseManager::SavePlayerData(Record(level))); }
  // A null record becomes -1. A SaveReadError is not caught here and reaches the caller.
  int LoadedLevel() {
    auto p = LocalDatabaseManager::LoadPlayerData();
    return p ? p->LevelDisplay : -1;
  }
  LocalDatabaseManager::Paths paths() const { return LocalDatabaseManager::CurrentPaths(); }
  // A fresh data folder holding these save files (absent where not given), nothing reported.
  void LayOut(const std::optional<Bytes>& main, const std::optional<Bytes>& temp, const std::optional<Bytes>& backup) {
    // The quarantine lies outside the data folder, so it has to be removed separately.
    fs::remove_all(paths().folder);
    fs::remove_all(paths().quarantine);
    eng::CrashReports::Clear();
    // No value means no file at all, while empty Bytes make a zero-length file; the load treats
    // the two differently.
    if (main) WriteFile(paths().main, *main);
    if (temp) WriteFile(paths().temp, *temp);
    if (backup) WriteFile(paths().backup, *backup);
  }
};

}  // namespace

TEST_F(LocalDatabaseManagerTest, FirstSaveMakesTheMainFileSecondKeepsABackup) {
  // These names are pinned because files already on a device are found only by them.
  EXPECT_EQ(LocalDatabaseManager::savePath(), eng::Application::persistentDataPath() / "playerData.dat");
  EXPECT_EQ(LocalDatabaseManager::tempSavePath().filename(), "playerData_FN.dat.tmp");
  EXPECT_EQ(LocalDatabaseManager::backupSavePath().filename(), "playerData_FN.dat.bak");

  EXPECT_EQ(LocalDatabaseManager::LoadPlayerData(), nullptr);  // fresh install
  ASSERT_TRUE(SaveNow(1).ok);
  EXPECT_TRUE(fs::exists(paths().main));
  // There was no earlier main file to keep, so the first save leaves no backup.
  EXPECT_FALSE(fs::exists(paths().backup));
  EXPECT_FALSE(fs::exists(paths().temp));
  EXPECT_EQ(ReadFile(paths().main), Serialize(Record(1)));

  ASSERT_TRUE(SaveNow(2).ok);
  EXPECT_EQ(ReadFile(paths().main), Serialize(Record(2)));
  // The backup is the previous main file byte for byte, not a second copy of the new record.
  EXPECT_EQ(ReadFile(paths().backup), Serialize(Record(1)));
  EXPECT_EQ(LoadedLevel(), 2);
  EXPECT_TRUE(eng::CrashReports::All().empty());
}

TEST_F(LocalDatabaseManagerTest, SavesRunOneAtATimeWithTheRecordAsItIsWhenTheSlotIsObtained) {
  auto record = Record(1);
  auto first = LocalDatabaseManager::SavePlayerData(record);
  auto second = LocalDatabaseManager::SavePlayerData(record);
  EXPECT_TRUE(second.IsPending());
  record->LevelDisplay = 2;  // before the second save gets the slot
  EXPECT_TRUE(Await(first).ok);
  EXPECT_TRUE(Await(second).ok);
  EXPECT_EQ(ReadFile(paths().main), Serialize(record));
  // The first save had the slot at once and took level 1 at its call. The second took the record
  // when its turn came, after the change, so main holds 2 and the backup 1.
  EXPECT_EQ(Deserialize<PlayerData>(ReadFile(paths().backup))->LevelDisplay, 1);
}

TEST_F(LocalDatabaseManagerTest, DamagedFilesFallBackAndAreQuarantinedNotDeleted) {
  const Bytes good1 = Serialize(Record(1)), good2 = Serialize(Record(2));
  Bytes truncated(good2.begin(), good2.begin() + static_cast<std::ptrdiff_t>(good2.size() / 2));
  Bytes flipped = good2;
  flipped[0] ^= 0x40;  // header 67 -> 3 with trailing bytes: not one whole record
  Bytes flippedCount = good2;
  flippedCount[good2.size() - 4] ^= 0x01;  // growth fund count 1 -> 0: bytes left after the record
  Bytes zeros(good2.size(), 0);
  // The files are tried as main, temporary, backup, and the load stops at the first whole record.
  // With main and temporary file both truncated, two files are quarantined and the backup gives
  // level 1. With a good main file the damaged backup is never looked at, so nothing is
  // quarantined.
  struct Case {
    const char* what;
    std::optional<Bytes> main, temp, backup;
    int wantLevel;  // -1: null
    std::size_t wantQuarantined;
  } cases[] = {
      {"truncated main", truncated, std::nullopt, good1, 1, 1},
      {"zero-length main", Bytes{}, std::nullopt, good1, 1, 1},
      {"bit-flipped header", flipped, std::nullopt, good1, 1, 1},
      {"bit-flipped count", flippedCount, std::nullopt, good1, 1, 1},
      {"zero-filled main", zeros, std::nullopt, good1, 1, 1},
      {"main holds a lone null record", Bytes{0xFF}, std::nullopt, good1, 1, 1},
      {"main missing, backup present", std::nullopt, std::nullopt, good1, 1, 0},
      {"main missing, complete temporary file", std::nullopt, good2, good1, 2, 0},
      {"main damaged, temporary file half written", truncated, truncated, good1, 1, 2},
      {"everything damaged", truncated, truncated, zeros, -1, 3},
      {"good main beside a damaged backup", good2, std::nullopt, truncated, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayOut(c.main, c.temp, c.backup);
    // The load itself moves the damaged files, so it must come before the counts.
    EXPECT_EQ(LoadedLevel(), c.wantLevel);
    EXPECT_EQ(CountFiles(paths().quarantine), c.wantQuarantined);
    // One report is made for each file set aside, and none for a file that is merely missing.
    EXPECT_EQ(eng::CrashReports::All().size(), c.wantQuarantined);
  }
}

TEST_F(LocalDatabaseManagerTest, ACompleteTemporaryFileThatLoadsBecomesTheMainFile) {
  // The next save truncates the temporary file; the copy that loaded must survive that.
  WriteFile(paths().temp, Serialize(Record(5)));
  EXPECT_EQ(LoadedLevel(), 5);
  // The load does more than read: it puts the temporary file in the main file's place.
  EXPECT_EQ(ReadFile(paths().main), Serialize(Record(5)));
  auto faulty = std::make_shared<FaultyFileSystem>();
  faulty->faultAt = 1;  // the next save dies half way through writing its temporary file
  LocalDatabaseManager::SetFileSystem(faulty);
  EXPECT_FALSE(SaveNow(6).ok);
  LocalDatabaseManager::SetFileSystem(nullptr);
  // Had the record stayed in the temporary file, the failed save would have destroyed its only
  // copy.
  EXPECT_EQ(LoadedLevel(), 5);
}

TEST_F(LocalDatabaseManagerTest, AFailedSaveReturnsFailureIsReportedAndKeepsTheOldFiles) {
  ASSERT_TRUE(SaveNow(1).ok);
  ASSERT_TRUE(SaveNow(2).ok);
  auto faulty = std::make_shared<FaultyFileSystem>();
  faulty->faultAt = 0;  // the temporary file cannot be opened
  LocalDatabaseManager::SetFileSystem(faulty);
  auto result = SaveNow(3);
  EXPECT_FALSE(result.ok);
  // The text comes from the faulty file system, which shows that the save failed for the intended
  // reason.
  EXPECT_NE(result.error.find("injected"), std::string::npos);
  // An assertion, because back() on an empty list is undefined.
  ASSERT_FALSE(eng::CrashReports::All().empty());
  EXPECT_EQ(eng::CrashReports::All().back().message, "Save failed");
  // Opening the temporary file comes before any change to the main file or the backup, so both
  // still hold the earlier saves.
  EXPECT_EQ(ReadFile(paths().main), Serialize(Record(2)));
  EXPECT_EQ(ReadFile(paths().backup), Serialize(Record(1)));
  // The lock was released: the next save goes through.
  LocalDatabaseManager::SetFileSystem(nullptr);
  EXPECT_TRUE(SaveNow(4).ok);
  EXPECT_EQ(LoadedLevel(), 4);
}

TEST_F(LocalDatabaseManagerTest, EveryStepOfASaveCanFailOrCrashAndTheNextLoadGivesOldOrNew) {
  // Fail makes a step return an error that the save can react to; Crash throws SimulatedCrash, so
  // the rest of the save does not run.
  for (auto mode : {FaultyFileSystem::Mode::Fail, FaultyFileSystem::Mode::Crash}) {
    for (bool withLinks : {true, false}) {
      // The loop has no bound of its own: it moves the fault one step further each round until a
      // save finishes without meeting it. If a save takes n steps, rounds 0 to n - 1 fault and
      // round n ends the loop.
      for (int step = 0;; ++step) {
        SCOPED_TRACE(testing::Message() << (mode == FaultyFileSystem::Mode::Fail ? "fail" : "crash") << " at step "
                                        << step << (withLinks ? "" : " without hard links"));
        fs::remove_all(paths().folder);
        fs::remove_all(paths().quarantine);
        auto p = paths();
        SaveFileSystem plain;
        // Every round starts from the same state, with level 2 in the main file and level 1 in the
        // backup.
        ASSERT_TRUE(LocalDatabaseManager::WriteSaveBytes(plain, p, Serialize(Record(1))).ok);
        ASSERT_TRUE(LocalDatabaseManager::WriteSaveBytes(plain, p, Serialize(Record(2))).ok);

        struct NoLinks : FaultyFileSystem {
          bool links = true;
          std::string Link(const fs::path& a, const fs::path& b) override {
            // The base call runs even when links are off, so a fault due at this step can still
            // happen. Only its answer is then replaced, which makes the save keep its backup in
            // another way.
            std::string e = FaultyFileSystem::Link(a, b);
            return links ? e : "no hard links here";
          }
        } faulty;
        faulty.links = withLinks;
        faulty.faultAt = step;
        faulty.mode = mode;
        SaveResult r;
        try {
          r = LocalDatabaseManager::WriteSaveBytes(faulty, p, Serialize(Record(3)));
        } catch (const testing_support::SimulatedCrash&) {
          r.ok = false;
        }
        // Reading with the plain file system stands for the next start, when the fault is gone.
        auto loaded = LocalDatabaseManager::ReadSave(plain, p);
        ASSERT_TRUE(loaded) << "the save loads as a new account";
        // Both levels are right after a failure, because the fault may strike before or after the
        // new file takes its place. Level 1 would mean that a whole save was lost.
        EXPECT_TRUE(loaded->LevelDisplay == 2 || loaded->LevelDisplay == 3) << loaded->LevelDisplay;
        if (r.ok) {
          // A save that reports success must be the one that loads.
          EXPECT_EQ(loaded->LevelDisplay, 3);
        }
        if (!faulty.faulted) {
          EXPECT_TRUE(r.ok);
          break;  // every step has had its turn
        }
        // The save after a failure succeeds and is what loads.
        ASSERT_TRUE(LocalDatabaseManager::WriteSaveBytes(plain, p, Serialize(Record(4))).ok);
        EXPECT_EQ(LocalDatabaseManager::ReadSave(plain, p)->LevelDisplay, 4);
        // Ends the test if the fault is still being met at step 50, so the loop cannot run
        // forever.
        ASSERT_LT(step, 50);
      }
    }
  }
}

TEST_F(LocalDatabaseManagerTest, ResetEmptiesTheDataFolderButNotTheQuarantine) {
  ASSERT_TRUE(SaveNow(1).ok);
  // A file inside a subfolder shows that the wipe goes below the top level.
  WriteFile(paths().folder / "downloads" / "a.bin", Bytes{1, 2});
  WriteFile(paths().quarantine / "playerData.dat.1", Bytes{3});
  LocalDatabaseManager::ResetAllData();
  EXPECT_TRUE(fs::exists(paths().folder));
  EXPECT_EQ(CountFiles(paths().folder), 0u);
  EXPECT_EQ(CountFiles(paths().quarantine), 1u);
}

TEST_F(LocalDatabaseManagerTest, NewAccountHasIdTimesAndNickname) {
  auto p = LocalDatabaseManager::CreateNewAcc();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->DeviceId, GameConfig::DeviceId());
  EXPECT_FALSE(p->DeviceId->empty());
  EXPECT_EQ(p->CreateTimeString, "2026-01-05 10:00:00");  // the test clock
  EXPECT_EQ(p->LastLoginTimeString, p->CreateTimeString);
  // Three characters of prefix and five lowercase hex digits make eight.
  ASSERT_EQ(p->NickName->size(), 8u);
  EXPECT_EQ(p->NickName->substr(0, 3), "QV_");
  for (char c : p->NickName->substr(3)) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c));
  ASSERT_TRUE(p->Currency);
  EXPECT_EQ(p->Currency->Cash, 0);
  EXPECT_TRUE(p->LevelSaveData);
  EXPECT_EQ(p->NewHeroBoostId, -1);
  EXPECT_NE(LocalDatabaseManager::CreateNewAcc()->NickName, std::nullopt);
}

TEST_F(LocalDatabaseManagerTest, IllFormedTextsAreSavedAsSerializeWritesThemFromTheRecordAtTheCall) {
  auto record = Record(4);
  // Neither byte can occur in UTF-8, and the lone 0x80 in the receipt below is a continuation byte
  // with nothing before it.
  record->NickName = "QV_\xFF\xFE";
  // The list holds shared pointers, so a copy is changed and put back, leaving the sample's own
  // transaction as it was.
  auto purchase = std::make_shared<TransactionData>(*record->TransactionDataList->at(0));
  purchase->Receipt = "abc\x80";
  record->TransactionDataList->at(0) = purchase;
  // Taken before the name changes, as the save must hold the record as it was at the call.
  const auto want = Serialize(record);
  auto save = LocalDatabaseManager::SavePlayerData(record);
  record->NickName = "later";  // after the call: not in this save
  ASSERT_TRUE(Await(std::move(save)).ok);
  EXPECT_EQ(ReadFile(paths().main), want);
  // Each bad byte becomes one U+FFFD, whose UTF-8 form is EF BF BD, so two bad bytes give two of
  // them.
  EXPECT_EQ(LocalDatabaseManager::LoadPlayerData()->NickName, "QV_\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A file that exists but cannot be read may hold the newest progress: it is reported, kept
// where it is, and no older copy is loaded in its place (the start-up shows its retry).
TEST_F(LocalDatabaseManagerTest, AnUnreadableFileIsKeptAndNoOlderCopyStandsInForIt) {
  const Bytes good1 = Serialize(Record(1)), good2 = Serialize(Record(2));
  Bytes truncated(good2.begin(), good2.begin() + static_cast<std::ptrdiff_t>(good2.size() / 2));
  // In the last row the damaged main file is quarantined first, and then the unreadable backup
  // stops the load; hence a count of 1 along with the exception.
  struct Case {
    const char* what;
    std::optional<Bytes> main, temp, backup;
    bool mainUnreadable, tempUnreadable, backupUnreadable;
    std::size_t wantQuarantined;  // damaged files met before the unreadable one
  } cases[] = {
      {"unreadable main beside a good backup", good2, std::nullopt, good1, true, false, false, 0},
      {"unreadable main and backup", good2, std::nullopt, good1, true, false, true, 0},
      {"main missing, unreadable temporary file", std::nullopt, good2, good1, false, true, false, 0},
      {"damaged main, unreadable backup", truncated, std::nullopt, good1, false, false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayOut(c.main, c.temp, c.backup);
    auto faulty = std::make_shared<FaultyFileSystem>();
    if (c.mainUnreadable) faulty->unreadable.insert(paths().main);
    if (c.tempUnreadable) faulty->unreadable.insert(paths().temp);
    if (c.backupUnreadable) faulty->unreadable.insert(paths().backup);
    LocalDatabaseManager::SetFileSystem(faulty);
    // An exception rather than null, because null is also what a fresh install gives, and a new
    // account could then be written over progress that still exists.
    EXPECT_THROW(LocalDatabaseManager::LoadPlayerData(), SaveReadError);
    LocalDatabaseManager::SetFileSystem(nullptr);
    // The move into quarantine is not among the steps the faulty file system counts, so the step
    // count stays 0 even in the row that quarantines a file.
    EXPECT_EQ(CountFiles(paths().quarantine), c.wantQuarantined);
    // The unreadable files are untouched, and nothing was written or renamed.
    EXPECT_EQ(faulty->steps, 0);
    if (c.mainUnreadable) {
      EXPECT_EQ(ReadFile(paths().main), *c.main);
    }
    if (c.tempUnreadable) {
      EXPECT_EQ(ReadFile(paths().temp), *c.temp);
    }
    if (c.backupUnreadable) {
      EXPECT_EQ(ReadFile(paths().backup), *c.backup);
    }
    ASSERT_FALSE(eng::CrashReports::All().empty());
    // The last report is the one checked, since a damaged file met earlier has already made its
    // own.
    EXPECT_NE(eng::CrashReports::All().back().message.find("cannot be read now"), std::string::npos);
    // Once it reads again, it is what loads.
    if (c.mainUnreadable) {
      EXPECT_EQ(LoadedLevel(), 2);
    }
  }
}

// Whatever stands at a save file's name, the load neither blocks nor reads without bound: only
// a regular file of at most the largest save is read; anything else is set aside.
TEST_F(LocalDatabaseManagerTest, APathThatIsNotARegularSaveFileIsSetAsideWithoutBlockingOrReadingIt) {
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a plain
  // open and read would hang on the first and never finish the second.
  const Bytes good1 = Serialize(Record(1));
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a symbolic link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a file larger than any save",
       [](const fs::path& p) {
         WriteFile(p, Bytes{1});
         fs::resize_file(p, std::uintmax_t{200} << 20);  // sparse: nothing is written
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(paths().folder);
    fs::remove_all(paths().quarantine);
    eng::CrashReports::Clear();
    // The folder must exist first: mkfifo and create_symlink do not create parent folders.
    fs::create_directories(paths().folder);
    c.make(paths().main);
    WriteFile(paths().backup, good1);
    EXPECT_EQ(LoadedLevel(), 1);
    std::error_code ec;
    // symlink_status looks at the name itself. A plain exists() would follow the link and answer
    // for /dev/zero.
    EXPECT_FALSE(fs::exists(fs::symlink_status(paths().main, ec)));
    // The folder case also counts as one entry, as it is moved whole.
    EXPECT_EQ(CountFiles(paths().quarantine), 1u);
    ASSERT_EQ(eng::CrashReports::All().size(), 1u);
  }
}

TEST_F(LocalDatabaseManagerTest, TheFileReadIsBoundedByTheLargestSave) {
  SaveFileSystem files;
  std::string error;
  auto failure = SaveFileSystem::ReadFailure::None;
  fs::create_directories(paths().folder);
  WriteFile(paths().main, Bytes(100, 7));
  // The limit is inclusive: 100 bytes pass a limit of 100 and are refused at 99.
  EXPECT_EQ(files.ReadAll(paths().main, 100, error, failure)->size(), 100u);
  EXPECT_EQ(failure, SaveFileSystem::ReadFailure::None);
  EXPECT_FALSE(files.ReadAll(paths().main, 99, error, failure));
  EXPECT_EQ(failure, SaveFileSystem::ReadFailure::Refused);
  EXPECT_NE(error.find("larger than 99 bytes"), std::string::npos) << error;
  fs::create_symlink("/dev/zero", paths().temp);
  EXPECT_FALSE(files.ReadAll(paths().temp, 1 << 20, error, failure));
  EXPECT_EQ(failure, SaveFileSystem::ReadFailure::Refused);
  // Missing is kept apart from Refused because the load moves on quietly from an absent file but
  // sets a refused one aside.
  EXPECT_FALSE(files.ReadAll(paths().backup, 100, error, failure));
  EXPECT_EQ(failure, SaveFileSystem::ReadFailure::Missing);
  // A record too large to be read back is never written.
  auto r = LocalDatabaseManager::WriteSaveBytes(files, paths(), Bytes(LocalDatabaseManager::kMaxSaveBytes + 1, 0));
  EXPECT_FALSE(r.ok);
  // The refused record left the main file as it was, still 100 bytes of 7.
  EXPECT_EQ(ReadFile(paths().main), Bytes(100, 7));
}

// A damaged file that cannot go to the quarantine stays beside the save; it never becomes the
// backup (the good copy) and is never deleted, even by the new account's wipe.
TEST_F(LocalDatabaseManagerTest, ADamagedFileThatCannotBeQuarantinedNeverReplacesTheBackupAndIsNeverDeleted) {
  const Bytes good1 = Serialize(Record(1)), good2 = Serialize(Record(2));
  const Bytes damaged(good2.begin(), good2.begin() + static_cast<std::ptrdiff_t>(good2.size() / 2));
  auto blockQuarantine = [&] {
    fs::remove_all(paths().quarantine);
    WriteFile(paths().quarantine, Bytes{0});  // a file where the folder should be
  };
  auto setAside = [&](const fs::path& p) {
    fs::path aside = p;
    // The += adds to the file name itself, giving "playerData.dat.damaged"; a /= would name a file
    // inside it.
    aside += ".damaged";
    return aside;
  };

  auto damagedMainBesideGoodBackup = [&] {
    fs::remove_all(paths().folder);
    blockQuarantine();
    WriteFile(paths().main, damaged);
    WriteFile(paths().backup, good1);
  };
  // The backup must still be the good record after the save. The usual rotation of main into
  // backup would have replaced it with the damaged bytes.
  auto savedBesideTheDamagedFile = [&](int level) {
    ASSERT_TRUE(SaveNow(level).ok);
    EXPECT_EQ(ReadFile(paths().backup), good1);
    EXPECT_EQ(ReadFile(setAside(paths().main)), damaged);
    EXPECT_EQ(LoadedLevel(), level);
  };

  // Aside in the data folder: the next save keeps the backup and the damaged bytes.
  damagedMainBesideGoodBackup();
  EXPECT_EQ(LoadedLevel(), 1);
  savedBesideTheDamagedFile(3);

  // Not even that rename works at load: it stays in place, and a save that cannot move it
  // writes nothing over it; once it can, the save goes on beside it.
  damagedMainBesideGoodBackup();
  auto faulty = std::make_shared<FaultyFileSystem>();
  faulty->faultAt = 0;  // the rename aside
  LocalDatabaseManager::SetFileSystem(faulty);
  // The load still falls back to the backup when the damaged file cannot be moved at all.
  EXPECT_EQ(LoadedLevel(), 1);
  EXPECT_EQ(ReadFile(paths().main), damaged);
  // The load has already used up step 0, so the counter goes back for the fault to strike again.
  faulty->steps = 0;  // the save's own rename aside fails too
  EXPECT_FALSE(SaveNow(4).ok);
  EXPECT_EQ(ReadFile(paths().main), damaged);
  EXPECT_EQ(ReadFile(paths().backup), good1);
  LocalDatabaseManager::SetFileSystem(nullptr);
  // With the plain file system the rename works, so the same checks hold as in the first part.
  savedBesideTheDamagedFile(5);

  // All three damaged and none quarantined: the new account's wipe keeps every one.
  fs::remove_all(paths().folder);
  blockQuarantine();
  WriteFile(paths().main, damaged);
  WriteFile(paths().temp, Bytes{1, 2, 3});
  WriteFile(paths().backup, Bytes(good1.size(), 0));
  WriteFile(paths().folder / "downloads" / "a.bin", Bytes{1, 2});
  // Nothing loads, and this load is also what moves the three files aside before the wipe.
  EXPECT_EQ(LoadedLevel(), -1);
  LocalDatabaseManager::ResetAllData();
  EXPECT_EQ(ReadFile(setAside(paths().main)), damaged);
  EXPECT_EQ(ReadFile(setAside(paths().temp)), (Bytes{1, 2, 3}));
  EXPECT_EQ(ReadFile(setAside(paths().backup)), Bytes(good1.size(), 0));
  // The wipe still removes everything else, so only the set-aside files are spared.
  EXPECT_FALSE(fs::exists(paths().folder / "downloads"));
  // Removes the file that stood in the quarantine folder's place.
  fs::remove(paths().quarantine);
}
