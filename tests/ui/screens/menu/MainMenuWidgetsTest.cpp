// The main-menu layer from its shipped template and the widgets on it: the pointing hand, the
// campaign caption, the campaign strip, the profile widget, the energy-jar button, the
// switch-hero entry and the no-internet overlay.
#include <gtest/gtest.h>

#include "data/config/AvatarConfigSO.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/records/HeroSaveData.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/sprite/Sprite.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "MenuFixture.h"
#include "ui/framework/RectTransformStateHandle.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/menu/MMCheckSwitchHeroBtn.h"
#include "ui/screens/menu/MMEnergyJarButton.h"
#include "ui/screens/menu/MMItemBase.h"
#include "ui/screens/menu/ShowLayerAnimator.h"
#include "ui/screens/menu/UICampaignElement.h"
#include "ui/screens/menu/UICampaignManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/menu/UIMaintainInternetLayer.h"
#include "ui/screens/menu/UIPreviewNewRaceLayer.h"
#include "ui/screens/menu/UIProfileMainMenu.h"
#include "ui/screens/menu/UITimeLineLayer.h"

namespace {

using L = LayerType;

// An optional item whose wish to be shown the test sets.
class WantedItem : public MMItemBase {
 public:
  bool wanted = false;
  int asked = 0;
  bool CheckRequire() override {
    ++asked;
    return wanted;
  }
};

class MainMenuWidgetsTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The energy jar's popup, so its button has somewhere to lead once unlocked.
    Start({L::PopupEnergyJar});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  }
  void TearDown() override {
    eng::Application::SetInternetReachable(true);
    MenuFixture::TearDown();
  }
  void OpenMenu() {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowMainMenuLayer(d); });
    Step();  // the widgets' first frame
  }
  eng::GameObject* MenuNode(const std::string& path) const { return Node(L::MainMenuLayer, path); }
  std::string MenuText(const std::string& path) const {
    eng::GameObject* go = MenuNode(path);
    return go ? go->GetComponent<eng::Text>()->text() : "<none>";
  }
  // Opens the features whose lock is the energy jar's by moving its unlock to timeline 1.
  void UnlockEnergyJar() {
    auto locks = std::make_shared<LockFunctionConfigSO>(*holder().LockFunctionConfigSO);
    for (auto& row : locks->LockFunctionDatas)
      if (row.FunctionName == FunctionLock::EnergyJar) row.TimeLineUnlock = 1, row.EraUnlock = 1;
    holder().LockFunctionConfigSO = locks;
  }
};

TEST_F(MainMenuWidgetsTest, ThePointingHandShowsOnTheFirstLevelOnly) {
  for (auto [levelDisplay, hand] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {12, false}}) {
    record().LevelDisplay = levelDisplay;
    OpenMenu();
    EXPECT_TRUE(Visible(L::MainMenuLayer));
    EXPECT_EQ(Shown(MenuNode("Play/Hand")), hand) << levelDisplay;
  }
}

TEST_F(MainMenuWidgetsTest, TheCaptionNamesLevelTimelineAndEraAndOpensTheTimeline) {
  OpenMenu();
  EXPECT_EQ(MenuText("Caption/Level"), "Level 12");
  EXPECT_EQ(MenuText("Caption/Timeline"), "Timeline 2");
  EXPECT_EQ(MenuText("Caption/EraName"), TextUtility::GetI2(holder().CampaignConfigSO->GetEraDataById(2, 1)->EraName));
  // A language change refreshes it; missing configuration leaves it as it was.
  record().LevelDisplay = 13;
  GameEventBus::OnLanguageChanged.Invoke("en-US");
  EXPECT_EQ(MenuText("Caption/Level"), "Level 13");
  level().TimeLineId = 77;
  record().LevelDisplay = 14;
  UIMainMenuLayer::OnLayerInit.Invoke();
  EXPECT_EQ(MenuText("Caption/Level"), "Level 13");
  level().TimeLineId = 2;
  // Once the campaign loops back, the caption shows the display number, not the internal id.
  level().TimeLineIdDisplay = 6;
  UIMainMenuLayer::OnLayerInit.Invoke();
  EXPECT_EQ(MenuText("Caption/Timeline"), "Timeline 6");

  eng::InputSimulator::Tap("Canvas/Layers/MainMenuLayer(Clone)/Caption");
  EXPECT_GE(StepUntil([&] { return Visible(L::TimeLineLayer); }, 12), 0);
  auto* timeline = LayerAs<UITimeLineLayer>(L::TimeLineLayer);
  ASSERT_TRUE(timeline);
  EXPECT_FALSE(timeline->IsFromEndGame());
}

// Cells show the next levels from the current one, each in the state of its level's
// difficulty (+1 on the current level); the first cell looks up its own level.
TEST_F(MainMenuWidgetsTest, StripCellsShowLevelsByDifficulty) {
  struct Case {
    int levelDisplay;
    std::vector<int> states;
  };
  // The default table: Normal, Normal, Medium, Hard, Extreme, repeating; 20 rows, looping from 6.
  const std::vector<Case> table = {
      {1, {11, 10, 10}}, {3, {11, 20, 30}}, {4, {21, 30, 10}}, {5, {31, 10, 10}}, {19, {21, 30, 10}}, {20, {31, 10, 10}},
  };
  OpenMenu();
  auto* strip = MenuNode("CampaignStrip")->GetComponent<UICampaignManager>();
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->uiCampaignElement.size(), 3u);
  for (const Case& c : table) {
    record().LevelDisplay = c.levelDisplay;
    UIMainMenuLayer::OnLayerInit.Invoke();
    for (std::size_t i = 0; i < 3; ++i) {
      UICampaignElement* cell = strip->uiCampaignElement[i].Get();
      EXPECT_EQ(cell->CurrentLevel, c.levelDisplay + static_cast<int>(i));
      EXPECT_EQ(cell->levelTxt->text(), std::to_string(c.levelDisplay + static_cast<int>(i)));
      EXPECT_EQ(cell->StateDefault(), c.states[i]) << "level " << c.levelDisplay << " cell " << i;
    }
  }
  // The state reaches the cell's images: the current level's look differs from the others'.
  record().LevelDisplay = 3;
  UIMainMenuLayer::OnLayerInit.Invoke();
  auto colour = [&](int i) { return MenuNode("CampaignStrip/Cell" + std::to_string(i))->GetComponent<eng::Image>()->color(); };
  EXPECT_NE(colour(0), colour(1));
  EXPECT_NE(colour(1), colour(2));
  // A language change rewrites each caption from the cell's own level.
  strip->uiCampaignElement[1]->levelTxt->SetText("stale");
  GameEventBus::OnLanguageChanged.Invoke("en-US");
  EXPECT_EQ(strip->uiCampaignElement[1]->levelTxt->text(), "4");
}

TEST_F(MainMenuWidgetsTest, AvatarAndFrameFollowTheRecordAndFrameZeroIsNoFrame) {
  // Sprites the headless library has, so the pictures can be told apart.
  auto avatars = std::make_shared<AvatarConfigSO>(*holder().AvatarConfigSO);
  avatars->avatarConfigList[1].AvatarIcon.Address = "ui/circle";
  avatars->avatarConfigList[2].AvatarIcon.Address = "ui/knob";
  avatars->OnLoaded(ConfigCheck("avatars"));
  holder().AvatarConfigSO = avatars;
  auto frames = std::make_shared<FrameConfigSO>(*holder().FrameConfigSO);
  for (auto& f : frames->frameConfigList) f.FrameIcon.Address = "ui/frame";
  frames->OnLoaded(ConfigCheck("frames"));
  holder().FrameConfigSO = frames;
  record().AvatarId = 1;
  record().FrameId = 0;
  OpenMenu();
  auto* profile = MenuNode("Profile")->GetComponent<UIProfileMainMenu>();
  ASSERT_TRUE(profile);
  auto sprite = [](const eng::Ref<eng::Image>& i) { return i->sprite() ? i->sprite()->name() : std::string("-"); };
  EXPECT_EQ(sprite(profile->avatarImage), "circle");
  EXPECT_FALSE(profile->frameImage->enabled());

  struct Step {
    int avatar, frame;
    std::string avatarSprite;
    bool frameShown;
  };
  for (Step s : {Step{2, 1, "knob", true}, Step{999, 0, "knob", false}, Step{1, 999, "circle", false}, Step{1, 2, "circle", true}}) {
    record().AvatarId = s.avatar;
    record().FrameId = s.frame;
    GameEventBus::OnAvatarChange.Invoke();
    GameEventBus::OnFrameChange.Invoke();
    EXPECT_EQ(sprite(profile->avatarImage), s.avatarSprite) << s.avatar;  // unknown: left as it was
    EXPECT_EQ(profile->frameImage->enabled(), s.frameShown) << s.frame;
    if (!s.frameShown) {
      EXPECT_FALSE(profile->frameImage->sprite());
    }
  }
}

TEST_F(MainMenuWidgetsTest, TheEnergyJarButtonIsHiddenWhileLockedAndShowsItsFillCappedAtCapacity) {
  IAPProduct jar;
  jar.Category = IAPCategory::EnergyJarPack;
  jar.ProductID = "energy_jar";
  RewardItem fill;
  fill.RewardType = RewardType::Energy;
  fill.Quantity = 5;
  jar.Rewards = {fill};
  int asked = 0;
  auto provider = GameEventBus::GetIAPProductByCategory.Add(kUnowned, [&](IAPCategory c) -> const IAPProduct* {
    if (c != IAPCategory::EnergyJarPack) return nullptr;  // the menu's offer buttons ask for theirs
    ++asked;
    return &jar;
  });
  level().TimeLineIdDisplay = 1;
  level().EraId = 3;
  OpenMenu();
  EXPECT_FALSE(Shown(MenuNode("EnergyJar")));  // the jar opens at timeline 1, era 4

  UnlockEnergyJar();
  auto* button = MenuNode("EnergyJar")->GetComponent<MMEnergyJarButton>();
  for (auto [count, shown] : std::vector<std::pair<int, std::string>>{{2, "2/5"}, {7, "5/5"}, {5, "5/5"}}) {
    record().EnergyJarCount = count;
    UIMainMenuLayer::OnLayerInit.Invoke();
    EXPECT_TRUE(Shown(MenuNode("EnergyJar")));
    EXPECT_EQ(MenuText("EnergyJar/Count"), shown) << count;
  }
  EXPECT_EQ(asked, 1);  // looked up once and kept
  record().EnergyJarCount = 3;
  GameEventBus::OnConsumeHeartAnimCompleted.Invoke();
  EXPECT_EQ(MenuText("EnergyJar/Count"), "3/5");
  EXPECT_EQ(GameEventBus::GetEnergyJarButtonRectTransform.Ask(), button->transform());
  // A bought jar refreshes the count one frame after the purchase completes.
  record().EnergyJarCount = 4;
  PurchaseManager::Instance()->RunRewardAction("energy_jar");
  EXPECT_EQ(MenuText("EnergyJar/Count"), "3/5");
  Step();
  EXPECT_EQ(MenuText("EnergyJar/Count"), "4/5");
  GameEventBus::GetIAPProductByCategory.Remove(provider);
}

TEST_F(MainMenuWidgetsTest, TheSwitchHeroEntryNeedsTwoHeroesBesidesTheDefaultOne) {
  eng::GameObject* go = eng::GameObject::Create("SwitchHero");
  eng::GameObject* entry = eng::GameObject::Create("Entry", go->transform());
  auto check = go->AddComponent<MMCheckSwitchHeroBtn>();
  check->switchHeroBtn = entry;
  for (auto [owned, shown] : std::vector<std::pair<std::vector<int>, bool>>{
           {{0}, false}, {{0, 1}, false}, {{0, 1, 2}, true}, {{1, 2}, true}, {{}, false}}) {
    eng::OrderedMap<std::int32_t, RecordRef<HeroSaveData>> heroes;
    for (int id : owned) heroes[id] = std::make_shared<HeroSaveData>();
    record().OwnedHeroList = heroes;
    UIMainMenuLayer::OnLayerInit.Invoke();
    EXPECT_EQ(entry->activeSelf(), shown) << owned.size();
  }
  eng::OrderedMap<std::int32_t, RecordRef<HeroSaveData>> two;
  two[0] = std::make_shared<HeroSaveData>();
  two[1] = std::make_shared<HeroSaveData>();
  record().OwnedHeroList = two;
  UIMainMenuLayer::OnLayerInit.Invoke();
  EXPECT_FALSE(entry->activeSelf());
  record().OwnedHeroList->operator[](3) = std::make_shared<HeroSaveData>();
  GameEventBus::OnHeroPurchased.Invoke(3);  // a purchase refreshes it
  EXPECT_TRUE(entry->activeSelf());
}

// Optional items are asked again each time the menu shows, and the show animator plays its
// parts from state 0 to state 1 each time.
TEST_F(MainMenuWidgetsTest, EachShowReevaluatesOptionalItemsAndReplaysTheShowAnimation) {
  OpenMenu();
  auto* menu = LayerAs<UIMainMenuLayer>(L::MainMenuLayer);
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Extras", menu->transform());
  go->SetActive(false);
  eng::GameObject* shown = eng::GameObject::Create("Shown", go->transform());
  auto item = go->AddComponent<WantedItem>();
  item->mUIMainMenuLayer = menu;
  item->mainItem = shown;
  auto states = go->AddComponent<RectTransformStateHandle>();
  states->rectTransform = static_cast<eng::RectTransform*>(go->transform());
  states->duration = 0.5f;
  states->stateDatas = {{0, {0.f, -300.f}, eng::Vector3(1.f), {100.f, 100.f}}, {1, {0.f, 0.f}, eng::Vector3(1.f), {100.f, 100.f}}};
  auto animator = go->AddComponent<ShowLayerAnimator>();
  animator->layerBase = menu;
  animator->animationStateBases = {eng::Ref<AnimationStateBase>(states.Get())};
  go->SetActive(true);
  auto* rect = static_cast<eng::RectTransform*>(go->transform());
  for (bool wanted : {true, false, true}) {
    item->wanted = wanted;
    rect->SetAnchoredPosition({0.f, 50.f});
    menu->ShowLayerAsync();
    EXPECT_EQ(shown->activeSelf(), wanted);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.f);  // state 0 at once
    Seconds(0.6f);
    EXPECT_NEAR(rect->anchoredPosition().y, 0.f, 0.01f);  // then smoothly to state 1
  }
  EXPECT_EQ(item->asked, 3);
}

// The sign follows the network every 2 s and at once when the overlay is enabled; its place
// depends on the game state.
TEST_F(MainMenuWidgetsTest, TheNoInternetSignFollowsTheNetworkEveryTwoSeconds) {
  OpenMenu();
  auto* overlay = LayerAs<UIMaintainInternetLayer>(L::MaintainInternetLayer);
  ASSERT_TRUE(overlay);
  eng::GameObject* sign = overlay->noInternetGO.Get();
  auto* rect = static_cast<eng::RectTransform*>(sign->transform());
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -260.f);  // the main menu's place
  EXPECT_FALSE(sign->activeSelf());
  Seconds(2.1f);  // align on the tick
  eng::Application::SetInternetReachable(false);
  const int frames = StepUntil([&] { return sign->activeSelf(); }, 200);
  EXPECT_GT(frames, 0);
  EXPECT_LE(frames, 121);
  eng::Application::SetInternetReachable(true);
  overlay->gameObject()->SetActive(false);
  overlay->gameObject()->SetActive(true);
  EXPECT_FALSE(sign->activeSelf());  // enabling refreshes at once

  GameStateManager::Instance()->SetGameState(GameState::InGame);
  overlay->InitData();
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -160.f);  // a run's place
}

TEST_F(MainMenuWidgetsTest, TheNewEraPreviewGrowsInOnUnscaledTimeAndKeepsAPictureItLacks) {
  auto* preview = [&] {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowPreviewNewRaceLayer(d); });
    return LayerAs<UIPreviewNewRaceLayer>(L::PreviewNewRaceLayer);
  }();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->eraNameText->text(), TextUtility::GetI2(holder().CampaignConfigSO->GetEraDataById(2, 1)->EraName));
  eng::Time::SetTimeScale(0.f);  // the game waits; the picture still grows
  Seconds(0.4f);
  const float mid = preview->eraImage->transform()->localScale().x;
  EXPECT_GT(mid, 0.1f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(preview->eraImage->transform()->localScale().x, 1.f);
  EXPECT_FLOAT_EQ(preview->eraImage->transform()->localScale().y, 1.f);
  eng::Time::SetTimeScale(1.f);

  // An era index without a picture keeps the one the image had.
  preview->eraImage->SetSprite("ui/knob");
  preview->eraSprites.resize(1);
  preview->InitData();
  EXPECT_EQ(preview->eraImage->sprite()->name(), "knob");
  EXPECT_FLOAT_EQ(preview->eraImage->transform()->localScale().x, 0.f);
}

}  // namespace
