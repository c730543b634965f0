// The hero-shop tutorial from its shipped template: where it resumes after a restart, its end by
// the first upgrade or by a confirmed skip, the event that starts it, and the unlock flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/heroes/CheckShowHeroShopTut.h"
#include "ui/screens/heroes/UIHeroTutorialManager.h"
#include "ui/screens/heroes/UnlockFunctionAnim.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "framework/shell/TextUtility.h"

namespace {

using heroes_test::HeroesFixture;

// The tutorial layer is opened over different sets of saved steps, and the tests read its progress
// from two sides: the step visible on screen and the steps stored through DataManager. Step 1 ends
// with the unlock flight, step 2 when the squad screen opens, and step 3 with an upgrade or a
// confirmed skip. Once step 3 is stored, the start check is no longer due. The last test takes the
// flight animation alone and checks its curve and its timing.
class HeroTutorialTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::HeroTutorialManager, AssetAddress{"ui/layers/HeroTutorialManager"}});
  }
  // An empty list writes nothing at all, which leaves the player as one who never started the
  // tutorial.
  void Save(std::vector<int> steps) {
    if (!steps.empty()) DataManager::SetTutorialComplete(DataManager::ShopHeroTutorialKey, steps, false);
  }
  UIHeroTutorialManager* Open() {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowHeroTutorialManager(d); });
    Step();
    return LayerAs<UIHeroTutorialManager>(LayerType::HeroTutorialManager);
  }
  // The step shown (its canvas group seen), 0 for none.
  int ShownStep(UIHeroTutorialManager* m) const {
    int shown = 0;
    // The loop doesn't stop at the first match, so if two steps were visible the later one in the
    // list would be reported. The 0.5 cut lets a step that is still fading count as shown or
    // hidden.
    for (auto& s : m->tutorialSteps)
      if (s && s->canvasGroup && s->canvasGroup->alpha() > 0.5f) shown = s->stepIndex;
    return shown;
  }
};

TEST_F(HeroTutorialTest, ResumesWhereTheSavedStepsLeftOff) {
  struct Case {
    std::vector<int> saved;
    int shown;
  };
  // With steps 1 and 2 saved the layer still resumes at 2, not 3, because step 3 appears only once
  // the squad screen is opened, as the next test shows.
  for (const Case& c : {Case{{}, 1}, Case{{1}, 2}, Case{{1, 2}, 2}}) {
    record().TutorialDataList->clear();
    Save(c.saved);
    UIHeroTutorialManager* m = Open();
    ASSERT_TRUE(m);
    EXPECT_TRUE(UIHeroTutorialManager::IsInTutorial());
    EXPECT_EQ(ShownStep(m), c.shown) << c.saved.size();
    EXPECT_EQ(m->canvas->sortingOrder(), UIHeroTutorialManager::kSortingOrder);
    // Completing the tutorial ends this pass, so that the next one opens the layer anew with its
    // own saved steps.
    GameEventBus::OnCompleteHeroTutorial.Invoke();
    Step(3);
  }
}

TEST_F(HeroTutorialTest, TheFlightEndsStepOneAndTheSquadScreenAsksForStepThree) {
  UIHeroTutorialManager* m = Open();
  ASSERT_TRUE(m);
  EXPECT_EQ(ShownStep(m), 1);
  Seconds(2.f);  // delays, then the flight into the hero tab
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 1));
  EXPECT_EQ(ShownStep(m), 2);
  OpenSquad();
  Step(3);
  // Opening the squad screen does two things at once: it shows step 3 and stores step 2 as
  // complete.
  EXPECT_EQ(ShownStep(m), 3);
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 2));
  // The first upgrade (free) ends it.
  Display()->OnUpgradeButtonClicked();
  Step(3);
  EXPECT_FALSE(UIHeroTutorialManager::IsInTutorial());
  EXPECT_EQ(ShownStep(m), 0);
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 3));
  EXPECT_FALSE(CheckShowHeroShopTut::IsDue());
}

TEST_F(HeroTutorialTest, ASkipConfirmedEndsItLikeTheUpgrade) {
  Save({1});
  UIHeroTutorialManager* m = Open();
  ASSERT_TRUE(m);
  // A saved step 1 doesn't stop the tutorial from being due; it stays due until the end is stored.
  EXPECT_TRUE(CheckShowHeroShopTut::IsDue());
  // The skip button only opens the confirm popup; the tutorial ends after its OK button.
  m->OnSkipClicked();
  Step(3);
  auto* confirm = LayerAs<UIPopupConfirmLayer>(LayerType::PopupConfirmLayer);
  ASSERT_TRUE(confirm && confirm->IsActive());
  EXPECT_EQ(confirm->titleText->text(), TextUtility::GetI2("ui_skip_title"));
  confirm->OnOkButtonClick();
  Seconds(1.f);
  EXPECT_FALSE(UIHeroTutorialManager::IsInTutorial());
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 3));
  EXPECT_FALSE(CheckShowHeroShopTut::IsDue());
}

TEST_F(HeroTutorialTest, TheUnlockFlightFollowsItsCurveAndWithoutATargetEndsAfterItsDelays) {
  eng::GameObject* go = eng::GameObject::Create("Flight");
  eng::GameObject* icon = eng::GameObject::Create("Icon", go->transform());
  UnlockFunctionAnim* anim = go->AddComponent<UnlockFunctionAnim>().Get();
  anim->unlockedObj = icon->transform();
  const eng::Vector3 from{100.f, 200.f, 0.f}, to{500.f, 1000.f, 0.f};
  // Midpoint (300, 600) raised by the curve height (200) and half the rise (400).
  EXPECT_EQ(anim->ControlPoint(from, to), eng::Vector3(300.f, 1200.f, 0.f));
  EXPECT_EQ(UnlockFunctionAnim::Bezier(from, {300.f, 1200.f, 0.f}, to, 0.f), from);
  EXPECT_EQ(UnlockFunctionAnim::Bezier(from, {300.f, 1200.f, 0.f}, to, 1.f), to);
  // Halfway, the start and end weigh a quarter each and the control point a half: y = 50 + 600 +
  // 250 = 900, and x = 25 + 150 + 125 = 300.
  EXPECT_EQ(UnlockFunctionAnim::Bezier(from, {300.f, 1200.f, 0.f}, to, 0.5f), eng::Vector3(300.f, 900.f, 0.f));
  int done = 0;
  // An empty target leaves nowhere to fly to, so only the delays remain to be timed.
  anim->SetTargetRect({}, FunctionLock::HeroShop);
  anim->PlayUnlockAnim([&] { ++done; });
  // 0.7 seconds at 60 frames a second gives 42 frames. The limit of 120 keeps a callback that
  // never comes from hanging the test.
  const int frames = StepUntil([&] { return done > 0; }, 120);
  // 0.2 s and 0.5 s of delays at 60 frames a second.
  EXPECT_NEAR(frames, 42, 3);
  EXPECT_EQ(done, 1);
}

}  // namespace
