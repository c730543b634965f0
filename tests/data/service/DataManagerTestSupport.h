#pragma once
// A headless world with a fresh data service: a temporary profile, a manual clock and the
// live record made by the service itself.
#include <chrono>
#include <memory>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

class DataManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    DataManager::Shutdown();
    eng::Application::SetInternetReachable(false);
  }
  void TearDown() override {
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }

  // Sets the clock to a UTC moment given as "yyyy-MM-dd HH:mm:ss".
  void SetNow(const std::string& text) { clock_->Set(DateTimeHelper::ToDefaultDateTime(text).ToUtcTime()); }

  // A validated live record, as after a first start.
  ::PlayerData& FreshRecord() {
    DataManager::InitData();
    return *DataManager::PlayerData;
  }

  // Runs frames until the queued saves and posts have finished (or the limit is hit).
  void DrainSaves(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (DataManager::PendingSaves() == 0 && DataManager::PendingServerPosts() == 0) {
        Step();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // file work runs on a worker
    }
  }
};
