// The timeline layer a won level holds on screen: the hold's end closes the timeline's own
// group, never a popup the player opened over it meanwhile.
#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/gameplay/level/LevelWorld.h"
#include "ui/framework/LayerManager.h"

namespace {

class TimelineHoldCloseTest : public level_test::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    // The gameplay scene keeps its own layer root; without one, an overlay canvas holding the manager.
    layers = LayerManager::Existing();
    if (layers != nullptr) return;
    eng::GameObject* canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::GraphicRaycaster>();
    eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("Layers", canvas->transform());
    auto* rect = static_cast<eng::RectTransform*>(root->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    layers = root->AddComponent<LayerManager>().Get();
    ASSERT_EQ(LayerManager::Instance(), layers);
  }
  bool Stacked(LayerType type) const { return layers->GetShowingLayerTypes().count(type) != 0; }
  bool OnTop(LayerType type) const { return layers->GetLastGroupShowingLayerTypes().count(type) != 0; }
  void ShowAndWait(const std::function<void(LayerManager::OnDone)>& show) {
    bool done = false;
    show([&done](LayerGroup&) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, 20));
  }

  LayerManager* layers = nullptr;
};

TEST_F(TimelineHoldCloseTest, TheHoldsEndClosesTheTimelinesOwnGroupOnceItIsBackOnTop) {
  for (bool popupOpened : {false, true}) {
    SCOPED_TRACE(popupOpened ? "a popup over the timeline" : "the timeline on top");
    ASSERT_TRUE(LoadWithWheel(1, 1, 0));
    ShowAndWait([&](LayerManager::OnDone d) { layers->ShowGamePlayLayer(d); });
    level->StartGame(false);
    const double ended = eng::Time::time();
    level->EndGame(true);
    ASSERT_TRUE(StepUntil([&] { return Stacked(LayerType::TimeLineLayer); }, 60 * 3));
    // A popup that leaves game time running (the in-run settings pauses the run, hold included).
    if (popupOpened) ShowAndWait([&](LayerManager::OnDone d) { layers->ShowPopupRefillGemLayer(d); });
    // One second before the timeline, then its four-second hold (the end screen follows a
    // few frames later, so look at the frame the hold ends).
    ASSERT_TRUE(StepUntil([&] { return layers->PendingCloseCount() > 0 || !Stacked(LayerType::TimeLineLayer); }, 60 * 6));
    EXPECT_GE(eng::Time::time() - ended, 5.0);
    if (popupOpened) {
      EXPECT_TRUE(OnTop(LayerType::PopupRefillGemLayer)) << "the player's popup stays";
      EXPECT_TRUE(Stacked(LayerType::TimeLineLayer));
      layers->CloseLastLayerGroup();  // the player closes it
      Step();
    }
    EXPECT_FALSE(Stacked(LayerType::TimeLineLayer));
    EXPECT_TRUE(Stacked(LayerType::GamePlayLayer));
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }, 60 * 3));
    layers->CloseAllLayerGroups();
    Step(3);
  }
}

}  // namespace
