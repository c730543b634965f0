/*
 * Tests that a download survives the sudden death of its process. The helper program downloads
 * from a server in this process and is killed with SIGKILL, which it can't catch, then started
 * again on the same profile folder. The files it leaves there are all that one run passes to the
 * next, and they are inspected after each run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "ContentTestWorld.h"
#include "content/download/DownloadTask.h"
#include "engine/net/Md5.h"
#include "engine/sdk/LocalContentServer.h"
#include "support/HeadlessWorld.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A child downloading a bundle through a slow server is killed at random moments and started
// again. After every kill each task file counts no more bytes than its part file holds, every
// part file is a prefix of the bundle, and a completed one is the bundle; in the end the
// bundle arrives whole.
TEST(DownloadKillTest, KilledAnywhereLeavesCountsThePartFileHolds) {
  testing_support::TempDir dir;
  const fs::path served = dir.path() / "served", profile = dir.path() / "profile";
  fs::create_directories(served / "c");
  std::string bundle;
  // The second term changes every 128 bytes, so the pattern repeats only after 32768 bytes and
  // data written at a wrong offset shows up in the comparison.
  for (int i = 0; i < 600000; ++i) bundle.push_back(static_cast<char>((i * 37) ^ (i >> 7)));
  std::ofstream(served / "c/b.bundle", std::ios::binary) << bundle;
  eng::LocalContentServer::Options o;
  o.folder = served;
  eng::LocalContentServer server(o);
  ASSERT_TRUE(server.running()) << server.error();
  eng::ContentFault slow;
  // 600000 bytes at this rate take about 0.4 seconds, longer than the longest delay of 250 ms, so
  // the first run is killed before it can finish.
  slow.dripBytesPerSecond = 1500000;
  server.SetFault("/c/b.bundle", slow);
  const nlohmann::json catalog{{"bundles", {{"b", {{"file", "b.bundle"}, {"size", bundle.size()}, {"md5", eng::Md5::OfText(bundle)}}}}},
                               {"entries", {{"Era_T2", {{"bundle", "b"}}}}}};
  std::ofstream(dir.path() / "catalog.json") << catalog.dump();
  const std::string folderUrl = server.baseUrl() + "c/";

  const std::string helper = testing_support::HelperBinDir() + "/download_kill_helper_main";
  ASSERT_EQ(::access(helper.c_str(), X_OK), 0) << helper;
  // If exec fails, the child leaves through _exit, which skips the destructors and exit handlers
  // copied from the parent. Status 127 then fails the test.
  auto run = [&]() {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::execl(helper.c_str(), helper.c_str(), profile.c_str(), (dir.path() / "catalog.json").c_str(), folderUrl.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  };
  auto check = [&](int round) {
    // With an error code the iterator is simply empty when an early kill came before the folder
    // was made; without it the constructor would throw.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(profile / "data" / "downloads", ec)) {
      const std::string name = e.path().filename().string();
      if (!name.ends_with(".meta.json")) continue;
      auto task = nlohmann::json::parse(content_test::ReadFile(e.path()), nullptr, false);
      ASSERT_TRUE(task.is_object()) << "round " << round << ": a task file is damaged";
      const std::string part = content_test::ReadFile(e.path().parent_path() / task["fileName"].get<std::string>());
      // The count may lag behind the file, since a kill can fall between writing bytes and storing
      // their number. A count ahead of the file would make a resume skip bytes.
      EXPECT_LE(task["downloadedBytes"].get<std::int64_t>(), static_cast<std::int64_t>(part.size())) << "round " << round;
      // A part file longer than the bundle fails here too, because compare also takes the lengths
      // into account.
      EXPECT_TRUE(bundle.compare(0, part.size(), part) == 0) << "round " << round << ": the part file is not the bundle's start";
      if (task["state"] == static_cast<int>(DownloadState::Completed)) {
        EXPECT_TRUE(part == bundle) << "round " << round;
      }
    }
  };
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> delayMs(20, 250);
  int kills = 0;
  bool finished = false;
  for (int round = 0; round < 30 && !finished; ++round) {
    const pid_t pid = run();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A killed child doesn't count as exited, so this branch means the helper ended by itself
    // before the signal took effect.
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the helper failed";
      finished = true;
    } else {
      ++kills;
    }
    check(round);
  }
  // Guards the test itself: with few kills the checks above would prove little.
  EXPECT_GT(kills, 5);
  // Left alone, the last run completes the bundle.
  server.ClearFaults();
  const pid_t pid = run();
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Round -1 marks the final, undisturbed run in the messages.
  check(-1);
  bool whole = false;
  for (const auto& e : fs::directory_iterator(profile / "data" / "downloads"))
    if (e.path().extension() == ".bin") whole = content_test::ReadFile(e.path()) == bundle;
  EXPECT_TRUE(whole);
}

}  // namespace
