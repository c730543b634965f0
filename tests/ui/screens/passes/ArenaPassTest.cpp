#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/menu/MainMenuNotify.h"
#include "ui/screens/passes/UIAPMilestoneItem.h"
#include "ui/screens/passes/UIActivePremiumAPButton.h"
#include "ui/screens/passes/UIArenaPassLayer.h"
#include "ui/screens/passes/UIPopupArenaPassActive.h"

namespace {

using passes_test::Reward;

ArenaPassMilestone Floor(int floor, std::vector<RewardItem> basic, std::vector<RewardItem> premium) {
  ArenaPassMilestone m;
  m.FloorLevel = floor;
  m.BasicRewards = std::move(basic);
  m.PremiumRewards = std::move(premium);
  return m;
}

// Floors 1 (a free lane that starts with nothing), 2, 3 and 6; the player stands on floor 2.
class ArenaPassTest : public passes_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    auto config = std::make_shared<ArenaPassConfigSO>();
    config->Milestones = {Floor(1, {Reward(RewardType::None, 0), Reward(RewardType::Cash, 5)}, {Reward(RewardType::Gem, 10)}),
                          Floor(2, {Reward(RewardType::Cash, 200)}, {Reward(RewardType::Gem, 20), Reward(RewardType::PetFeed, 3)}),
                          Floor(3, {Reward(RewardType::Cash, 300)}, {Reward(RewardType::Gem, 30)}),
                          Floor(6, {Reward(RewardType::Cash, 600)}, {Reward(RewardType::Gem, 60)})};
    holder().ArenaPassConfigSO = config;
    record().ArenaPassData = std::make_shared<ArenaPassSaveData>();
    record().TowerAttackData->LevelDisplay = 2;
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    Running(1, 0, 0);
    Open();  // the battle pass as the root below
  }
  UIArenaPassLayer* OpenArena() {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowArenaPassLayer(d); });
    Step(2);
    return LayerAs<UIArenaPassLayer>(LayerType::ArenaPassLayer);
  }
  UIAPMilestoneItem* ArenaRow(int floor) const {
    LayerBase* l = Layer(LayerType::ArenaPassLayer);
    if (!l) return nullptr;
    for (UIAPMilestoneItem* row : l->gameObject()->GetComponentsInChildren<UIAPMilestoneItem>(false))
      if (row->FloorLevel() == floor) return row;
    return nullptr;
  }
  ArenaPassSaveData& arena() { return *record().ArenaPassData; }
  static bool Holds(const NullableList<std::int32_t>& l, int v) { return l && std::count(l->begin(), l->end(), v) == 1; }
  static bool Pulsing(const eng::Ref<NotifyScaleAnim>& n) { return n && n->IsPlaying(); }
  bool OnTop(LayerType t) const { return manager->GetLastGroupShowingLayerTypes().count(t) != 0; }
};

// Reached by floor, claimable only when the lane starts with a real reward; `None` rewards get no
// cell; the premium lane stays shut until the reward that opens it is granted, then every row
// shows it without reopening.
TEST_F(ArenaPassTest, LanesOpenByFloorAndByThePremiumReward) {
  OpenArena();
  UIAPMilestoneItem* one = ArenaRow(1);
  UIAPMilestoneItem* two = ArenaRow(2);
  UIAPMilestoneItem* three = ArenaRow(3);
  ASSERT_TRUE(one && two && three);
  EXPECT_EQ(one->basicReward->Cells().size(), 1u) << "the None reward has no cell";
  EXPECT_FALSE(Pulsing(one->basicReward->basicCardNotify));
  EXPECT_TRUE(Pulsing(two->basicReward->basicCardNotify));
  EXPECT_FALSE(Pulsing(three->basicReward->basicCardNotify));
  EXPECT_TRUE(Shown(three->levelLock.Get()));
  EXPECT_TRUE(Shown(three->levelLockBar.Get()));
  EXPECT_EQ(two->levelText->text(), "Floor 2");
  // Premium shut: locked, quiet, and a tap grants nothing.
  EXPECT_TRUE(Shown(two->premiumReward->premiumLock.Get()));
  EXPECT_FALSE(Pulsing(two->premiumReward->premiumCardNotify));
  const int gems = wallet().Gem;
  two->premiumReward->OnButtonClicked();
  Step(3);
  EXPECT_EQ(wallet().Gem, gems);
  EXPECT_FALSE(OnTop(LayerType::PopupRewardLayer));
  // The store's product carries the reward that opens the lane.
  GameStateManager::Instance()->SetGameState(GameState::None);
  DataManager::ClaimReward({Reward(RewardType::ArenaPass, 1)});
  Step(2);
  EXPECT_TRUE(arena().IsPremium);
  EXPECT_FALSE(Shown(two->premiumReward->premiumLock.Get()));
  EXPECT_TRUE(Pulsing(two->premiumReward->premiumCardNotify));
  EXPECT_TRUE(Pulsing(one->premiumReward->premiumCardNotify));
  EXPECT_FALSE(Pulsing(three->premiumReward->premiumCardNotify));
}

// A claim with the reward popup open, then the process dies: the next start has the floor
// claimed and the rewards once, in both lanes.
TEST_F(ArenaPassTest, AClaimSurvivesTheAppDyingWithThePopupOpen) {
  arena().IsPremium = true;
  for (bool premium : {false, true}) {
    SCOPED_TRACE(premium ? "premium" : "free");
    wallet().Cash = wallet().Gem = 0;
    OpenArena();
    UIAPMilestoneItem* two = ArenaRow(2);
    ASSERT_TRUE(two);
    ArenaPassRewardCell* cell = premium ? static_cast<ArenaPassRewardCell*>(two->premiumReward.Get())
                                        : static_cast<ArenaPassRewardCell*>(two->basicReward.Get());
    cell->OnButtonClicked();
    Step(3);
    ASSERT_TRUE(OnTop(LayerType::PopupRewardLayer));
    Restart();
    const PlayerData& saved = *DataManager::PlayerData;
    EXPECT_TRUE(Holds(premium ? saved.ArenaPassData->PremiumRewardList : saved.ArenaPassData->BasicRewardList, 2));
    EXPECT_EQ(premium ? saved.Currency->Gem : saved.Currency->Cash, premium ? 20 : 200);
    manager->CloseLastLayerGroup();
    Step(4);
    manager->CloseLastLayerGroup();
    Step(4);
    OpenArena();
    two = ArenaRow(2);
    cell = premium ? static_cast<ArenaPassRewardCell*>(two->premiumReward.Get())
                   : static_cast<ArenaPassRewardCell*>(two->basicReward.Get());
    EXPECT_TRUE(Shown(cell->rewardedLock.Get()));
    cell->OnButtonClicked();
    Step(3);
    EXPECT_FALSE(OnTop(LayerType::PopupRewardLayer));
    cell->OnClaimComplete();
    EXPECT_TRUE(Holds(premium ? arena().PremiumRewardList : arena().BasicRewardList, 2));
    manager->CloseLastLayerGroup();
    Step(4);
  }
}

// The two bars in their own units, the preview summed once, the list's start by floor.
TEST_F(ArenaPassTest, BarsPreviewAndStart) {
  record().TowerAttackData->LevelDisplay = 3;
  UIArenaPassLayer* layer = OpenArena();
  ASSERT_TRUE(layer);
  const float row = layer->scrollData->milestoneItem->RectTransform()->rect().height;
  const float top = static_cast<float>(layer->scrollData->infiniteScroll->Padding().top);
  EXPECT_FLOAT_EQ(layer->progressBar->GetProgress(), (row * 2 * 0.5f + top) / (row * 6 * 0.5f + top));
  EXPECT_FLOAT_EQ(layer->scrollData->progressBar->GetProgress(), (2.5f * 340.f + 150.f) / (4 * 340.f + 150.f));
  const auto preview = layer->PreviewCells();
  ASSERT_EQ(preview.size(), 2u);  // gems 120, pet feed 3
  EXPECT_EQ(preview[0]->Quantity, 120);
  EXPECT_EQ(preview[1]->Quantity, 3);
  layer->InitData();
  EXPECT_EQ(layer->PreviewCells().size(), 2u);
}

// Each purchase entry answers its grant once, and one that is gone answers nothing: the popup
// opened twice closes one group (not the screen under it), a destroyed button is not called.
TEST_F(ArenaPassTest, PurchaseEntriesAnswerTheirGrantOnce) {
  auto* purchases = eng::GameObject::Create("Purchases")->AddComponent<PurchaseManager>().Get();
  IAPProduct product;
  product.ProductID = "arena_pass";
  GameEventBus::GetIAPProductByCategory.Add(kUnowned, [&](IAPCategory c) -> const IAPProduct* {
    return c == IAPCategory::ArenaPass ? &product : nullptr;
  });
  OpenArena();
  auto* layerButton = Layer(LayerType::ArenaPassLayer)->transform()->Find("Body/Premium")->gameObject()->GetComponent<UIActivePremiumAPButton>();
  ASSERT_TRUE(layerButton);
  EXPECT_EQ(layerButton->productId, "arena_pass");
  for (int i = 0; i < 2; ++i) {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowPopupArenaPassActive(d); });
    if (i == 0) {
      manager->CloseLastLayerGroup();
      Step(4);
    }
  }
  auto* extra = eng::GameObject::Create("Extra")->AddComponent<UIActivePremiumAPButton>().Get();
  Step();
  eng::Object::DestroyImmediate(extra->gameObject());
  purchases->RunRewardAction("arena_pass");
  Step(6);
  EXPECT_FALSE(OnTop(LayerType::PopupArenaPassActive));
  EXPECT_TRUE(OnTop(LayerType::ArenaPassLayer)) << "one close only";
  EXPECT_FALSE(layerButton->gameObject()->activeSelf());
}

// The main menu's badges: the arena pass's when a lane is owed (pet feature open), the battle
// pass's when a reward is owed or the held keys reach the next level.
TEST_F(ArenaPassTest, MainMenuBadgesFollowWhatIsOwed) {
  auto* factory = eng::GameObject::Create("Badges")->AddComponent<NotifyFactory>().Get();
  std::map<NotifyKeyName, bool> seen;
  for (NotifyKeyName key : {NotifyKeyName::ArenaPass, NotifyKeyName::BattlePass})
    factory->RegisterNotify(key, ActionHandlerKey::User(this, static_cast<std::uintptr_t>(key)),
                            [&seen, key](bool on) { seen[key] = on; }, nullptr);
  auto* notify = eng::GameObject::Create("Notify")->AddComponent<MainMenuNotify>().Get();
  const auto read = [&](NotifyKeyName k) {
    Step(2);
    return seen.count(k) && seen[k];
  };
  level().TimeLineIdDisplay = 3;  // every feature open
  notify->ArenaPassNotify();
  EXPECT_TRUE(read(NotifyKeyName::ArenaPass));
  arena().BasicRewardList->push_back(2);
  notify->ArenaPassNotify();
  EXPECT_FALSE(read(NotifyKeyName::ArenaPass));

  struct Case {
    int level, exp, keys;
    bool claimedLevel1;
    bool on;
  };
  for (Case c : {Case{0, 0, 0, false, false}, Case{0, 1, 2, false, true}, Case{1, 0, 0, false, true},
                 Case{1, 0, 0, true, false}, Case{1, 1, 1, true, false}, Case{1, 1, 2, true, true}}) {
    BattlePassSaveData& p = Running(1, c.level, c.exp);
    if (c.claimedLevel1) p.BasicRewardList->push_back(1);
    wallet().BPKey = c.keys;
    notify->BattlePassNotify();
    EXPECT_EQ(read(NotifyKeyName::BattlePass), c.on) << c.level << "/" << c.exp << "+" << c.keys;
  }
  for (NotifyKeyName key : {NotifyKeyName::ArenaPass, NotifyKeyName::BattlePass})
    factory->UnregisterNotify(key, ActionHandlerKey::User(this, static_cast<std::uintptr_t>(key)));
}

}  // namespace
