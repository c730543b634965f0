#pragma once
// A headless world whose assets folder is the gameplay fixtures, with the gameplay types
// registered so their templates load.
#include <cstdlib>
#include <string>

#include "gameplay/GameplayTypes.h"
#include "support/HeadlessWorld.h"
#include "support/TestPaths.h"

class GameplayAssetsWorld : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    if (const char* a = std::getenv("DOVALETH_ASSETS")) {
      hadAssets_ = true;
      previousAssets_ = a;
    }
    ::setenv("DOVALETH_ASSETS", (testing_support::TestDataDir() + "/gameplay/fixtures/assets").c_str(), 1);
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
  }
  void TearDown() override {
    HeadlessWorld::TearDown();
    if (hadAssets_)
      ::setenv("DOVALETH_ASSETS", previousAssets_.c_str(), 1);
    else
      ::unsetenv("DOVALETH_ASSETS");
  }

 private:
  std::string previousAssets_;
  bool hadAssets_ = false;
};
