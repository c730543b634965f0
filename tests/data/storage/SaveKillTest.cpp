#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Log.h"
#include "support/HeadlessWorld.h"
#include "support/TestPaths.h"

// A child saving in a loop is killed at random moments; every time, what is on disk must load
// as the last complete save or one before it, never as nothing or a mixed record.
TEST(SaveKillTest, KilledWhileSavingNeverLeavesANewAccountOrACorruptRecord) {
  testing_support::TempDir profile;
  eng::WorldConfig config;
  config.profile = profile.path();
  eng::World world(config);
  eng::CrashReports::Clear();
  const std::string helper = testing_support::HelperBinDir() + "/save_writer_helper_main";
  ASSERT_EQ(::access(helper.c_str(), X_OK), 0) << helper;
  auto paths = LocalDatabaseManager::CurrentPaths();
  SaveFileSystem files;

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 6000);
  long last = 0;
  int kills = 0;
  auto listing = [&] {
    std::string seen;
    for (const auto& folder : {paths.folder, paths.quarantine}) {
      std::error_code ec;
      for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        seen += " " + it->path().filename().string() + "(" + std::to_string(it->file_size()) + ")";
    }
    for (const auto& r : eng::CrashReports::All()) seen += " [" + r.message + ": " + r.detail + "]";
    return seen;
  };
  std::string before;
  // A slow start (sanitizers, a loaded machine) must not keep every kill ahead of the first
  // save: the base delay doubles until one save has landed.
  long baseUs = 1500;
  for (int round = 0; round < 300; ++round) {
    before = listing();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string next = std::to_string(last + 1);
      ::execl(helper.c_str(), helper.c_str(), profile.path().c_str(), next.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(baseUs + delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    ++kills;

    auto loaded = LocalDatabaseManager::ReadSave(files, paths);
    if (!loaded) {
      // Killed before its first save ever finished.
      ASSERT_EQ(last, 0) << "round " << round << ": the save loads as a new account; before:" << before
                         << "; after:" << listing();
      // Killed while writing the very first temporary file: that half file is all there is, and
      // reading it reports it. Nothing else may be reported.
      for (const auto& r : eng::CrashReports::All())
        ASSERT_EQ(r.message, "Save file could not be read: temporary") << r.detail;
      eng::CrashReports::Clear();
      baseUs = std::min<long>(baseUs * 2, 400000);
      continue;
    }
    ASSERT_EQ(loaded->DeviceId, "kill-test");
    const long n = loaded->LevelDisplay;
    ASSERT_EQ(loaded->LastPurchaseUnixTime, n * 7) << "round " << round;
    ASSERT_EQ(loaded->NickName, "n" + std::to_string(n)) << "round " << round;
    ASSERT_EQ(static_cast<long>(loaded->TransactionDataList->size()), (n % 5 + 1) * 10 + 1) << "round " << round;
    ASSERT_GE(n, last) << "round " << round << ": an older record came back";
    last = n;
  }
  EXPECT_EQ(kills, 300);
  EXPECT_GT(last, 0);
  EXPECT_TRUE(eng::CrashReports::All().empty()) << eng::CrashReports::All().front().detail;
}
