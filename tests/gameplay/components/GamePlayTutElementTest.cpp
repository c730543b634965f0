// Tutorial hints of a road element follow the placement's switch and the tutorial's progress.
#include "gameplay/components/GamePlayTutElement.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "support/HeadlessWorld.h"

namespace {

// Each test gets one element with two child hints and a fresh PlayerData. The data pointer is
// static, so TearDown resets it before the world goes and no tutorial progress reaches the next
// test.
class GamePlayTutElementTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    DataManager::PlayerData = std::make_shared<PlayerData>();
    eng::GameObject* go = eng::GameObject::Create("Gate");
    element = go->AddComponent<GamePlayTutElement>();
    hintA = eng::GameObject::Create("HintA", go->transform());
    hintB = eng::GameObject::Create("HintB", go->transform());
    element->tutorialObjects = {hintA, hintB};
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
  // Records step 1 as complete under the key "TutorialGamePlay". This changes only the saved data,
  // so a test must follow it with Initialize or the completion event before it looks at the hints.
  void StartTutorial() {
    auto tut = std::make_shared<TutorialSaveData>();
    tut->StepComplete = std::vector<std::int32_t>{1};
    DataManager::PlayerData->TutorialDataList->insert_or_assign("TutorialGamePlay", tut);
  }
  // The hints must switch together. If they differ, the expectation fails the test, and the call
  // still returns hintA's state.
  bool Shown() const {
    EXPECT_EQ(hintA->activeSelf(), hintB->activeSelf());
    return hintA->activeSelf();
  }
  GamePlayTutElement* element = nullptr;
  eng::GameObject* hintA = nullptr;
  eng::GameObject* hintB = nullptr;
};

TEST_F(GamePlayTutElementTest, HintsShowOnlyBeforeTheTutorialStartsAndWhenAskedFor) {
  element->IsShowTut = true;
  element->Initialize();
  EXPECT_TRUE(Shown());

  element->IsShowTut = false;
  element->Initialize();
  EXPECT_FALSE(Shown());

  element->IsShowTut = true;
  StartTutorial();
  element->Initialize();
  EXPECT_FALSE(Shown());
}

TEST_F(GamePlayTutElementTest, CompletingTheTutorialHidesTheHintsOfStartedElements) {
  element->IsShowTut = true;
  element->Initialize();
  Step();  // Start: listens for the tutorial's end
  ASSERT_TRUE(Shown());
  // The progress is saved before the event fires, so a listener that reads it finds the completed
  // step.
  StartTutorial();
  GameEventBus::OnCompleteGamePlayTutorial.Invoke();
  EXPECT_FALSE(Shown());
}

}  // namespace
