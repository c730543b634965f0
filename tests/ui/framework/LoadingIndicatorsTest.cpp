/*
 * Checks the loading panels and the skip-ads image as they come out of templates. Time moves in
 * steps of 0.25 s, so the turning sign and the dots text can be compared with exact values after a
 * known number of steps. The panels are driven through their manager and read through the two
 * panel pointers. The skip-ads image instead follows the shared player data, which it reads again
 * when the change event is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/ui/framework/WidgetTemplates.h"
#include "ui/framework/UILoadingManager.h"
#include "ui/framework/UISkipAdsImage.h"
#include "ui/framework/WidgetTypes.h"

using namespace eng;

namespace {

class LoadingIndicatorsTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RestartWithStep(0.25f);
    // The widget types must be known before the template is built, since it creates its components
    // by type name.
    WidgetTypes::Register();
    GameObject* go = testing_support::InstantiateWidget("UILoadingManager");
    ASSERT_NE(go, nullptr);
    manager = go->GetComponent<UILoadingManager>();
    general = manager->loadingUIPanel.Get();
    ads = manager->loadingAdsPanel.Get();
    // The tests below use both pointers without checking them, so a template lacking either panel
    // stops here.
    ASSERT_TRUE(general && ads);
  }
  float SignZ(LoadingPanelBase* p) const { return p->loadingSign->localEulerAngles().z; }
  std::string Dots() const { return general->loadingText->text(); }

  UILoadingManager* manager = nullptr;
  LoadingUIPanel* general = nullptr;
  LoadingAdsPanel* ads = nullptr;
};

TEST_F(LoadingIndicatorsTest, BothPanelsStartHiddenAndShowTurnsOneSignAndOneDotsRoutine) {
  for (LoadingPanelBase* p : std::vector<LoadingPanelBase*>{general, ads}) {
    EXPECT_FALSE(p->IsActive);
    EXPECT_EQ(p->canvasGroup->alpha(), 0.f);
    EXPECT_FALSE(p->canvasGroup->blocksRaycasts());
    EXPECT_FALSE(p->IsSpinning());
  }
  // Both speeds are set before the show, because the turn takes its speed when it starts.
  general->loadingTxtSpeed = 0.5f;
  general->rotateSpeed = 90.f;
  manager->SetShow(true);
  manager->SetShow(true);  // a second show starts nothing new
  EXPECT_TRUE(general->canvasGroup->blocksRaycasts());
  std::vector<std::string> frames;
  for (int i = 0; i < 10; ++i) {
    // The text is read before each step, so the first entry is the state right after the show, and
    // each text is seen twice: 0.5 s at 0.25 s a step.
    frames.push_back(Dots());
    Step();
  }
  // Each frame 0.5 s at 0.25 s steps: four frames take 2 s, one dots routine only.
  EXPECT_EQ(frames, (std::vector<std::string>{"", "", ".", ".", "..", "..", "...", "...", "", ""}));
  // Ten steps make 2.5 s, so the sign stands at 225 degrees, still under a full turn and so not
  // wrapped.
  EXPECT_NEAR(SignZ(general), 90.f * 2.5f, 1e-2f) << "a quarter turn per second";
  EXPECT_FALSE(ads->IsSpinning()) << "the ad panel is separate";

  manager->SetShow(false);
  EXPECT_EQ(Dots(), "") << "emptied at once";
  EXPECT_FALSE(general->IsDotsRunning());
  const float stoppedAt = SignZ(general);
  Step(4);
  EXPECT_EQ(SignZ(general), stoppedAt) << "stopped where it stands";
  EXPECT_EQ(Dots(), "");

  manager->SetShowLoadingAds(true);
  ads->rotateSpeed = 1.f;  // read when the turn starts: this one is already running
  Step();
  // One step of 0.25 s at 360 degrees a second is 90 degrees; had the new speed been taken up, it
  // would be 0.25.
  EXPECT_NEAR(SignZ(ads), 90.f, 1e-2f) << "the template's 360 degrees a second";
  manager->SetShowLoadingAds(false);
  EXPECT_FALSE(ads->IsSpinning());
}

TEST_F(LoadingIndicatorsTest, DotsRoutineFindingThePanelHiddenEndsByItself) {
  manager->SetShow(true);
  Step();
  general->IsActive = false;  // hidden without the panel's own stop
  // Eight steps are 2 s, time for the routine to wake, see the flag and end.
  Step(8);
  EXPECT_FALSE(general->IsDotsRunning());
  // A show starts no second routine while one counts as running, so the one that ended by itself
  // must no longer count.
  manager->SetShow(true);
  EXPECT_TRUE(general->IsDotsRunning()) << "a later show starts it again";
}

TEST_F(LoadingIndicatorsTest, SkipAdsImageFollowsEveryChangeOfThePasses) {
  auto data = std::make_shared<PlayerData>();
  data->Currency = std::make_shared<Currency>();
  data->Currency->SkipAds = 1;
  const auto saved = DataManager::PlayerData;
  // Swapped in before the image is built, because the image picks its first look from this data on
  // creation, without waiting for an event.
  DataManager::PlayerData = data;

  // adsImage is not given, so the component has to fall back on the Image beside it. The two text
  // fields name the children that are switched on and off.
  const auto json = OrderedJson::parse(R"({"name": "Claim", "rect": {},
      "components": [{"type": "Image"}, {"type": "UISkipAdsImage", "adsSprite": "icons/ads",
                      "skipAdsSprite": "icons/skipads", "watchAdsText": "Watch", "claimText": "Claim"}],
      "children": [{"name": "Watch", "rect": {}}, {"name": "Claim", "rect": {}}]})");
  std::string error;
  auto t = Template::FromJson(json, "skip", &error);
  ASSERT_TRUE(t) << error;
  GameObject* go = Instantiate(*t, Rect(canvas)).Get();
  Image* image = go->GetComponent<Image>();
  GameObject* watch = go->transform()->Find("Watch")->gameObject();
  GameObject* claim = go->transform()->Find("Claim")->gameObject();
  ASSERT_EQ(go->GetComponent<UISkipAdsImage>()->adsImage.Get(), image) << "its own image by default";

  EXPECT_EQ(image->sprite()->name(), "skipads");
  EXPECT_FALSE(watch->activeSelf());
  EXPECT_TRUE(claim->activeSelf());

  data->Currency->SkipAds = 0;  // the last pass spent
  // The event carries no count; the listener looks it up in the player data, so the data has to
  // change first.
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_EQ(image->sprite()->name(), "ads");
  EXPECT_TRUE(watch->activeSelf());
  EXPECT_FALSE(claim->activeSelf());

  // Destroyed before the event is raised again: a listener still bound would now act on a dead
  // object.
  Object::DestroyImmediate(go);
  GameEventBus::OnSkipAdsChange.Invoke();  // nothing left listening
  // The player data is shared by the whole process, so the previous one is put back for later
  // tests.
  DataManager::PlayerData = saved;
}

}  // namespace
