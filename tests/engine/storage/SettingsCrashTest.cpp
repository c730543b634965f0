#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/storage/FileUtil.h"
#include "engine/storage/SettingsStore.h"
#include "support/HeadlessWorld.h"
#include "support/TestPaths.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string Payload(int counter) {
  std::string s;
  while (s.size() < 16 * 1024) s += std::to_string(counter) + ":";
  return s;
}

// Starts the writer on `profile`; returns its pid and the read end of its stdout.
pid_t StartWriter(const fs::path& profile, int& readFd) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const std::string bin = testing_support::HelperBinDir() + "/settings_writer_helper_main";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(bin.c_str(), bin.c_str(), profile.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  readFd = fds[0];
  return pid;
}

// Waits for the writer's next "saved" byte.
bool WaitSaved(int fd) {
  pollfd p{fd, POLLIN, 0};
  // Generous: on a busy machine one flush to disk can take many seconds.
  if (::poll(&p, 1, 180000) != 1) return false;
  char c = 0;
  return ::read(fd, &c, 1) == 1 && c == 'R';
}

}  // namespace

// A writer killed at random moments, a few hundred times: every load afterwards finds the
// previous content or the new one, whole, never a torn or empty file.
TEST(SettingsCrashTest, SettingsSurviveAKillAtAnyPointOfASave) {
  testing_support::TempDir profile;
  const fs::path file = profile.path() / "settings.json";
  std::mt19937 rng(20260105);
  int last = 0, killedMidSave = 0;
  const int kills = 200;
  for (int i = 0; i < kills; ++i) {
    int fd = -1;
    const pid_t pid = StartWriter(profile.path(), fd);
    ASSERT_GT(pid, 0);
    // Time one save cycle of this build (sanitizers make it much slower), then kill at a
    // random moment within the next cycle and a half.
    bool ready = WaitSaved(fd);
    const auto t0 = std::chrono::steady_clock::now();
    ready = ready && WaitSaved(fd);
    const auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    if (ready) {
      std::uniform_int_distribution<long> delayUs(0, static_cast<long>(cycle.count() * 3 / 2));
      ::usleep(static_cast<useconds_t>(delayUs(rng)));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fd);
    ASSERT_TRUE(ready) << "the writer did not save within three minutes (round " << i << ")";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself (round " << i << ")";
    killedMidSave += fs::exists(FileUtil::TempPathFor(file));

    SettingsStore loaded(file);
    ASSERT_EQ(loaded.loadStatus(), SettingsStore::LoadStatus::Loaded) << "round " << i;
    const int counter = loaded.GetInt("counter", -1);
    // Each writer saved at least once past what it loaded, and nothing ever goes back.
    ASSERT_GT(counter, last) << "round " << i;
    ASSERT_EQ(loaded.GetString("payload"), Payload(counter)) << "round " << i;
    ASSERT_EQ(loaded.GetFloat("half"), counter * 0.5f) << "round " << i;
    last = counter;
  }
  // The kills did land inside saves (the temporary existed), not only between them.
  EXPECT_GT(killedMidSave, 0);
  RecordProperty("killed_mid_save", killedMidSave);
}
