#include "framework/services/VibrationManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/records/GameSettingData.h"
#include "engine/platform/Vibrator.h"
#include "framework/services/VibrationUtil.h"
#include "support/HeadlessWorld.h"

namespace {

class VibrationManagerTest : public testing_support::HeadlessWorld {
 protected:
  // The setting is static and one test switches it off; restoring it here works even when an
  // ASSERT ends that test early.
  void TearDown() override {
    GameSettingData::IsPlayVibration = true;
    HeadlessWorld::TearDown();
  }
  const std::vector<eng::VibrationRequest>& Requests() { return eng::Vibrator::Current().requests(); }
};

TEST_F(VibrationManagerTest, SingleVibrationIsOneHundredMillisecondsAtTheStrengthWhileSwitchedOn) {
  struct Case {
    int strength;
    int amplitude;  // -1: nothing asked of the device
  };
  // Strengths above 255 are capped, so 256 and 1000 both give 255, while zero and negative ones
  // return false and send nothing.
  for (const Case c : std::vector<Case>{{30, 30}, {1, 1}, {255, 255}, {256, 255}, {1000, 255}, {0, -1}, {-4, -1}}) {
    // Each row expects exactly one request or none, so the previous row's must go first.
    eng::Vibrator::Current().ClearRequests();
    const bool asked = VibrationManager::Instance()->ExecuteVibrationSingle(c.strength);
    EXPECT_EQ(asked, c.amplitude != -1) << c.strength;
    if (c.amplitude == -1) {
      EXPECT_TRUE(Requests().empty()) << c.strength;
      continue;
    }
    ASSERT_EQ(Requests().size(), 1u) << c.strength;
    EXPECT_EQ(Requests()[0].kind, eng::VibrationRequest::Kind::OneShot);
    EXPECT_EQ(Requests()[0].durationMs, 100);
    EXPECT_EQ(Requests()[0].amplitude, c.amplitude) << c.strength;
    EXPECT_TRUE(Requests()[0].played);
  }

  eng::Vibrator::Current().ClearRequests();
  // Strength 30 was accepted in the first row, so only the setting can explain the refusal.
  GameSettingData::IsPlayVibration = false;
  EXPECT_FALSE(VibrationManager::Instance()->ExecuteVibrationSingle(30));
  VibrationUtil::Heavy();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(VibrationManagerTest, NamedStrengthsGoThroughTheManager) {
  VibrationUtil::Light();
  VibrationUtil::Medium();
  VibrationUtil::Heavy();
  // Must stop the test on failure, since the lines below index three entries.
  ASSERT_EQ(Requests().size(), 3u);
  EXPECT_EQ(Requests()[0].amplitude, VibrationUtil::kLight);
  EXPECT_LT(Requests()[0].amplitude, Requests()[1].amplitude);
  EXPECT_LT(Requests()[1].amplitude, Requests()[2].amplitude);
  for (const auto& r : Requests()) EXPECT_EQ(r.durationMs, 100);
  // The manager was made on first use and is reused.
  EXPECT_EQ(eng::FindObjectsByType<VibrationManager>().size(), 1u);
}

}  // namespace
