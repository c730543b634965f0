#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/storage/SettingsStore.h"
#include "support/HeadlessWorld.h"
#include "support/SamplePlayerData.h"
#include "support/TestPaths.h"

// A child adopts a chosen record over an old local one and is killed at random moments. The
// install may be marked as having taken its record only when that record is what the disk
// holds: otherwise the next start would not ask again, and the next save would post the old
// record over the backend's.
TEST(AccountChoiceKillTest, TheChoiceIsMarkedAdoptedOnlyOnceTheChosenRecordIsOnDisk) {
  testing_support::TempDir profile;
  eng::WorldConfig config;
  config.profile = profile.path();
  eng::World world(config);
  const std::string helper = testing_support::HelperBinDir() + "/account_choice_helper_main";
  ASSERT_EQ(::access(helper.c_str(), X_OK), 0) << helper;
  const auto paths = LocalDatabaseManager::CurrentPaths();
  const auto settingsFile = eng::Application::settingsFilePath();
  SaveFileSystem files;

  std::mt19937 rng(4242);
  // Kills spread over the child's start, its adoption and after; the span grows while no
  // round has reached the end of an adoption (a slow start on a loaded machine).
  double spanMs = 250;
  int adopted = 0, notAdopted = 0;
  for (int round = 0; round < 40; ++round) {
    std::filesystem::remove_all(paths.folder);
    std::filesystem::remove(settingsFile);
    auto old = testing_support::MakeSamplePlayerData(1, 16);
    old->LevelDisplay = 2;
    old->NickName = "old";
    ASSERT_TRUE(LocalDatabaseManager::WriteSaveBytes(files, paths, Serialize(old)).ok);

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl(helper.c_str(), helper.c_str(), profile.path().c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::uniform_real_distribution<double> delay(0, spanMs);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(delay(rng) * 1000)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << WEXITSTATUS(status);

    auto loaded = LocalDatabaseManager::ReadSave(files, paths);
    ASSERT_TRUE(loaded) << "round " << round << ": nothing loads";
    ASSERT_TRUE(loaded->LevelDisplay == 2 || loaded->LevelDisplay == 50) << loaded->LevelDisplay;
    eng::SettingsStore settings(settingsFile);
    if (settings.HasKey(DataManager::InitDataLocalKey)) {
      ++adopted;
      ASSERT_EQ(loaded->LevelDisplay, 50) << "round " << round << ": marked adopted while the old record is on disk";
      ASSERT_EQ(loaded->NickName, "chosen");
    } else {
      ++notAdopted;
      if (adopted == 0) spanMs = std::min(spanMs * 1.25, 4000.0);
    }
  }
  EXPECT_GT(adopted, 0);
  EXPECT_GT(notAdopted, 0);
}
