/*
 * Gives each test its own engine world on a throwaway profile folder and a clock that starts at a
 * fixed time.
 */
#include "support/HeadlessWorld.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  // The process id separates parallel test programs, the counter separates folders within one, and
  // the random part avoids leftovers under a reused process id.
  path_ = base / ("dovaleth-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(std::random_device{}()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void HeadlessWorld::SetUp() {
  profile_ = std::make_unique<TempDir>();
  // 2026-01-05 10:00:00 UTC, a Monday.
  clock_ = std::make_shared<eng::ManualClock>(eng::UtcTime{} + std::chrono::seconds(1767607200));
  Relaunch();
}

void HeadlessWorld::Relaunch() {
  // The old world is gone before the new one opens the same profile.
  world_.reset();
  eng::WorldConfig config;
  config.profile = profile_->path();
  config.fixedStep = 1.f / 60.f;
  config.clock = clock_;
  world_ = std::make_unique<eng::World>(config);
}

void HeadlessWorld::TearDown() {
  world_.reset();
  profile_.reset();
}

void HeadlessWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step();
}

}  // namespace testing_support
