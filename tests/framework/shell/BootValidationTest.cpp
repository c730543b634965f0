// What the boot settles before the main menu shows: the heart and ticket services validate
// the record loaded in the boot scene once they start in the main scene, a configuration that
// fails its check stops the boot on its error with a retry (never an abort), and a record naming
// a place the campaign lacks still reaches a menu that can play.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "framework/services/DateTimeHelper.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "tests/framework/shell/BootFixture.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/TicketSystem.h"

namespace {

class BootValidationTest : public boot_test::BootWorld {
 protected:
  void TearDown() override {
    if (!assetsCopy_.empty()) {
      unsetenv("DOVALETH_ASSETS");
      std::error_code ec;
      std::filesystem::remove_all(assetsCopy_, ec);
    }
    BootWorld::TearDown();
  }
  // A copy of the shipped assets the test may damage; the game reads it from now on.
  std::filesystem::path CopyAssets() {
    assetsCopy_ = profile().parent_path() / (profile().filename().string() + "-assets");
    std::filesystem::copy(eng::Application::assetsPath(), assetsCopy_, std::filesystem::copy_options::recursive);
    setenv("DOVALETH_ASSETS", assetsCopy_.c_str(), 1);
    return assetsCopy_;
  }
  std::filesystem::path assetsCopy_;
};

TEST_F(BootValidationTest, ANewPlayerReachesTheMenuWithTheHeartCapOfTheConfiguration) {
  Offline();
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  auto config = HeartSystem::LoadedHeartConfig();
  ASSERT_NE(config, nullptr);
  ASSERT_GT(config->MaxHeart, 0);
  EXPECT_EQ(DataManager::PlayerData->MaxEnergy, config->MaxHeart) << "the heart service validated the record";
  EXPECT_EQ(DataManager::PlayerData->CurrentEnergy, config->MaxHeart);
  StepUntil([] { return false; }, 30);  // the menu's save lands

  // A second launch keeps the cap (and does not raise it twice).
  Relaunch();
  Offline();
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  EXPECT_EQ(DataManager::PlayerData->MaxEnergy, config->MaxHeart);
}

TEST_F(BootValidationTest, TicketsSpentInAnEarlierSessionRegenerateAtTheBoot) {
  auto p = Record(60, "Player");
  p->LevelSaveData->TimeLineId = 2;  // past the tower-attack challenge's unlock (timeline 1, era 4)
  p->LevelSaveData->TimeLineIdDisplay = 2;
  p->LevelSaveData->EraId = 1;
  auto ticket = std::make_shared<TicketSaveData>();
  ticket->CurrentQuantity = 0;
  ticket->MaxTicket = 2;
  ticket->LastRecoverTimeString = DateTimeHelper::ToDefaultString(eng::UtcNow() - std::chrono::hours(3));
  p->TicketDataList.emplace();
  p->TicketDataList->insert_or_assign(TicketType::GoldKey, ticket);
  Offline();
  WriteLocalSave(p);
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  const auto* saved = DataManager::PlayerData->TicketDataList->TryGet(TicketType::GoldKey);
  ASSERT_TRUE(saved && *saved);
  EXPECT_EQ((*saved)->CurrentQuantity, 2) << "three hours regenerate both keys";
}

TEST_F(BootValidationTest, AConfigurationThatFailsItsCheckShowsTheErrorAndTheRetryLoadsItOnceMended) {
  const auto assets = CopyAssets();
  const auto hearts = assets / "config" / "misc" / "Hearts.json";
  std::string shipped;
  {
    std::ifstream in(hearts);
    shipped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const char* damaged[] = {"", "not json", R"({"$type": "HeartConfigSO", "MaxHeart": 0})"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Relaunch();
    Offline();
    std::ofstream(hearts, std::ios::trunc) << text;
    Boot();
    UILoadingLayer* bar = eng::FindFirstObjectByType<UILoadingLayer>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(StepUntil([bar] { return bar->ErrorShown(); }));
    const auto lines = LinesWith("start-up: loading the configuration failed");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Hearts.json"), std::string::npos) << lines.front();
    EXPECT_FALSE(SceneLoaded("S_Main")) << "nothing after the configuration started";
  }
  // Mended (a file restored), the retry goes on to the menu.
  std::ofstream(hearts, std::ios::trunc) << shipped;
  UILoadingLayer* bar = eng::FindFirstObjectByType<UILoadingLayer>();
  ASSERT_NE(bar, nullptr);
  bar->retryButton->onClick.Invoke();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  EXPECT_GT(DataManager::PlayerData->MaxEnergy, 0);
}

TEST_F(BootValidationTest, ARecordNamingAPlaceTheCampaignLacksBootsToAMenuThatCanPlay) {
  auto p = Record(30, "Player");
  p->LevelSaveData->TimeLineId = 99;
  p->LevelSaveData->EraId = std::numeric_limits<std::int32_t>::max();
  Offline();
  WriteLocalSave(p);
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  const auto& level = *DataManager::PlayerData->LevelSaveData;
  EXPECT_EQ(level.TimeLineId, 4) << "the last timeline";
  EXPECT_EQ(level.EraId, 5) << "its last era";
  GameplayManager* gameplay = GameplayManager::Instance();
  ASSERT_NE(gameplay, nullptr);
  EXPECT_TRUE(StepUntil([gameplay] { return gameplay->Turnable != nullptr; }, 60 * 10)) << "the level behind the menu loaded";
}

}  // namespace
