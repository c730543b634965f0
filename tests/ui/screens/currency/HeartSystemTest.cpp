#include "ui/screens/currency/HeartSystem.h"

#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "support/HeadlessWorld.h"

namespace {

class HeartSystemTest : public testing_support::HeadlessWorld {
 protected:
  void TearDown() override {
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
};

TEST_F(HeartSystemTest, EndingPremiumEnergyRestoresTheShippedHeartLimits) {
  DataManager::PlayerData = std::make_shared<PlayerData>();
  auto& p = *DataManager::PlayerData;
  p.MaxEnergy = 12;
  p.EnergyRecharge = 1;
  DataManager::DeactivatePremiumEnergy(false);
  auto config = HeartSystem::Instance()->GetHeartConfig();
  ASSERT_TRUE(config);  // found in the loaded configuration
  EXPECT_EQ(p.MaxEnergy, config->MaxHeart);
  EXPECT_EQ(p.EnergyRecharge, config->RecoverTime / 60);

  auto own = std::make_shared<HeartConfigSO>();
  own->MaxHeart = 8;
  HeartSystem::Instance()->heartConfig = own;
  DataManager::DeactivatePremiumEnergy(false);
  EXPECT_EQ(p.MaxEnergy, 8);  // the scene's own table wins
}

}  // namespace
