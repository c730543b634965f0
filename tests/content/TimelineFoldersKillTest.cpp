#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "content/timeline/TimelineFolders.h"
#include "engine/storage/FileUtil.h"
#include "support/HeadlessWorld.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The generation a folder holds when every file names the same one and none is missing; -1
// for a mixed or partial folder, 0 for an empty one.
long WholeGeneration(const fs::path& folder, int files) {
  auto manifest = eng::FileUtil::ReadAllText(folder / TimelineFolders::kAppliedManifest);
  std::size_t count = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().filename() != TimelineFolders::kBackupMark) ++count;
  if (!manifest) return count == 0 ? 0 : -1;
  const long generation = std::atol(manifest->c_str());
  if (count != static_cast<std::size_t>(files) + 1) return -1;
  for (int i = 0; i < files; ++i) {
    auto text = eng::FileUtil::ReadAllText(folder / ("t" + std::to_string(i) + ".dat"));
    if (!text || std::atol(text->c_str()) != generation || text->size() != std::to_string(generation).size() + 4000)
      return -1;
  }
  return generation;
}

// A child replacing the timeline folder in a loop is killed at random moments; each time the
// current folder must be one whole generation, and a backup with its mark must be whole too.
TEST(TimelineFoldersKillTest, KilledAnywhereLeavesWholeFolders) {
  testing_support::TempDir data;
  const std::string helper = testing_support::HelperBinDir() + "/timeline_folders_helper_main";
  ASSERT_EQ(::access(helper.c_str(), X_OK), 0) << helper;
  constexpr int kFiles = 4;
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  long baseUs = 5000;
  long highest = 0;
  int wholeNonEmpty = 0;  // rounds that found a downloaded set in place
  for (int round = 0; round < 120; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl(helper.c_str(), helper.c_str(), data.path().c_str(), std::to_string(kFiles).c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(baseUs + delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped by itself, status " << status;

    TimelineFolders folders(data.path());
    ASSERT_TRUE(folders.Ensure());
    const long current = WholeGeneration(folders.current(), kFiles);
    ASSERT_GE(current, 0) << "round " << round << ": the current folder is mixed or partial";
    if (folders.BackupComplete()) {
      ASSERT_GE(WholeGeneration(folders.backup(), kFiles), 0) << "round " << round << ": a marked backup is partial";
    }
    if (current == 0 && highest == 0) baseUs = std::min<long>(baseUs * 2, 400000);
    highest = std::max(highest, current);
    if (current > 0) ++wholeNonEmpty;
  }
  EXPECT_GT(wholeNonEmpty, 10) << "the helper rarely got a folder in place; highest generation " << highest;
}

}  // namespace
