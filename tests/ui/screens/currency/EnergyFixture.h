#pragma once
// A headless world with a live player record past the heart system's start point (timeline
// 2, era 1), 5 hearts of 5 and a one-hour heart period, on the fixture's manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/services/DateTimeHelper.h"
#include "support/HeadlessWorld.h"
#include "ui/screens/currency/HeartSystem.h"
#include "support/FreshPlayer.h"

namespace energy_test {

class EnergyFixture : public testing_support::HeadlessWorld {
 protected:
  static constexpr std::int64_t kPeriod = 3600;

  void SetUp() override {
    HeadlessWorld::SetUp();
    clock_->SetFollowFrames(false);  // the clock moves only when a test moves it
    auto& p = testing_support::InstallFreshPlayer(2, 2, 1);
    p.MaxEnergy = 5;
    p.CurrentEnergy = 5;
    countdownHandle_ = HeartSystem::OnHeartCoolDownAction.Register(kUnowned, [this](const std::string& text, bool inf) {
      countdowns.emplace_back(text, inf);
    });
  }
  void TearDown() override {
    HeartSystem::OnHeartCoolDownAction.UnRegister(countdownHandle_);
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }

  ::PlayerData& record() { return *DataManager::PlayerData; }
  HeartSystem& hearts() { return *HeartSystem::Instance(); }

  UtcDateTime Now() const { return clock_->UtcNow(); }
  static std::string Text(UtcDateTime t) { return DateTimeHelper::ToDefaultString(t); }
  static UtcDateTime At(const std::string& text) { return DateTimeHelper::ToDefaultDateTime(text); }
  void SetNow(const std::string& text) { clock_->Set(At(text).ToUtcTime()); }
  // Now, `seconds` later (negative: earlier), as a stored text.
  std::string Ago(double periods) const {
    return Text(Now() - std::chrono::seconds(static_cast<std::int64_t>(periods * kPeriod)));
  }

  // The last countdown text raised, and whether it was the infinite one.
  std::pair<std::string, bool> LastCountdown() const {
    return countdowns.empty() ? std::pair<std::string, bool>{"<none>", false} : countdowns.back();
  }

  std::vector<std::pair<std::string, bool>> countdowns;

 private:
  std::uint64_t countdownHandle_ = 0;
};

}  // namespace energy_test
