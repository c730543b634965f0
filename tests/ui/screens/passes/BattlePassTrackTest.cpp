#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/BattlePassItem.h"
#include "ui/screens/passes/UIActivePremiumBPButton.h"
#include "ui/screens/passes/UIPopupBattlePassActive.h"

namespace {

using passes_test::Milestone;
using passes_test::Reward;
using passes_test::Season;

constexpr int kGun = 7;

// Level 1 cash and gems, level 2 a gun on both lanes, level 3 nothing free; three points a level.
class BattlePassTrackTest : public passes_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    Configure({Season(1, 7,
                      {Milestone(1, 3, Reward(RewardType::Cash, 100), Reward(RewardType::Gem, 10)),
                       Milestone(2, 3, Reward(RewardType::Gun, 1, kGun), Reward(RewardType::Gun, 1, kGun + 1)),
                       Milestone(3, 3, Reward(RewardType::None, 0), Reward(RewardType::Gem, 30)),
                       Milestone(4, 3, Reward(RewardType::Cash, 400), Reward(RewardType::Gem, 40))})});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  }
  static bool Badge(const eng::Ref<NotifyScaleAnim>& b) { return b && b->IsPlaying(); }
  static bool Holds(const NullableList<std::int32_t>& l, int v) { return l && std::count(l->begin(), l->end(), v) == 1; }
  void CloseRewardPopup() {
    eng::InputSimulator::Tap("Canvas/Layers/PopupRewardLayer(Clone)/Window/Claim");
    Step(30);
  }
  bool RewardPopupOpen() const { return manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupRewardLayer) != 0; }
};

// A claim is recorded with its reward in one save: a process that dies with the reward popup
// open starts again with the level claimed and the reward held, once, in both lanes.
TEST_F(BattlePassTrackTest, AClaimSurvivesTheAppDyingWithThePopupOpen) {
  struct Lane {
    const char* name;
    bool premium;
  };
  for (Lane lane : {Lane{"free", false}, Lane{"premium", true}}) {
    SCOPED_TRACE(lane.name);
    Running(1, 1, 0).IsPremium = true;
    wallet().Cash = 0;
    wallet().Gem = 0;
    Open();
    UIBPMilestoneItem* row = Row(1);
    ASSERT_TRUE(row);
    BattlePassRewardCell* cell = lane.premium ? static_cast<BattlePassRewardCell*>(row->premiumReward.Get())
                                              : static_cast<BattlePassRewardCell*>(row->basicReward.Get());
    cell->OnButtonClicked();
    Step(3);
    ASSERT_TRUE(RewardPopupOpen());
    // The process dies here; the next start reads the file.
    Restart();
    const auto& saved = *DataManager::PlayerData;
    EXPECT_TRUE(Holds(lane.premium ? saved.BattlePassData->PremiumRewardList : saved.BattlePassData->BasicRewardList, 1));
    EXPECT_EQ(lane.premium ? saved.Currency->Gem : saved.Currency->Cash, lane.premium ? 10 : 100);
    // The new start's screen offers nothing more for the level.
    manager->CloseLastLayerGroup();
    Step(4);
    UIBattlePassLayer* layer = LayerAs<UIBattlePassLayer>(LayerType::BattlePassLayer);
    layer->InitData();
    Step(2);
    row = Row(1);
    cell = lane.premium ? static_cast<BattlePassRewardCell*>(row->premiumReward.Get())
                        : static_cast<BattlePassRewardCell*>(row->basicReward.Get());
    EXPECT_FALSE(Badge(lane.premium ? row->premiumCardNotify : row->basicCardNotify));
    EXPECT_TRUE(Shown(cell->rewardedLock.Get()));
    cell->OnButtonClicked();
    Step(3);
    EXPECT_FALSE(RewardPopupOpen());
    EXPECT_EQ(lane.premium ? wallet().Gem : wallet().Cash, lane.premium ? 10 : 100);
    // The completion of the popup that died is never run; one closed now adds nothing twice.
    cell->OnClaimComplete();
    EXPECT_TRUE(Holds(lane.premium ? pass().PremiumRewardList : pass().BasicRewardList, 1));
  }
}

// Which taps claim: reached and unclaimed only; the premium lane also needs the pass, and a
// premium cell tapped without it opens the offer whatever its level.
TEST_F(BattlePassTrackTest, TapsClaimOnlyWhatIsOwed) {
  struct Case {
    const char* name;
    int level;
    bool premium;
    bool claimedBefore;
    bool hasPass;
    bool granted;
    bool offerOpens;
  };
  const std::vector<Case> cases = {
      {"free, reached", 1, false, false, false, true, false},
      {"free, not reached", 4, false, false, false, false, false},
      {"free, claimed", 1, false, true, false, false, false},
      {"premium without the pass, reached", 1, true, false, false, false, true},
      {"premium without the pass, not reached", 4, true, false, false, false, true},
      {"premium with the pass", 1, true, false, true, true, false},
      {"premium with the pass, not reached", 4, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattlePassSaveData& p = Running(1, 3, 0);
    p.IsPremium = c.hasPass;
    if (c.claimedBefore) (c.premium ? p.PremiumRewardList : p.BasicRewardList)->push_back(c.level);
    wallet().Cash = wallet().Gem = 0;
    Open();
    UIBPMilestoneItem* row = Row(c.level);
    ASSERT_TRUE(row);
    BattlePassRewardCell* cell = c.premium ? static_cast<BattlePassRewardCell*>(row->premiumReward.Get())
                                           : static_cast<BattlePassRewardCell*>(row->basicReward.Get());
    cell->OnButtonClicked();
    Step(3);
    EXPECT_EQ(wallet().Cash + wallet().Gem > 0, c.granted);
    EXPECT_EQ(manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupBattlePassActive) != 0, c.offerOpens);
    EXPECT_EQ(RewardPopupOpen(), c.granted);
    if (c.granted) CloseRewardPopup();
    if (c.offerOpens) manager->CloseLastLayerGroup();
    Step(4);
  }
}

// Rows: locks below the player's level, the next level's bar, badges for what is owed (none for
// an empty lane), and a claim turns its badge off everywhere.
TEST_F(BattlePassTrackTest, RowsShowLocksAndBadges) {
  Running(1, 2, 0).IsPremium = true;
  Open();
  UIBPMilestoneItem* one = Row(1);
  UIBPMilestoneItem* three = Row(3);
  ASSERT_TRUE(one && three);
  EXPECT_FALSE(Shown(one->levelLock.Get()));
  EXPECT_TRUE(Shown(three->levelLock.Get()));
  EXPECT_TRUE(Shown(three->levelLockBar.Get()));
  EXPECT_FALSE(Shown(one->bar.Get())) << "level 1 draws no line above it";
  EXPECT_EQ(three->levelBackground->material(), three->grayMaterial);
  EXPECT_TRUE(Badge(one->basicCardNotify));
  EXPECT_TRUE(Badge(one->premiumCardNotify));
  EXPECT_FALSE(Badge(three->basicCardNotify));
  // Level 3 has no free reward: neither free cell shows, and reaching it lights no free badge.
  EXPECT_FALSE(Shown(three->basicReward->gameObject()));
  EXPECT_FALSE(Shown(three->basicRewardCard->gameObject()));
  pass().Level = 3;
  GameEventBus::OnReloadBattlePassContent.Invoke();
  Step(2);
  EXPECT_FALSE(Badge(three->basicCardNotify));
  EXPECT_TRUE(Badge(three->premiumCardNotify));

  one->basicReward->OnButtonClicked();
  Step(3);
  CloseRewardPopup();
  EXPECT_FALSE(Badge(one->basicCardNotify));
  EXPECT_TRUE(Badge(one->premiumCardNotify));
}

// A claimed gun card equips its gun; unequip puts the default gun back (-1) and shows equip.
TEST_F(BattlePassTrackTest, AGunCardEquipsAndUnequips) {
  Running(1, 2, 0);
  Open();
  UIBPMilestoneItem* row = Row(2);
  ASSERT_TRUE(row);
  UIBasicRewardCard* card = row->basicRewardCard.Get();
  ASSERT_TRUE(Shown(card->gameObject()));
  EXPECT_FALSE(Shown(row->basicReward->gameObject()));
  card->OnButtonClicked();
  Step(3);
  CloseRewardPopup();
  EXPECT_EQ(record().WheelData->GunID, kGun);
  EXPECT_TRUE(Shown(card->unequipButton->gameObject()));
  EXPECT_FALSE(Shown(card->equipButton->gameObject()));
  card->unequipButton->onClick.Invoke();
  EXPECT_EQ(record().WheelData->GunID, -1);
  EXPECT_TRUE(Shown(card->equipButton->gameObject()));
  card->equipButton->onClick.Invoke();
  EXPECT_EQ(record().WheelData->GunID, kGun);
  // The premium card stays locked without the pass.
  EXPECT_TRUE(Shown(row->premiumRewardCard->premiumLock.Get()));
  EXPECT_FALSE(Shown(row->premiumRewardCard->equipButton->gameObject()));
}

// Level 0 and 3 start at the head of the list; level 4 has its row at the top of the view.
TEST_F(BattlePassTrackTest, TheListOpensAtThePlayersRow) {
  struct Case {
    int level;
    int topRow;
  };
  std::vector<BPMilestoneData> many;
  for (int l = 1; l <= 12; ++l) many.push_back(Milestone(l, 3, Reward(RewardType::Cash, l)));
  Configure({Season(1, 7, many)});
  for (Case c : {Case{0, 1}, Case{3, 1}, Case{4, 4}, Case{9, 9}}) {
    SCOPED_TRACE(c.level);
    Running(1, c.level, 0);
    UIBattlePassLayer* layer = Open();
    layer->InitData();
    Step(2);
    UIBPMilestoneItem* top = nullptr;
    float highest = -1e9f;
    const eng::RectTransform* view = layer->scrollData->infiniteScroll->scrollRect->viewport.Get();
    const float viewTop = view->position().y + view->rect().y + view->rect().height;
    for (UIBPMilestoneItem* row : layer->gameObject()->GetComponentsInChildren<UIBPMilestoneItem>(false)) {
      const float y = row->transform()->position().y;
      if (y <= viewTop + 1.f && y > highest) {
        highest = y;
        top = row;
      }
    }
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetMilestoneLevel(), c.topRow);
  }
}

// The offer sums the season's premium rewards per kind in first-seen order (no guns), lists the
// reached unclaimed levels, and buys the pass once however often it was opened.
TEST_F(BattlePassTrackTest, ThePremiumOfferSumsAndBuysOnce) {
  Configure({Season(1, 7,
                    {Milestone(1, 3, std::nullopt, Reward(RewardType::Gun, 1, kGun)),
                     Milestone(2, 3, std::nullopt, Reward(RewardType::Cash, 100)),
                     Milestone(3, 3, std::nullopt, Reward(RewardType::Gem, 50)),
                     Milestone(4, 3, std::nullopt, Reward(RewardType::None, 0)),
                     Milestone(5, 3, std::nullopt, Reward(RewardType::Cash, 200))})});
  Running(1, 3, 0);
  Open();
  auto* purchases = eng::GameObject::Create("Purchases")->AddComponent<PurchaseManager>().Get();
  IAPProduct product;
  product.ProductID = "bp_premium";
  GameEventBus::GetIAPProductByCategory.Add(kUnowned, [&](IAPCategory c) -> const IAPProduct* {
    return c == IAPCategory::BattlePassPremium ? &product : nullptr;
  });
  int bought = 0;
  GameEventBus::OnBuyBattlePassSuccess.Add(kUnowned, [&] { ++bought; });
  for (int open = 0; open < 2; ++open) {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowPopupBattlePassActive(d); });
    if (open == 0) {
      manager->CloseLastLayerGroup();
      ASSERT_GE(StepUntil([&] { return !manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupBattlePassActive); }, 60), 0);
    }
  }
  auto* offer = LayerAs<UIPopupBattlePassActive>(LayerType::PopupBattlePassActive);
  ASSERT_TRUE(offer);
  const std::vector<RewardItem> expected = {Reward(RewardType::Cash, 300), Reward(RewardType::Gem, 50)};
  ASSERT_EQ(offer->GetConsolidatedRewards().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(offer->GetConsolidatedRewards()[i].RewardType, expected[i].RewardType);
    EXPECT_EQ(offer->GetConsolidatedRewards()[i].Quantity, expected[i].Quantity);
  }
  EXPECT_EQ(offer->GetUnclaimedLevels(), (std::vector<int>{2, 3}));
  const auto lines = offer->RewardLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->amountText->text(), "300");
  EXPECT_EQ(lines[1]->amountText->text(), "50");
  EXPECT_NE(offer->extraCardText->text().find('5'), std::string::npos);

  purchases->RunRewardAction("bp_premium");
  EXPECT_EQ(bought, 1);
  EXPECT_GE(StepUntil([&] { return !manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupBattlePassActive); }, 60), 0);
  // A second delivery with the offer closed (a late store answer) closes no other screen.
  ShowAndWait([&](LayerManager::OnDone d) { manager->ShowPopupNewBPSeason(d); });
  purchases->RunRewardAction("bp_premium");
  Step(6);
  EXPECT_TRUE(manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupNewBPSeason));
}

// The premium button shows only while the pass is not running, and hides on the purchase.
TEST_F(BattlePassTrackTest, ThePremiumButtonFollowsThePass) {
  struct Case {
    const char* name;
    bool premium;
    const char* end;
    bool shown;
  };
  for (Case c : {Case{"no pass", false, "2026-06-17", true}, Case{"bought, running", true, "2026-06-17", false},
                 Case{"bought, season over", true, "2026-06-09", true}}) {
    SCOPED_TRACE(c.name);
    BattlePassSaveData& p = Running(1, 0, 0);
    p.IsPremium = c.premium;
    p.EndEventTimeString = c.end;
    auto* button = eng::GameObject::Create("Premium")->AddComponent<UIActivePremiumBPButton>().Get();
    EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
    GameEventBus::OnBuyBattlePassSuccess.Invoke();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    eng::Object::DestroyImmediate(button->gameObject());
  }
}

}  // namespace

// The second row kind: templates can name it, it takes a milestone record, its buttons are bound
// while it lives, and a tap on either lane claims, opens and changes nothing.
TEST_F(BattlePassTrackTest, TheSecondRowKindTakesARecordAndClaimsNothing) {
  ASSERT_TRUE(eng::ComponentRegistry::Find("BattlePassItem"));
  BattlePassSaveData& pass = Running(1, 3, 0);
  pass.IsPremium = true;
  wallet().Cash = wallet().Gem = 0;
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Row").Get();
  go->SetActive(false);
  auto* item = go->AddComponent<BattlePassItem>().Get();
  auto* free = eng::GameObject::CreateWith<eng::RectTransform>("Free", go->transform())->AddComponent<eng::Button>().Get();
  auto* premium = eng::GameObject::CreateWith<eng::RectTransform>("Premium", go->transform())->AddComponent<eng::Button>().Get();
  auto* level = eng::GameObject::CreateWith<eng::RectTransform>("Level", go->transform())->AddComponent<eng::Text>().Get();
  level->SetText("-");
  item->freeButton = free;
  item->premiumButton = premium;
  item->levelText = level;
  go->SetActive(true);
  EXPECT_EQ(free->onClick.listenerCount(), 1);
  EXPECT_EQ(premium->onClick.listenerCount(), 1);

  auto setup = item->SetupData(std::any(Milestone(1, 3, Reward(RewardType::Cash, 100), Reward(RewardType::Gem, 10))));
  EXPECT_TRUE(setup.IsSucceeded());
  free->onClick.Invoke();
  premium->onClick.Invoke();
  Step(3);
  EXPECT_EQ(level->text(), "-");
  EXPECT_EQ(wallet().Cash + wallet().Gem, 0);
  EXPECT_FALSE(RewardPopupOpen());
  EXPECT_EQ(manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupBattlePassActive), 0u);
  auto none = [](const NullableList<std::int32_t>& l) { return !l || l->empty(); };
  EXPECT_TRUE(none(pass.BasicRewardList));
  EXPECT_TRUE(none(pass.PremiumRewardList));

  eng::Object::DestroyImmediate(item);
  EXPECT_EQ(free->onClick.listenerCount(), 0);
  EXPECT_EQ(premium->onClick.listenerCount(), 0);
}
