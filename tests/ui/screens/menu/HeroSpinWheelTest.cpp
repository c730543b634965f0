// The main menu's hero wheel and switch-hero button from the shipped template, and the
// automatic event that spins it: the pick at its boundaries and over many rolls, the steps of
// the highlight, the finish's order and timing, the purchase spin across a restart, every spin
// that cannot run freeing the queue and the play button, and the button's payments.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "MenuMetaFixture.h"
#include "engine/anim/Animator.h"
#include "data/records/HeroSaveData.h"
#include "engine/async/StartTask.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/UIEventManager.h"
#include "ui/screens/menu/CheckShowHeroWheelSpin.h"
#include "ui/screens/menu/HeroSpinWheel.h"
#include "ui/screens/menu/HeroSpinWheelItem.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/menu/WatchAdsHeroBtn.h"

namespace {

class HeroSpinWheelTest : public menu_test::MenuMetaFixture {
 protected:
  void SetUp() override {
    MenuMetaFixture::SetUp();
    eng::PlayerPrefs::DeleteAll();
    Own({0, 1, 2, 3});
  }
  void Own(std::vector<int> ids) {
    record().OwnedHeroList = eng::OrderedMap<std::int32_t, RecordRef<HeroSaveData>>{};
    for (int id : ids) {
      auto h = std::make_shared<HeroSaveData>();
      h->HeroId = id;
      (*record().OwnedHeroList)[id] = h;
    }
  }
  HeroSpinWheel* Wheel() { return MenuComponent<HeroSpinWheel>("HeroSpin"); }
  WatchAdsHeroBtn* SwitchButton() { return MenuComponent<WatchAdsHeroBtn>("HeroSpin"); }
  bool PlayLocked() {
    auto* b = MenuComponent<eng::Button>("Play");
    return b && !b->IsInteractable();
  }
  bool GridShown() { return Shown(MenuNode("HeroSpin/HeroWheel")); }
  // Steps until the spin has ended or `seconds` have passed.
  void RunOut(double seconds = 12) { SettleSeconds(seconds); }
};

struct PickCase {
  const char* label;
  int boostId, boostGames, wheelHero;  // wheelHero -1: no wheel loaded
  bool exclude;
  double roll;
  int expected;  // -1: no pick
};

// Weights of the shipped list: 1 -> 15, 2 -> 20, 3 -> 10 (each counts one more); owned 0..3.
TEST_F(HeroSpinWheelTest, PickAtItsBoundaries) {
  OpenMenu();
  HeroSpinWheel* wheel = Wheel();
  ASSERT_TRUE(wheel);
  const double t = 48.0;  // 16 + 21 + 11
  const std::vector<PickCase> cases = {
      {"weighted: the first at 0", -1, 0, -1, false, 0.0, 1},
      {"weighted: the first's end", -1, 0, -1, false, 16 / t, 1},
      {"weighted: just past it", -1, 0, -1, false, 16 / t + 1e-6, 2},
      {"weighted: the second's end", -1, 0, -1, false, 37 / t, 2},
      {"weighted: the last", -1, 0, -1, false, 0.999999, 3},
      {"weighted: the wheel's hero is left out", -1, 0, 2, false, 0.6, 3},  // 16.2 of 27
      {"boost below its chance", 2, 1, -1, false, 0.7999, 2},
      {"boost: the first other", 2, 1, -1, false, 0.85, 1},
      {"boost: near the first other's end", 2, 1, -1, false, 0.89, 1},
      {"boost: the second other", 2, 1, -1, false, 0.95, 3},
      {"boost without games left", 2, 0, -1, false, 0.1, 1},
      {"boost of a hero not owned", 5, 3, -1, false, 0.1, 1},
      {"boost of the wheel's hero, automatic spin", 2, 1, 2, false, 0.1, 2},
      {"boost of the wheel's hero, switch button", 2, 1, 2, true, 0.1, 1},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.label);
    record().NewHeroBoostId = c.boostId;
    record().NewHeroBoostRemainingGames = c.boostGames;
    GameplayManager::Instance()->Turnable = c.wheelHero < 0 ? nullptr : LoadWheel(c.wheelHero);
    const auto picked = wheel->PickTarget(c.exclude, c.roll);
    EXPECT_EQ(picked.value_or(-1), c.expected);
  }
  // Hero 0 and the wheel's hero are never picked; with nobody else there is no pick, but a
  // boost hero with no others always wins.
  GameplayManager::Instance()->Turnable = LoadWheel(1);
  Own({0, 1});
  record().NewHeroBoostId = -1;
  EXPECT_FALSE(wheel->PickTarget(false, 0.5).has_value());
  EXPECT_FALSE(wheel->CanPickTarget(true));
  Own({0, 1, 4});
  record().NewHeroBoostId = 4;
  record().NewHeroBoostRemainingGames = 2;
  for (double roll : {0.0, 0.5, 0.999999}) EXPECT_EQ(wheel->PickTarget(false, roll).value_or(-1), 4);
}

TEST_F(HeroSpinWheelTest, BoostSharesOverManyRolls) {
  OpenMenu();
  HeroSpinWheel* wheel = Wheel();
  record().NewHeroBoostId = 2;
  record().NewHeroBoostRemainingGames = 3;
  Own({0, 1, 2, 3});
  wheel->random.seed(20261231);
  std::map<int, int> wins;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int rolls = 100000;
  for (int i = 0; i < rolls; ++i) ++wins[wheel->PickTarget(false, unit(wheel->random)).value_or(-1)];
  EXPECT_NEAR(wins[2] / double(rolls), 0.8, 0.01);
  EXPECT_NEAR(wins[1] / double(rolls), 0.1, 0.01);
  EXPECT_NEAR(wins[3] / double(rolls), 0.1, 0.01);
  EXPECT_EQ(wins.size(), 3u);
}

// 3 loops of 5 slots to slot 2: 18 steps, slowing from 0.05 s to 0.35 s, then the finish: the
// blink (4 x 0.15 s), the hero change 0.5 s later and the three ends 1.5 s after that, in order.
TEST_F(HeroSpinWheelTest, StepsThenFinishInOrderAndOnTime) {
  EXPECT_EQ(HeroSpinWheel::TotalSteps(2, 5, 3), 18);
  EXPECT_FLOAT_EQ(HeroSpinWheel::StepDelay(0, 18), 0.05f);
  EXPECT_FLOAT_EQ(HeroSpinWheel::StepDelay(17, 18), 0.35f);
  EXPECT_FLOAT_EQ(HeroSpinWheel::StepDelay(0, 1), 0.35f);
  OpenMenu();
  HeroSpinWheel* wheel = Wheel();
  // The finish plays the wheel's "SwitchHero" state, which comes with the menu's template.
  ASSERT_TRUE(wheel->wheelAnimator);
  ASSERT_TRUE(wheel->wheelAnimator->controllerAsset.controller);
  EXPECT_TRUE(wheel->wheelAnimator->controllerAsset.controller->FindState(eng::Animator::StringToHash("SwitchHero")));
  wheel->heroSpinWheelItems.resize(5);
  std::vector<std::string> journal;
  const auto at = [] { return static_cast<float>(eng::Time::time()); };
  std::vector<float> times;
  int steps = 0;
  eng::GameObject* ear = eng::GameObject::Create("Ear");
  wheel->OnSegmentCrossed.Add(ear, [&] { ++steps; });
  wheel->OnSpinCompleted.Add(ear, [&](int target) { journal.push_back("stopped " + std::to_string(target)), times.push_back(at()); });
  GameEventBus::OnChangeNewHero.Add(ear, [&](int id) { journal.push_back("hero " + std::to_string(id)), times.push_back(at()); });
  wheel->OnWheelAnimationCompleted.Add(ear, [&] { journal.push_back("animation"), times.push_back(at()); });
  HeroSpinWheel::OnWheelSpinCompleted.Add(ear, [&] { journal.push_back("wheel"), times.push_back(at()); });
  GameEventBus::OnSpinHeroWheelCompleted.Add(ear, [&] { journal.push_back("spin"), times.push_back(at()); });
  const float start = at();
  eng::StartTask(wheel, wheel->SpinToTarget(2));
  EXPECT_TRUE(wheel->IsSpinning());
  EXPECT_TRUE(PlayLocked());
  RunOut();
  EXPECT_EQ(steps, 18);
  EXPECT_EQ(journal, (std::vector<std::string>{"stopped 2", "hero 2", "animation", "wheel", "spin"}));
  ASSERT_EQ(times.size(), 5u);
  float selection = 0.f;
  for (int s = 0; s < 18; ++s) selection += HeroSpinWheel::StepDelay(s, 18);
  EXPECT_NEAR(times[0] - start, selection, 18 * 0.017f);
  EXPECT_NEAR(times[1] - times[0], 0.6f + 0.5f, 0.06f);
  EXPECT_NEAR(times[2] - times[1], 1.5f, 0.03f);
  EXPECT_EQ(times[4], times[2]);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_FALSE(PlayLocked());
  EXPECT_FALSE(GridShown());
  EXPECT_TRUE(MenuNode("HeroSpin/HeroWheel/Heroes")->activeSelf());
  EXPECT_EQ(wheel->wheelAnimator->runtimeAnimatorController(), wheel->wheelAnimator->controllerAsset.controller);
  EXPECT_FLOAT_EQ(MenuNode("HeroSpin/HeroWheel/Grid")->transform()->localScale().x, 1.f);  // the pulse came to rest
  for (auto& item : wheel->heroSpinWheelItems) EXPECT_FALSE(item->SelectionBorderShown());
  eng::Object::DestroyImmediate(ear);
}

// A hero bought spins the wheel to it at the next main-menu initialisation, once, also after
// the game was closed in between (the mark and the hero are in the stored settings).
TEST_F(HeroSpinWheelTest, PurchaseSpinSurvivesARestart) {
  OpenMenu();
  GameEventBus::OnHeroPurchased.Invoke(3);
  EXPECT_EQ(eng::PlayerPrefs::GetInt(HeroSpinWheel::HadJustPurchaseKey), 1);
  EXPECT_TRUE(MenuNode("HeroSpin/HeroWheel/Heroes/Hero3")->activeSelf());
  Step(2);
  std::ifstream file(profile() / "settings.json");
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find(HeroSpinWheel::HadJustPurchaseKey), std::string::npos);
  // The app closes before the menu initialises again: this wheel goes, the next start's
  // wheel reads the mark.
  eng::Object::DestroyImmediate(MenuNode("HeroSpin"));
  std::vector<int> heroes;
  eng::GameObject* ear = eng::GameObject::Create("Ear");
  GameEventBus::OnChangeNewHero.Add(ear, [&](int id) { heroes.push_back(id); });
  eng::GameObject* menu = FromAsset("ui/layers/MainMenuLayer", root->transform());
  ASSERT_TRUE(menu);
  menu->SetActive(true);  // its first frame initialises the menu
  Step();
  eng::GameObject* grid = menu->transform()->Find("HeroSpin/HeroWheel")->gameObject();
  EXPECT_TRUE(grid->activeSelf());
  RunOut();
  EXPECT_EQ(heroes, std::vector<int>{3});
  EXPECT_EQ(eng::PlayerPrefs::GetInt(HeroSpinWheel::HadJustPurchaseKey, -1), 0);
  UIMainMenuLayer::OnLayerInit.Invoke();  // once only
  RunOut(4);
  EXPECT_EQ(heroes, std::vector<int>{3});
  eng::Object::DestroyImmediate(ear);
}

// Every spin that cannot run or finish still ends: the grid put away, the queue's wait over
// and, once the play button was locked, unlocked again.
TEST_F(HeroSpinWheelTest, EverySpinThatCannotRunStillEnds) {
  struct Case {
    const char* label;
    std::function<void(HeroSpinWheel&)> spoil;
    bool viaTarget;  // a spin to a target (the purchase spin) rather than the automatic pick
    int target;
  };
  const std::vector<Case> cases = {
      {"no configuration", [](HeroSpinWheel& w) { w._heroSpinWheelConfig = nullptr; }, false, 0},
      {"an empty list", [](HeroSpinWheel& w) { w._heroSpinWheelConfig = std::make_shared<HeroSpinWheelConfig>(); }, false, 0},
      {"no hero to pick", [this](HeroSpinWheel&) { Own({0}); }, false, 0},
      {"no grid", [](HeroSpinWheel& w) { w.heroSpinWheelItems.clear(); }, true, 2},
      {"a target off the grid", [](HeroSpinWheel&) {}, true, 9},
  };
  OpenMenu();
  const auto config = Wheel()->_heroSpinWheelConfig;
  const auto items = Wheel()->heroSpinWheelItems;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeroSpinWheel* wheel = Wheel();
    wheel->_heroSpinWheelConfig = config;
    wheel->heroSpinWheelItems = items;
    Own({0, 1, 2, 3});
    c.spoil(*wheel);
    int ends = 0;
    eng::GameObject* ear = eng::GameObject::Create("Ear");
    HeroSpinWheel::OnWheelSpinCompleted.Add(ear, [&] { ++ends; });
    if (c.viaTarget) {
      GameEventBus::OnHeroPurchased.Invoke(c.target);
      UIMainMenuLayer::OnLayerInit.Invoke();
    } else {
      GameEventBus::SpinHeroWheel.Invoke();
    }
    Settle(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(GridShown());
    EXPECT_FALSE(PlayLocked());
    EXPECT_FALSE(wheel->IsSpinning());
    eng::Object::DestroyImmediate(ear);
  }
}

// A wheel destroyed mid-spin ends it silently.
TEST_F(HeroSpinWheelTest, DestroyingTheWheelCancelsItsSpinSilently) {
  OpenMenu();
  int ends = 0;
  HeroSpinWheel::OnWheelSpinCompleted.Add(kUnowned, [&] { ++ends; });
  GameEventBus::SpinHeroWheel.Invoke();
  SettleSeconds(1);
  eng::Object::DestroyImmediate(MenuNode("HeroSpin"));
  RunOut(6);
  EXPECT_EQ(ends, 0);
  HeroSpinWheel::OnWheelSpinCompleted.Set(nullptr);
}

class WheelEventTest : public HeroSpinWheelTest {
 protected:
  CheckShowHeroWheelSpin* MakeEvent() {
    eng::GameObject* go = eng::GameObject::Create("HeroWheelSpin");
    CheckShowHeroWheelSpin* e = go->AddComponent<CheckShowHeroWheelSpin>();
    e->State = GameState::MainMenu;
    return e;
  }
  bool Passes(CheckShowHeroWheelSpin* e) {
    auto check = e->CheckRequire();
    Step();
    return check.GetResult();
  }
};

TEST_F(WheelEventTest, PassesWithTwoHeroesBesidesTheDefaultAndEndsWithTheSpin) {
  CheckShowHeroWheelSpin* event = MakeEvent();
  Own({0, 1});
  EXPECT_FALSE(Passes(event));
  Own({1, 2});
  EXPECT_TRUE(Passes(event));
  OpenMenu();
  int ended = 0;
  event->EndEvent = [&] { ++ended; };
  event->Play();
  EXPECT_TRUE(GridShown());
  SettleSeconds(3);
  EXPECT_EQ(ended, 0);
  RunOut();
  EXPECT_EQ(ended, 1);
  HeroSpinWheel::OnWheelSpinCompleted.Invoke();  // the continuation went with its first call
  EXPECT_EQ(ended, 1);
}

TEST_F(WheelEventTest, WithoutAWheelTheEventEndsAtOnce) {
  CheckShowHeroWheelSpin* event = MakeEvent();
  ASSERT_TRUE(Passes(event));
  int ended = 0;
  event->EndEvent = [&] { ++ended; };
  event->Play();
  EXPECT_EQ(ended, 1);
}

// The switch-hero button: three ads a day, then 150 gems; too few gems opens the shop's gems;
// nothing is taken when no hero could be picked; a bought spin leaves it spent until the next
// run's end.
TEST_F(HeroSpinWheelTest, SwitchButtonPaysWithAdsThenGems) {
  LoadWheel(1);
  StartAds();
  ScriptShow("watched");
  OpenMenu();
  WatchAdsHeroBtn* button = SwitchButton();
  ASSERT_TRUE(button);
  ASSERT_TRUE(Shown(MenuNode("HeroSpin/SwitchHero/Button")));
  EXPECT_EQ(MenuText("HeroSpin/SwitchHero/Button/Count"), "3/3");
  record().DailyAdsWatchHeroCount = 2;
  GameEventBus::OnEndGamePlay.Invoke();
  EXPECT_EQ(MenuText("HeroSpin/SwitchHero/Button/Count"), "1/3");
  Tap("HeroSpin/SwitchHero/Button");
  SettleSeconds(2);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(record().DailyAdsWatchHeroCount, 3);
  EXPECT_TRUE(GridShown());
  EXPECT_FALSE(button->adsButton->IsInteractable());
  RunOut();
  EXPECT_FALSE(button->adsButton->IsInteractable());  // spent until the next run's end
  GameEventBus::OnEndGamePlay.Invoke();
  EXPECT_TRUE(button->adsButton->IsInteractable());
  EXPECT_EQ(MenuText("HeroSpin/SwitchHero/Button/Count"), "150");
  EXPECT_EQ(button->ShownIcon(), WatchAdsHeroBtn::Icon::Gem);

  // The fourth press of the day: gems.
  Reports();
  Tap("HeroSpin/SwitchHero/Button");
  Settle(3);
  EXPECT_EQ(wallet().Gem, 850);
  EXPECT_EQ(Reports(), std::vector<std::string>{"spend:Gem:WatchHero_MainMenu:150:1000>850"});
  RunOut();
  GameEventBus::OnEndGamePlay.Invoke();
  // No other hero to spin to: nothing is taken.
  Own({0, 1});
  Tap("HeroSpin/SwitchHero/Button");
  Settle(3);
  EXPECT_EQ(wallet().Gem, 850);
  EXPECT_FALSE(GridShown());
  EXPECT_TRUE(button->adsButton->IsInteractable());
  // Short of gems: the shop's gems tab is asked for and nothing is spent.
  Own({0, 1, 2, 3});
  wallet().Gem = 100;
  Tap("HeroSpin/SwitchHero/Button");
  Settle(4);
  EXPECT_EQ(wallet().Gem, 100);
  EXPECT_FALSE(GridShown());
}

TEST_F(HeroSpinWheelTest, SwitchButtonShowsTheSkipAdsIconWhilePassesAreHeld) {
  wallet().SkipAds = 1;
  OpenMenu();
  EXPECT_EQ(SwitchButton()->ShownIcon(), WatchAdsHeroBtn::Icon::SkipAds);
  wallet().SkipAds = 0;
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_EQ(SwitchButton()->ShownIcon(), WatchAdsHeroBtn::Icon::Ad);
}

}  // namespace
