#pragma once
// Test fixture: a fresh World with a fixed step, a manual clock and a temporary profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/World.h"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class HeadlessWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Step(int frames = 1);
  // The world torn down and made again on the same profile and clock: what the game's next
  // launch sees.
  void Relaunch();
  std::filesystem::path profile() const { return profile_->path(); }

  std::unique_ptr<TempDir> profile_;
  std::shared_ptr<eng::ManualClock> clock_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace testing_support
