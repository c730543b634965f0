/*
 * Checks the element that swaps a feature's content for a lock overlay until the player reaches
 * the timeline and era where the feature opens. The tests set the player's progress in the shared
 * player data, call the update by hand, and read the two canvas groups and the hint text. The
 * opening points come from the loaded configuration, so it must be in place before an update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/UIFunctionLockElement.h"

using namespace eng;

namespace {

class UIFunctionLockElementTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    world_->Service<ConfigService>().LoadFolder(ConfigService::DefaultFolder(), ConfigService::DefaultOptions());
    // The player data is static and outlives a test, so a fresh one is made here and dropped again
    // in the teardown.
    DataManager::PlayerData = std::make_shared<PlayerData>();
    GameObject* screen = Node("PetScreen", canvas);
    lock = screen->AddComponent<UIFunctionLockElement>().Get();
    lock->panelCanvasGroup = Node("Content", screen)->AddComponent<CanvasGroup>().Get();
    lock->lockCanvasGroup = Node("Lock", screen)->AddComponent<CanvasGroup>().Get();
    lock->lockText = Node("Hint", screen)->AddComponent<Text>().Get();
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    UiFixture::TearDown();
  }
  void At(int timelineDisplay, int era) {
    DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = timelineDisplay;
    DataManager::PlayerData->LevelSaveData->EraId = era;
  }
  // Shown means both fully opaque and taking input, so a group with just one of the two switched
  // does not count.
  bool ContentShown() const { return lock->panelCanvasGroup->alpha() == 1.f && lock->panelCanvasGroup->blocksRaycasts(); }
  bool LockShown() const { return lock->lockCanvasGroup->alpha() == 1.f && lock->lockCanvasGroup->blocksRaycasts(); }
  std::string Hint() const { return lock->lockText->text(); }

  UIFunctionLockElement* lock = nullptr;
};

TEST_F(UIFunctionLockElementTest, LockedInALaterTimelineNamesTheTimeline) {
  lock->functionLock = FunctionLock::Pet;  // opens in timeline 2, era 1
  lock->keyFunctionName = "ui_feature_pet";
  // Era 3 is beyond the required era 1, but timeline 1 is before timeline 2, so the feature stays
  // locked: the timeline decides first.
  At(1, 3);
  lock->UpdateLock();
  EXPECT_FALSE(ContentShown());
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(Hint(), "ui_feature_pet unlocks at Timeline 2");

  At(2, 1);
  lock->UpdateLock();
  EXPECT_TRUE(ContentShown()) << "reaching the era swaps the overlay for the content";
  EXPECT_FALSE(LockShown());
  EXPECT_NE(Hint().find("unlocks at"), std::string::npos) << "the hint is written when open, too";
}

TEST_F(UIFunctionLockElementTest, LockedLaterInTheCurrentTimelineNamesTheEra) {
  lock->functionLock = FunctionLock::BattlePass;  // timeline 1, era 5
  lock->keyFunctionName = "ui_feature_pass";
  // The timeline is already right and just the era is short, 2 against 5, so the hint names the
  // era instead of the timeline.
  At(1, 2);
  lock->UpdateLock();
  EXPECT_TRUE(LockShown());
  const std::string era = ConfigHolder::Instance()->GetEraName(1, 5);
  // An empty name would let the comparison below pass without proving that the era is named.
  ASSERT_FALSE(era.empty());
  EXPECT_EQ(Hint(), "ui_feature_pass unlocks at " + TextUtility::GetI2(era));
}

}  // namespace
