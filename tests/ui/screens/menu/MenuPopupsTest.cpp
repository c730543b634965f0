// The main menu's automatic popups: the feature-unlock celebrations (sequence timing, the arc,
// a missing target or table entry, closing only their own group), the rating popup's fallbacks
// and the events that open them, and the order of every automatic event in the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MenuPopupsFixture.h"
#include "data/config/LockFunctionConfigSO.h"
#include "engine/core/Application.h"
#include "engine/input/NullInputBackend.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/core/BuildInfo.h"
#include "framework/shell/TextUtility.h"
#include "services/RemoteConfigDatas.h"
#include "ui/screens/menu/CheckShowRatingApp.h"
#include "ui/screens/popups/PopupConfirmLayerData.h"
#include "ui/screens/menu/CheckShowUnlockEvents.h"
#include "ui/screens/menu/ShopToggle.h"
#include "ui/screens/menu/UIPopupRatingLayer.h"
#include "ui/screens/menu/UIPopupUnlockBattlePassAnimLayer.h"
#include "ui/screens/menu/UIPopupUnlockFunctionAnimLayer.h"
#include "ui/screens/passes/GrowthFundManager.h"

namespace {

using L = LayerType;
using eng::StandIn;

class MenuPopupsTest : public menu_test::MenuPopupsFixture {
 protected:
  void TearDown() override {
    RemoteConfigDatas::RateUsStartLevelValue = RemoteConfigDatas::Builtin::RateUsStartLevel;
    RemoteConfigDatas::RateUsRoutineValue = RemoteConfigDatas::Builtin::RateUsRoutine;
    CheckShowRatingApp::sessionShowCount = 0;
    eng::InputSimulator::Backend()->SetFailingUrlPrefixes({});
    MenuPopupsFixture::TearDown();
  }
  UIPopupUnlockFunctionAnimLayer* ShowUnlock(eng::Ref<eng::RectTransform> target, FunctionLock feature) {
    manager->ShowPopupUnlockFunctionAnimLayer(std::move(target), feature);
    EXPECT_GE(StepUntil([&] { return Visible(L::PopupUnlockFunctionAnimLayer); }, 12), 0);
    return LayerAs<UIPopupUnlockFunctionAnimLayer>(L::PopupUnlockFunctionAnimLayer);
  }
  void MoveUnlock(FunctionLock feature, int timeline, int era) {
    auto locks = std::make_shared<LockFunctionConfigSO>(*holder().LockFunctionConfigSO);
    for (auto& row : locks->LockFunctionDatas)
      if (row.FunctionName == feature) row.TimeLineUnlock = timeline, row.EraUnlock = era;
    holder().LockFunctionConfigSO = locks;
  }
  template <typename E>
  E* MakeEvent() {
    E* e = eng::GameObject::Create(std::string(typeid(E).name()))->AddComponent<E>().Get();
    e->State = GameState::MainMenu;
    return e;
  }
  bool Passes(UIEventBase* e) {
    auto check = e->CheckRequire();
    Step();
    return check.GetResult();
  }
  std::vector<std::string> Urls() {
    std::vector<std::string> out = eng::InputSimulator::Backend()->openedUrls();
    out.erase(out.begin(), out.begin() + static_cast<long>(urlsSeen_));
    urlsSeen_ += out.size();
    return out;
  }
  // A popup of the stack arriving over the one under test.
  void ShowPopupOnTop() {
    auto data = std::make_shared<PopupConfirmLayerData>();
    data->Content = "meanwhile";
    manager->ShowPopupConfirmLayer(data);
    ASSERT_GE(StepUntil([&] { return Visible(L::PopupConfirmLayer); }, 12), 0);
  }
  std::size_t urlsSeen_ = 0;
};

// The icon's entrance: it grows from nothing past its size and settles at it before the flight.
TEST_F(MenuPopupsTest, TheUnlockIconMakesItsEntrance) {
  UIPopupUnlockFunctionAnimLayer* popup = ShowUnlock(ShopToggle::RectTransform, FunctionLock::Shop);
  ASSERT_TRUE(popup);
  eng::Animator* animator = popup->_animator.Get();
  ASSERT_NE(animator, nullptr);
  eng::Transform* icon = popup->unlockedObj->transform();
  Settle(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(UnlockAnimLayerBase::kAppearState));
  EXPECT_LT(icon->localScale().x, 0.6f);
  SettleSeconds(0.25);
  EXPECT_GT(icon->localScale().x, 1.f);
  SettleSeconds(0.3);
  EXPECT_NEAR(icon->localScale().x, 1.f, 1e-4f);
}

// Sound 0.2 s after the show, flight from 0.7 s along an arc above the straight line, shrinking,
// closing at 1.5 s; input held until the close.
TEST_F(MenuPopupsTest, TheUnlockPlaysItsSequenceAndFliesToTheTab) {
  ASSERT_TRUE(ShopToggle::RectTransform);
  Sounds();
  UIPopupUnlockFunctionAnimLayer* popup = ShowUnlock(ShopToggle::RectTransform, FunctionLock::Shop);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->unlockedTitle->text(), TextUtility::GetI2("ui_unlocked_shop"));
  eng::Transform* icon = popup->unlockedObj->transform();
  const eng::Vector3 start = icon->position();
  const eng::Vector3 end = ShopToggle::RectTransform->position();
  EXPECT_TRUE(Held(UnlockAnimLayerBase::kBlockerKey));
  SettleSeconds(0.15);
  EXPECT_TRUE(Sounds().empty());
  SettleSeconds(0.1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{ClipOf(AudioClipName::SFX_FeatureUnlock)});
  SettleSeconds(0.4);  // 0.65 s: still waiting at the start
  EXPECT_NEAR(icon->position().x, start.x, 0.01f);
  EXPECT_NEAR(icon->localScale().x, 1.f, 1e-4f);
  SettleSeconds(0.45);  // 1.1 s: half-way along the arc, above the chord, smaller
  const eng::Vector3 mid = icon->position();
  const float t = (mid.x - start.x) / (end.x - start.x);
  EXPECT_GT(t, 0.2f);
  EXPECT_LT(t, 0.8f);
  EXPECT_GT(mid.y, start.y + (end.y - start.y) * t);
  EXPECT_LT(icon->localScale().x, 0.9f);
  EXPECT_LT(popup->dimLayer->alpha(), 1.f);
  EXPECT_TRUE(Held(UnlockAnimLayerBase::kBlockerKey));
  EXPECT_TRUE(Stacked(L::PopupUnlockFunctionAnimLayer));
  SettleSeconds(0.5);  // 1.6 s
  EXPECT_NEAR(icon->position().x, end.x, 0.5f);
  EXPECT_NEAR(icon->position().y, end.y, 0.5f);
  EXPECT_FALSE(Stacked(L::PopupUnlockFunctionAnimLayer));
  EXPECT_FALSE(Held(UnlockAnimLayerBase::kBlockerKey));
  EXPECT_TRUE(OnTop(L::MainMenuLayer));

  // A second show starts again from the stored start at full size.
  ShowUnlock(ShopToggle::RectTransform, FunctionLock::Shop);
  EXPECT_NEAR(icon->position().x, start.x, 0.01f);
  EXPECT_NEAR(icon->position().y, start.y, 0.01f);
  EXPECT_NEAR(icon->localScale().x, 1.f, 1e-4f);
  EXPECT_FLOAT_EQ(popup->dimLayer->alpha(), 1.f);
  SettleSeconds(1.6);
  EXPECT_FALSE(Stacked(L::PopupUnlockFunctionAnimLayer));
}

TEST_F(MenuPopupsTest, TheArcBulgesUpwardsWhereverTheTabIs) {
  auto* popup = ShowUnlock(ShopToggle::RectTransform, FunctionLock::Shop);
  ASSERT_TRUE(popup);
  struct Case {
    eng::Vector3 s, e;
    float controlY;
  };
  // Above the midpoint by 200 plus half the vertical distance.
  for (const Case& c : {Case{{0, 1000, 0}, {500, 100, 0}, 550 + 200 + 450}, Case{{0, 100, 0}, {500, 1000, 0}, 550 + 200 + 450},
                        Case{{0, 300, 0}, {400, 300, 0}, 300 + 200}}) {
    const eng::Vector3 cp = popup->ControlPoint(c.s, c.e);
    EXPECT_FLOAT_EQ(cp.x, (c.s.x + c.e.x) / 2.f);
    EXPECT_FLOAT_EQ(cp.y, c.controlY);
    EXPECT_EQ(UnlockAnimLayerBase::Bezier(c.s, cp, c.e, 0.f), c.s);
    EXPECT_EQ(UnlockAnimLayerBase::Bezier(c.s, cp, c.e, 1.f), c.e);
  }
  SettleSeconds(1.6);
}

// No target: closes right after the two waits, the icon never moves. A feature without a table
// entry keeps the icon and name shown before. The battle-pass twin sets its name on its own.
TEST_F(MenuPopupsTest, WithoutATargetOrAnEntryTheUnlockStillEnds) {
  auto* popup = ShowUnlock(ShopToggle::RectTransform, FunctionLock::Shop);
  ASSERT_TRUE(popup);
  SettleSeconds(1.6);
  const auto sprite = popup->unlockedIcon->sprite();
  popup->unlockedTitle->SetText("before");
  ShowUnlock({}, FunctionLock::EnergyJar);
  EXPECT_EQ(popup->unlockedIcon->sprite(), sprite);
  EXPECT_EQ(popup->unlockedTitle->text(), "before");
  const eng::Vector3 start = popup->unlockedObj->transform()->position();
  SettleSeconds(0.65);
  EXPECT_TRUE(Stacked(L::PopupUnlockFunctionAnimLayer));
  SettleSeconds(0.1);
  EXPECT_FALSE(Stacked(L::PopupUnlockFunctionAnimLayer));
  EXPECT_EQ(popup->unlockedObj->transform()->position(), start);
  EXPECT_FALSE(Held(UnlockAnimLayerBase::kBlockerKey));

  popup->unlockedTitle->SetText("before");
  manager->ShowPopupUnlockBattlePassAnimLayer({});
  ASSERT_GE(StepUntil([&] { return Visible(L::PopupUnlockBattlePassAnimLayer); }, 12), 0);
  auto* pass = LayerAs<UIPopupUnlockBattlePassAnimLayer>(L::PopupUnlockBattlePassAnimLayer);
  EXPECT_EQ(pass->unlockedTitle->text(), TextUtility::GetI2("battle_pass_unlocked"));
  SettleSeconds(0.8);
  EXPECT_FALSE(Stacked(L::PopupUnlockBattlePassAnimLayer));
}

// A popup arriving on top meanwhile is left alone: the unlock closes its own group once it is
// back on top.
TEST_F(MenuPopupsTest, TheUnlockClosesOnlyItsOwnGroup) {
  ShowUnlock(ShopToggle::RectTransform, FunctionLock::Shop);
  SettleSeconds(0.5);
  ShowPopupOnTop();
  SettleSeconds(1.2);
  EXPECT_TRUE(OnTop(L::PopupConfirmLayer));
  EXPECT_TRUE(Stacked(L::PopupUnlockFunctionAnimLayer));
  manager->CloseLastLayerGroup();
  Settle(4);
  EXPECT_FALSE(Stacked(L::PopupUnlockFunctionAnimLayer));
  EXPECT_TRUE(OnTop(L::MainMenuLayer));
}

// The rate button: the rated mark first, then the review or the store link; every failure of
// the review falls back to the store link, a store link that cannot open to the web page; the
// popup closes its own group, once.
TEST_F(MenuPopupsTest, RatingFallsBackToTheStoreLinkOnEveryFailure) {
  const std::string store = UIPopupRatingLayer::StoreLinkFor(BuildInfo::StoreAppLinkScheme());
  const std::string web = UIPopupRatingLayer::StoreLinkFor(BuildInfo::StoreWebPage());
  ASSERT_EQ(store.find("{0}"), std::string::npos);
  ASSERT_NE(store.find(BuildInfo::PackageId()), std::string::npos);
  struct Case {
    const char* name;
    bool inApp;
    bool client;
    StandIn::Answer request, launch;
    bool storeFails;
    std::vector<std::string> urls;
  };
  const auto ok = StandIn::Answer::Succeed();
  StandIn::Answer noInfo = StandIn::Answer::Succeed(false);
  StandIn::Answer slow = StandIn::Answer::Succeed();
  slow.delayFrames = 20;
  StandIn::Answer onWorker = StandIn::Answer::Succeed();
  onWorker.worker = true;
  const std::vector<Case> cases = {
      {"store link only", false, true, ok, ok, false, {store}},
      {"no client", true, false, ok, ok, false, {store}},
      {"request error", true, true, StandIn::Answer::Fail(7), ok, false, {store}},
      {"no review info", true, true, noInfo, ok, false, {store}},
      {"launch error", true, true, ok, StandIn::Answer::Fail(3), false, {store}},
      {"review shown", true, true, slow, onWorker, false, {}},
      {"store link refused", true, true, StandIn::Answer::Fail(7), ok, true, {store, web}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record().RateUsValue = 0;
    review().SetAnswer("RequestReviewFlow", c.request);
    review().SetAnswer("LaunchReviewFlow", c.launch);
    eng::InputSimulator::Backend()->SetFailingUrlPrefixes(c.storeFails ? std::vector<std::string>{"store://"} : std::vector<std::string>{});
    manager->ShowPopupRatingLayer();
    ASSERT_GE(StepUntil([&] { return Visible(L::PopupRatingLayer); }, 12), 0);
    auto* popup = LayerAs<UIPopupRatingLayer>(L::PopupRatingLayer);
    popup->useInAppRating = c.inApp;
    popup->reviewManager = c.client ? review().CreateClient() : nullptr;
    Urls();
    popup->button->onClick.Invoke();
    EXPECT_EQ(record().RateUsValue, 5);  // before anything else
    if (!c.inApp) {
      EXPECT_EQ(Urls(), c.urls);  // the link and the close in the same frame
      EXPECT_FALSE(Stacked(L::PopupRatingLayer));
    }
    for (int i = 0; i < 60 && Stacked(L::PopupRatingLayer); ++i) {
      Step();
      review().JoinWorkers();
    }
    EXPECT_FALSE(Stacked(L::PopupRatingLayer));
    if (c.inApp) {
      EXPECT_EQ(Urls(), c.urls);
    }
    EXPECT_TRUE(OnTop(L::MainMenuLayer));  // the screen under it stays
    EXPECT_GE(StepUntil([&] { return !Visible(L::PopupRatingLayer); }, 30), 0);
  }
}

TEST_F(MenuPopupsTest, RatingWithAPopupOnTopClosesOnlyItself) {
  StandIn::Answer late = StandIn::Answer::Fail(1);
  late.delayFrames = 20;  // fails once a popup stands over it
  review().SetAnswer("RequestReviewFlow", late);
  manager->ShowPopupRatingLayer();
  ASSERT_GE(StepUntil([&] { return Visible(L::PopupRatingLayer); }, 12), 0);
  auto* popup = LayerAs<UIPopupRatingLayer>(L::PopupRatingLayer);
  popup->reviewManager = review().CreateClient();
  popup->button->onClick.Invoke();
  ShowPopupOnTop();
  Settle(30);
  EXPECT_TRUE(OnTop(L::PopupConfirmLayer));
  EXPECT_TRUE(Stacked(L::PopupRatingLayer));
  manager->CloseLastLayerGroup();
  Settle(4);
  EXPECT_FALSE(Stacked(L::PopupRatingLayer));
  EXPECT_FALSE(Stacked(L::PopupConfirmLayer));
  EXPECT_TRUE(OnTop(L::MainMenuLayer));
}

// Due at the start level, then every `routine` levels (0: the start only; -1: every level from
// it); never at the level shown last, never once rated, once per session.
TEST_F(MenuPopupsTest, RatingIsDueAtItsLevels) {
  struct Case {
    int level, start, routine;
    bool due;
  };
  for (const Case& c : {Case{5, 6, 10, false}, Case{6, 6, 10, true}, Case{7, 6, 10, false}, Case{16, 6, 10, true},
                        Case{26, 6, 10, true}, Case{25, 6, 10, false}, Case{6, 6, 0, true}, Case{16, 6, 0, false},
                        Case{5, 6, -1, false}, Case{6, 6, -1, true}, Case{7, 6, -1, true}, Case{123, 6, -1, true}}) {
    RemoteConfigDatas::RateUsStartLevelValue = c.start;
    RemoteConfigDatas::RateUsRoutineValue = c.routine;
    CheckShowRatingApp::sessionShowCount = 0;
    auto* event = MakeEvent<CheckShowRatingApp>();
    record().LevelDisplay = c.level;
    record().RateUsValue = 0;
    EXPECT_EQ(Passes(event), c.due) << c.level << " start " << c.start << " routine " << c.routine;
    eng::Object::Destroy(event->gameObject());
  }
  RemoteConfigDatas::RateUsStartLevelValue = 6;
  RemoteConfigDatas::RateUsRoutineValue = 10;
  eng::PlayerPrefs::DeleteKey("CheckShowRateUs");
  auto* event = MakeEvent<CheckShowRatingApp>();
  record().LevelDisplay = 16;
  record().RateUsValue = 5;
  EXPECT_FALSE(Passes(event));  // rated
  record().RateUsValue = 0;
  ASSERT_TRUE(Passes(event));
  event->Play();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("CheckShowRateUs"), 16);
  EXPECT_GE(StepUntil([&] { return Visible(L::PopupRatingLayer); }, 12), 0);
  EXPECT_FALSE(Passes(event));  // shown at this level
  record().LevelDisplay = 26;
  EXPECT_FALSE(Passes(event));  // once per session
  CheckShowRatingApp::sessionShowCount = 0;
  EXPECT_TRUE(Passes(event));
  // A new object (the next session) reads the level shown last.
  record().LevelDisplay = 16;
  EXPECT_FALSE(Passes(MakeEvent<CheckShowRatingApp>()));
}

// Each unlock celebration plays once per player: its key is recorded (with a save) before the
// popup opens, and it needs its feature unlocked.
TEST_F(MenuPopupsTest, UnlockEventsPassOncePerFeature) {
  level().TimeLineIdDisplay = 2;
  level().EraId = 1;
  MoveUnlock(FunctionLock::Shop, 1, 2);
  MoveUnlock(FunctionLock::Challenge, 3, 1);
  MoveUnlock(FunctionLock::BattlePass, 2, 1);
  MoveUnlock(FunctionLock::Pet, 2, 2);
  struct Case {
    UIEventBase* event;
    std::string key;
    bool pass;
    L opens;
  };
  const std::vector<Case> cases = {
      {MakeEvent<CheckShowUnlockShopAnim>(), "Shop", true, L::PopupUnlockFunctionAnimLayer},
      {MakeEvent<CheckShowUnlockChallenge>(), "Challenge", false, L::None},  // timeline 3
      {MakeEvent<CheckShowUnlockBattlePassAnim>(), "BattlePass", true, L::PopupUnlockBattlePassAnimLayer},
      {MakeEvent<CheckShowPetUnlock>(), "PetUnlockKey", false, L::None},        // era 2 of timeline 2
      {MakeEvent<CheckShowUnlockFundAnim>(), "GrowthFundUnlockKey", false, L::None},  // no fund manager
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(DataManager::CheckFunctionUnlock(c.key));
    ASSERT_EQ(Passes(c.event), c.pass);
    if (!c.pass) continue;
    c.event->Play();
    EXPECT_TRUE(DataManager::CheckFunctionUnlock(c.key));  // recorded before the popup shows
    EXPECT_FALSE(Visible(c.opens));
    EXPECT_GE(StepUntil([&] { return Visible(c.opens); }, 12), 0);
    SettleSeconds(1.6);
    EXPECT_FALSE(Stacked(c.opens));
    EXPECT_FALSE(Passes(c.event));  // once
  }
}

// The main scene's automatic events, in the order every issue keeps: ascending priority per
// state, only the restore grants negative, each listed once in the queue, each main-menu event
// waiting for the main menu, each ending with the layer it opens (or by its own means).
TEST_F(MenuPopupsTest, MainSceneEventsFollowTheOrderTable) {
  std::ifstream in(eng::Application::assetsPath() / "scenes" / "S_Main.json");
  ASSERT_TRUE(in);
  const nlohmann::json scene = nlohmann::json::parse(in);
  const nlohmann::json& session = scene["roots"][0];
  std::vector<std::string> listed;
  for (const auto& c : session["components"])
    if (c["type"] == "UIEventManager")
      for (const auto& e : c["gameEvents"]) listed.push_back(e.get<std::string>());
  struct Row {
    std::string state;
    int priority;
    std::string hide;
  };
  // The table; an event is in the scene once the layer it opens has a template.
  const std::map<std::string, Row> table = {
      {"CheckShowRestorePack", {"MainMenu", -10, "None"}},
      {"CheckShowUnlockShopAnim", {"MainMenu", 10, "PopupUnlockFunctionAnimLayer"}},
      {"CheckShowUnlockChallenge", {"MainMenu", 11, "PopupUnlockFunctionAnimLayer"}},
      {"CheckShowUnlockBattlePassAnim", {"MainMenu", 12, "PopupUnlockBattlePassAnimLayer"}},
      {"CheckShowPetUnlock", {"MainMenu", 13, "PopupUnlockFunctionAnimLayer"}},
      {"CheckShowUnlockFundAnim", {"MainMenu", 14, "PopupUnlockFunctionAnimLayer"}},
      {"CheckShowHeroShopTut", {"MainMenu", 20, "None"}},
      {"CheckDailyGift", {"MainMenu", 30, "PopupDailyGift"}},
      {"CheckShowHeroWheelSpin", {"MainMenu", 40, "None"}},
      {"CheckShowHeroTrialPopup", {"MainMenu", 50, "PopupHeroTrial"}},
      {"CheckShowUnlockHeroWithAds", {"MainMenu", 51, "PopupUnlockHeroWithAds"}},
      {"CheckShowOfferLayer", {"MainMenu", 60, "None"}},
      {"CheckShowSpecialOfferPack", {"MainMenu", 61, "PopupSpecialOfferPack"}},
      {"CheckShow1P1OfferPack", {"MainMenu", 62, "Popup1P1OfferPack"}},
      {"CheckShowPremiumOffer", {"MainMenu", 63, "PopupPremiumOfferPack"}},
      {"CheckShowOfferPet", {"MainMenu", 64, "PopupPetOffer"}},
      {"CheckEnergyJarFull", {"MainMenu", 65, "PopupEnergyJar"}},
      {"CheckShowAdsIntroduction", {"MainMenu", 70, "PopupAdsIntroduction"}},
      {"CheckShowAdsRemoveOffer", {"MainMenu", 71, "PopupRemoveAds"}},
      {"CheckShowRatingApp", {"MainMenu", 90, "PopupRatingLayer"}},
      {"CheckShowTutGamePlay", {"InGame", 0, "GamePlayTutorialLayer"}},
      {"CheckDifficultyWarningLevel", {"InGame", 1, "DifficultyWarningLayer"}},
  };
  std::vector<std::string> seen;
  for (const auto& group : session["children"]) {
    if (group["name"] != "AutomaticEvents") continue;
    for (const auto& obj : group["children"]) {
      const std::string path = "AutomaticEvents/" + obj["name"].get<std::string>();
      EXPECT_EQ(std::count(listed.begin(), listed.end(), path), 1) << path << " is listed once in the queue";
      for (const auto& c : obj["components"]) {
        const std::string type = c["type"];
        const auto row = table.find(type);
        ASSERT_NE(row, table.end()) << type << " has no row in the order table";
        SCOPED_TRACE(type);
        seen.push_back(type);
        EXPECT_EQ(c.value("State", std::string("None")), row->second.state);
        EXPECT_EQ(c.value("Priority", 0), row->second.priority);
        EXPECT_EQ(c.value("LayerHide", std::string("None")), row->second.hide);
        if (row->second.state == "MainMenu" && row->second.priority >= 0) {
          EXPECT_TRUE(c.value("IsPlayRequireMainMenu", false));
        }
      }
    }
  }
  EXPECT_EQ(seen.size(), listed.size());
  for (const char* mine : {"CheckShowUnlockShopAnim", "CheckShowUnlockChallenge", "CheckShowUnlockBattlePassAnim", "CheckShowPetUnlock",
                           "CheckShowUnlockFundAnim", "CheckDailyGift", "CheckShowRatingApp"})
    EXPECT_EQ(std::count(seen.begin(), seen.end(), mine), 1) << mine;
}

}  // namespace
