// Child process for the settings crash test: loads the settings of the profile given as
// argv[1], then saves ever-growing, self-checking content once a frame until it is killed.
// Writes one byte to stdout after each save is on disk.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// Content derived from the counter, so a reader can tell a torn or mixed file.
std::string Payload(int counter) {
  std::string s;
  s.reserve(16 * 1024);
  while (s.size() < 16 * 1024) s += std::to_string(counter) + ":";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROFILE\n", argv[0]);
    return 2;
  }
  eng::WorldConfig config;
  config.profile = argv[1];
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  int counter = eng::PlayerPrefs::GetInt("counter", 0);
  for (;;) {
    ++counter;
    eng::PlayerPrefs::SetInt("counter", counter);
    eng::PlayerPrefs::SetString("payload", Payload(counter));
    eng::PlayerPrefs::SetFloat("half", counter * 0.5f);
    world.Step();  // the end-of-frame save, on the writer thread
    eng::PlayerPrefs::Store().WaitForWrites();
    const char saved = 'R';
    if (::write(STDOUT_FILENO, &saved, 1) != 1) return 3;
  }
}
