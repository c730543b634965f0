// The hero detail display's three roads (buy with gems, unlock with ads, upgrade with
// trophies) through taps on the shipped squad screen, and the 3D preview's pool.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/wheel/CrowdLook.h"
#include "engine/ui/widgets/Button.h"
#include "framework/core/PoolManager.h"
#include "framework/kits/FoundationTypes.h"
#include "framework/core/ReturnToMyPool.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/UIHeroPreviewManager.h"
#include "ui/screens/heroes/UIPetPreviewManager.h"

namespace {

using heroes_test::HeroesFixture;

// The handlers write the game's events into one list of strings, in the order they arrive.
// Comparing the whole list therefore checks the order and also that nothing else was raised.
class HeroDetailsTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    GameEventBus::OnHeroPurchased.Add(kUnowned, [this](std::int32_t id) { events.push_back("purchased " + std::to_string(id)); });
    GameEventBus::OnHeroUpgraded.Add(kUnowned, [this](std::int32_t id) { events.push_back("upgraded " + std::to_string(id)); });
    GameEventBus::OnHeroAdsProgressChanged.Add(kUnowned, [this](std::int32_t id) { events.push_back("ads " + std::to_string(id)); });
    GameEventBus::OnCompleteHeroTutorial.Add(kUnowned, [this] { events.push_back("tutorial done"); });
    GameEventBus::OnUpgradeHeroSuccess.Add(kUnowned, [this](eng::Vector4 c) { colors.push_back(c); });
  }
  void TearDown() override {
    // The handlers capture this and have no owner to remove them, so the events are emptied before
    // the fixture goes away. A later Invoke would otherwise reach a destroyed test. The loop takes
    // the three events that carry a hero id; the other two have different signatures and are
    // cleared one by one.
    for (auto* e : {&GameEventBus::OnHeroPurchased, &GameEventBus::OnHeroUpgraded, &GameEventBus::OnHeroAdsProgressChanged})
      e->Set(nullptr);
    GameEventBus::OnCompleteHeroTutorial.Set(nullptr);
    GameEventBus::OnUpgradeHeroSuccess.Set(nullptr);
    HeroesFixture::TearDown();
  }
  // Raises the event that a tap on a hero card raises, then clears the list, so a test sees only
  // what its own action causes. The colors are not cleared.
  void Select(int heroId) {
    GameEventBus::OnHeroCardClicked.Invoke(heroId);
    Step();
    events.clear();
  }
  bool RefillShown() const {
    LayerBase* refill = manager->GetLayerBase(LayerType::PopupRefillGemLayer);
    // The layer may not exist yet, in which case the refill counts as not shown.
    return refill && refill->IsActive();
  }
  std::string Detail(const std::string& path) const { return SquadText("HeroPanel/Detail/" + path); }
  bool DetailShown(const std::string& path) const { return Shown(Squad("HeroPanel/Detail/" + path)); }

  std::vector<std::string> events;
  std::vector<eng::Vector4> colors;
};

TEST_F(HeroDetailsTest, BuyingWithGemsChargesGrantsAndReports) {
  OpenSquad();
  Select(1);
  EXPECT_EQ(Detail("Actions/Purchase/Buy/Price"), Gem("450"));
  EXPECT_TRUE(Display()->purchaseNotifyScaleAnim->IsPlaying());
  TapSquad("HeroPanel/Detail/Actions/Purchase/Buy");
  Step(6);  // a tap plays over a few frames
  EXPECT_EQ(wallet().Gem, 550);
  ASSERT_TRUE(DataManager::HasHero(1));
  EXPECT_EQ(DataManager::GetHeroLevel(1), 1);
  EXPECT_EQ(record().LastLevelPurchaseHero, 12);
  EXPECT_EQ(record().NewHeroBoostId, 1);
  const auto* wheel = holder().HeroSpinWheelConfig.get();
  // The boost length comes from the spin wheel's config, with 3 games when there is none.
  EXPECT_EQ(record().NewHeroBoostRemainingGames, wheel ? wheel->NewHeroBoostGames : 3);
  EXPECT_EQ(events, std::vector<std::string>{"purchased 1"});
  // The report carries the price and the balance before and after: 1000 - 450 = 550.
  EXPECT_EQ(Reports(), std::vector<std::string>{"spend:Gem:buy_hero_samurai:450:1000>550"});
  // The display turns to the upgrade block.
  EXPECT_FALSE(DetailShown("Actions/Purchase"));
  EXPECT_TRUE(DetailShown("Actions/Upgrade"));
  // The card in the list has to unlock as well, not just the detail block.
  EXPECT_EQ(Cards()->GetCardByHeroId(1)->IsLocked(), false);
  // Bought once: the data service refuses a second grant.
  EXPECT_FALSE(DataManager::PurchaseHero(1, false));
  // A second press on the same hero (a double tap before the panel turned) costs nothing.
  Display()->OnPurchaseButtonClicked();
  Step(3);
  EXPECT_EQ(wallet().Gem, 550);
  EXPECT_EQ(events, std::vector<std::string>{"purchased 1"});
}

TEST_F(HeroDetailsTest, ShortOfGemsOpensTheRefillAndChangesNothing) {
  // One gem short of the price of 450, the closest balance that must still be refused.
  wallet().Gem = 449;
  OpenSquad();
  Select(1);
  EXPECT_FALSE(Display()->purchaseNotifyScaleAnim->IsPlaying());
  // The handler is called directly, so the refusal has to come from the handler itself and not
  // from the state of the button.
  Display()->OnPurchaseButtonClicked();
  Step(3);
  EXPECT_TRUE(RefillShown());
  EXPECT_EQ(wallet().Gem, 449);
  EXPECT_FALSE(DataManager::HasHero(1));
  EXPECT_TRUE(events.empty());
}

TEST_F(HeroDetailsTest, AdsCountTowardsTheHeroAndTheLastOneGrantsItWithoutGems) {
  // With this set-up hero 2 is offered for ads and not for gems, as the checks after Select
  // confirm. It starts at 3 of 5 ads, so one more ad still falls short of the hero.
  Own(1, 1);
  MarkAdOfferShown(true);
  (*record().HeroAdsWatchedCount)[2] = 3;
  StartAds();
  ScriptShow("watched");
  OpenSquad();
  Select(2);
  EXPECT_FALSE(DetailShown("Actions/Purchase"));
  ASSERT_TRUE(DetailShown("Actions/WatchAds"));
  EXPECT_EQ(Detail("Actions/WatchAds/Text"), "<sprite name=ads> 3/5");
  TapSquad("HeroPanel/Detail/Actions/WatchAds");
  SettleSeconds(2);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(record().HeroAdsWatchedCount->at(2), 4);
  // Below the goal only progress is reported. The detail text and the price on the hero's card
  // must both follow the new count.
  EXPECT_EQ(events, std::vector<std::string>{"ads 2"});
  EXPECT_EQ(Detail("Actions/WatchAds/Text"), "<sprite name=ads> 4/5");
  EXPECT_EQ(SquadText("HeroPanel/Cards/Viewport/Content/Hero2/Price"), "<sprite name=ads> 4/5");
  EXPECT_FALSE(DataManager::HasHero(2));
  // A skip-ads pass stands for the fifth ad: no ad plays, the pass is spent, the hero granted.
  wallet().SkipAds = 1;
  // The pass was written straight into the wallet, which redraws nothing, so the display is filled
  // again before its icon is read.
  Display()->DisplayHeroInfo(2);
  EXPECT_EQ(Detail("Actions/WatchAds/Text"), "<sprite name=skipads> 4/5");
  events.clear();
  TapSquad("HeroPanel/Detail/Actions/WatchAds");
  SettleSeconds(1);
  // Still the one ad from before: the pass took the place of the fifth.
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(wallet().SkipAds, 0);
  EXPECT_TRUE(DataManager::HasHero(2));
  EXPECT_EQ(wallet().Gem, 1000);
  // The step that completes the count reports the purchase alone, with no progress event beside
  // it.
  EXPECT_EQ(events, std::vector<std::string>{"purchased 2"});
  EXPECT_TRUE(DetailShown("Actions/Upgrade"));
  EXPECT_FALSE(DetailShown("Actions/WatchAds"));
}

TEST_F(HeroDetailsTest, AnAdNotEarnedCountsNothing) {
  Own(1, 1);
  MarkAdOfferShown(true);
  StartAds();
  OpenSquad();
  Select(2);
  // Both outcomes run on the same open screen, and the count must still be 0 after each of them.
  for (const char* outcome : {"hiddenEarly", "displayFailed"}) {
    ScriptShow(outcome);
    TapSquad("HeroPanel/Detail/Actions/WatchAds");
    SettleSeconds(2);
    EXPECT_EQ(HeroShopRules::AdsWatched(2), 0) << outcome;
  }
  EXPECT_TRUE(events.empty());
}

// Starts with 20 trophies, enough for one upgrade at 16. The 4 left over do not pay for the next
// level, so the same hero also serves for the refused press.
TEST_F(HeroDetailsTest, UpgradesPayTrophiesAndStopAtTheTopLevel) {
  Own(1, 1);
  wallet().Trophy = 20;
  OpenSquad();
  Select(1);
  // Timeline 2's second level costs 16 trophies and hits for more.
  EXPECT_EQ(Detail("Actions/Upgrade/Button/Price"), "<sprite name=\"trophy\"> 16");
  // Kept so that the attack text can be compared after the upgrade without writing the table's
  // damage into the test.
  const std::string before = Detail("Header/Attack");
  TapSquad("HeroPanel/Detail/Actions/Upgrade/Button");
  Step(6);  // a tap plays over a few frames
  EXPECT_EQ(wallet().Trophy, 4);
  EXPECT_EQ(wallet().Gem, 1000);
  EXPECT_EQ(DataManager::GetHeroLevel(1), 2);
  EXPECT_EQ(events, std::vector<std::string>{"upgraded 1"});
  ASSERT_EQ(colors.size(), 1u);
  // The success event carries the base color of the upgraded hero.
  EXPECT_EQ(colors[0], HeroShopRules::Hero(1)->ColorBase);
  EXPECT_NE(Detail("Header/Attack"), before);
  // The attack pop played on the rise.
  Step(6);
  // The scale is sampled while the pop is still running, so the number of steps before this line
  // matters: once the pop has ended the scale no longer shows it.
  EXPECT_GT(Squad("HeroPanel/Detail/Header/Attack")->transform()->localScale().x, 1.01f);
  // Short of trophies: the button is dimmed; pressed anyway, the refill opens and nothing moves.
  EXPECT_FALSE(Display()->upgradeButton->interactable());
  EXPECT_TRUE(DetailShown("Actions/Upgrade/Button/Dim"));
  events.clear();
  Display()->OnUpgradeButtonClicked();
  Step(3);
  EXPECT_TRUE(RefillShown());
  EXPECT_EQ(DataManager::GetHeroLevel(1), 2);
  EXPECT_EQ(wallet().Trophy, 4);
  EXPECT_TRUE(events.empty());
}

TEST_F(HeroDetailsTest, TheTopLevelAndAMissingRowLeaveNothingToBuy) {
  Own(1, 10);
  // More trophies than needed, so a refused upgrade cannot be put down to the price.
  wallet().Trophy = 9999;
  OpenSquad();
  Select(1);
  EXPECT_EQ(Detail("Actions/Upgrade/Button/Price"), TextUtility::GetI2("ui_maxlevel"));
  EXPECT_FALSE(Display()->upgradeButton->interactable());
  Display()->OnUpgradeButtonClicked();
  EXPECT_EQ(DataManager::GetHeroLevel(1), 10);
  // A table without the next level's row hides the block; a press does nothing.
  auto era = holder().GetCurrentEraConfig();
  ASSERT_TRUE(era && era->HeroList);
  auto saved = era->HeroList;
  // The rows are cut in a copy, and the original table goes back at the end. Only EXPECT is used
  // while the copy is in place, since a failing ASSERT would return before the restore.
  auto cut = std::make_shared<HeroListDataSO>(*saved);
  cut->HeroList[1].UpgradeInfoList.resize(10);
  // Index 2 is the row of level 3, as index 1 is the row of level 2. With its level set to 0, a
  // search for level 3 finds nothing.
  cut->HeroList[1].UpgradeInfoList[2].Level = 0;
  // The copy may bring along a lookup built from the old rows, which would still lead to the row
  // just blanked.
  cut->HeroList[1].DropLookup();
  era->HeroList = cut;
  // At level 2 the next level is 3, the one whose row is now missing.
  Own(1, 2);
  Display()->DisplayHeroInfo(1);
  EXPECT_FALSE(DetailShown("Actions/Upgrade"));
  Display()->OnUpgradeButtonClicked();
  EXPECT_EQ(DataManager::GetHeroLevel(1), 2);
  EXPECT_EQ(wallet().Trophy, 9999);
  // The attack is still read from the row of the current level, so a missing next row does not
  // affect it.
  EXPECT_EQ(Detail("Header/Attack"), "ATK: " + std::to_string(saved->HeroList[1].UpgradeInfoList[1].StatOverride.Damage));
  era->HeroList = nullptr;
  Display()->DisplayHeroInfo(1);
  // Without any hero table the display falls back to an attack of 1.
  EXPECT_EQ(Detail("Header/Attack"), "ATK: 1");
  era->HeroList = saved;
}

TEST_F(HeroDetailsTest, DuringTheTutorialTheFirstUpgradeIsFreeAndEndsIt) {
  // Set before the squad screen opens, so that the screen is built with the tutorial's free price.
  HeroScreenState::Get().IsInTutorial = true;
  wallet().Trophy = 0;
  OpenSquad();
  // No hero is selected here: the screen opens on hero 3 by itself, as the upgrade event below
  // shows.
  EXPECT_EQ(Detail("Actions/Upgrade/Button/Price"), TextUtility::GetI2("free"));
  EXPECT_TRUE(Display()->upgradeButton->interactable());
  events.clear();
  TapSquad("HeroPanel/Detail/Actions/Upgrade/Button");
  Step(6);  // a tap plays over a few frames
  // The tutorial ends before the upgrade is reported, so a listener to the upgrade already finds
  // it finished.
  EXPECT_EQ(events, (std::vector<std::string>{"tutorial done", "upgraded 3"}));
  EXPECT_EQ(DataManager::GetHeroLevel(3), 2);
  EXPECT_EQ(wallet().Trophy, 0);
}

// ---------------------------------------------------------------- preview

class HeroPreviewTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    // The models' look is the run's (registered with the gameplay types in the game).
    if (!eng::ComponentRegistry::Find(std::type_index(typeid(CrowdLook)))) eng::RegisterComponent<CrowdLook>("CrowdLook");
    eng::GameObject::Create("Pools")->AddComponent<PoolManager>();
    eng::GameObject* root = eng::GameObject::Create("HeroPreview");
    container = eng::GameObject::Create("Container", root->transform());
    // Placed away from the origin so that local and world positions differ. A model put at zero in
    // world space would then fail the check for a local position of zero.
    container->transform()->SetPosition({5.f, 1.f, 2.f});
    preview = root->AddComponent<UIHeroPreviewManager>().Get();
    // The container is assigned after the component is added but before the first Step, by the end
    // of which hero 0 is already on show.
    preview->previewContainer = container->transform();
    Step();
  }
  int Children() const { return container->transform()->childCount(); }
  eng::GameObject* container = nullptr;
  UIHeroPreviewManager* preview = nullptr;
};

TEST_F(HeroPreviewTest, StartsOnHeroZeroAndReusesItsModelsOverManySelections) {
  ASSERT_TRUE(preview->CurrentPreview());
  EXPECT_EQ(preview->CurrentHeroId(), 0);
  for (int i = 0; i < 100; ++i) {
    // Cycles through heroes 1, 2 and 3. Hero 0 comes only from the start.
    GameEventBus::OnHeroCardClicked.Invoke(1 + i % 3);
    Step();
  }
  // Three heroes were shown: three models, one of them live.
  EXPECT_EQ(Children(), 4);
  int live = 0;
  for (int i = 0; i < Children(); ++i) live += container->transform()->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(live, 1);
  HeroPreviewController* shown = preview->CurrentPreview();
  ASSERT_TRUE(shown);
  // The last pass has i = 99, and 99 % 3 is 0, so hero 1 is showing.
  EXPECT_EQ(preview->CurrentHeroId(), 1 + 99 % 3);
  const auto* t = shown->transform();
  EXPECT_EQ(t->localPosition(), eng::Vector3(0.f));
  EXPECT_EQ(t->localScale(), eng::Vector3(1.f));
  // The same hero again keeps its model and plays the effect on it.
  preview->ShowHeroPreview(preview->CurrentHeroId(), true);
  EXPECT_EQ(preview->CurrentPreview(), shown);
}

TEST_F(HeroPreviewTest, TheInteractionPlaysTheAttackAndAScalePulseThatReturnsToOne) {
  preview->ShowHeroPreview(2, false);
  HeroPreviewController* p = preview->CurrentPreview();
  ASSERT_TRUE(p && p->animator);
  p->PlayInteractionEffect();
  // Read before the next Step, while no frame has had the chance to use the trigger up.
  EXPECT_TRUE(p->animator->GetTrigger("Attack"));
  float peak = 0.f;
  // The highest scale is collected over the frames because the peak need not fall on a known one.
  // Thirty steps are also enough for the pulse to end, so the scale read after the loop is the
  // resting one.
  for (int f = 0; f < 30; ++f) {
    Step();
    peak = std::max(peak, p->modelRoot->localScale().x);
  }
  EXPECT_NEAR(peak, 1.15f, 0.02f);
  EXPECT_NEAR(p->modelRoot->localScale().x, 1.f, 1e-3f);
  // Put away mid-pulse, the model comes back at rest.
  p->PlayInteractionEffect();
  // Six steps lie well inside the thirty above, so the model is switched off while the pulse is
  // still running.
  Step(6);
  p->gameObject()->SetActive(false);
  EXPECT_EQ(p->modelRoot->localPosition(), eng::Vector3(0.f));
}

}  // namespace

namespace {

// The shipped main scene's preview stage: its own pools (without them no model ever spawned in
// the game) and the hero and pet stages the squad screen's cameras look at.
class MenuPreviewStageTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    if (!eng::ComponentRegistry::Find(std::type_index(typeid(CrowdLook)))) eng::RegisterComponent<CrowdLook>("CrowdLook");
    // The template creates components by their type names, so the types must be registered before
    // FromJson runs.
    FoundationTypes::Register();
    std::ifstream in(eng::Application::assetsPath() / "scenes" / "S_Main.json");
    // With exceptions turned off, unreadable text gives a discarded value, which the is_object
    // check then catches, as it does when the file cannot be opened. A fatal failure in SetUp also
    // keeps the test body from running.
    const eng::OrderedJson scene = eng::OrderedJson::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    // Only the two roots that the previews need are built, so the test does not depend on the rest
    // of the main scene.
    for (const auto& root : scene["roots"])
      if (root.value("name", "") == "Pools" || root.value("name", "") == "PreviewStage") {
        std::string error;
        auto t = eng::Template::FromJson(root, "S_Main.json", &error);
        ASSERT_TRUE(t) << error;
        eng::Instantiate(*t, nullptr);
      }
    // Lets the new objects start, which puts hero 0 on the stage before the test asks for another
    // one.
    Step();
  }
};

TEST_F(MenuPreviewStageTest, TheSceneSpawnsTheHeroAndPetModelsOnItsStage) {
  // The pools here come from the scene file. HeroPreviewTest creates its own and so would not
  // notice if the scene lacked them.
  ASSERT_TRUE(PoolManager::Instance()) << "the main scene brings the pools the previews take their models from";
  UIHeroPreviewManager* heroes = UIHeroPreviewManager::Existing();
  ASSERT_TRUE(heroes && heroes->previewContainer);
  heroes->ShowHeroPreview(3, false);
  // Hero 0's model (shown at start) went back to its pool; hero 3's is the one showing.
  eng::Transform* container = heroes->previewContainer.Get();
  std::vector<eng::GameObject*> shown;
  for (int i = 0; i < container->childCount(); ++i)
    if (container->GetChild(i)->gameObject()->activeInHierarchy()) shown.push_back(container->GetChild(i)->gameObject());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->GetComponent<HeroPreviewController>());

  UIPetPreviewManager* pets = UIPetPreviewManager::Existing();
  ASSERT_TRUE(pets);
  ASSERT_EQ(pets->previewContainers.size(), 2u);
  // Shows pet 1 in the first of the two containers; the second must stay empty.
  pets->ShowPetPreview(1, 0);
  EXPECT_TRUE(pets->PreviewIn(0));
  EXPECT_FALSE(pets->PreviewIn(1));
}

}  // namespace
