/*
 * Checks when an offer pack may be shown, when it gets its last-chance showing, and when pack
 * requirements count as settled. The fixture puts a player, a game state and a small product
 * catalogue in place, and the rules look at this shared state when they are asked. A test
 * therefore changes the player data, the state or the appearance record and then queries the same
 * pack again. In the display tests a blocking purchase takes two parts: a transaction with the
 * product id, and a matching position in LastOfferPurchased.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "data/config/IAPPackRequirement.h"
#include "data/config/OfferPackSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace std::chrono_literals;

// A player in the main menu at level 6, timeline 1 era 2, a catalogue answering through the
// bus, and the pack "era_pack" offered there from level 5, twice, for a 60-minute window.
class OfferPackRulesTest : public testing_support::HeadlessWorld {
 public:  // the case table's steps use the helpers
  void SetUp() override {
    HeadlessWorld::SetUp();
    DataManager::PlayerData = std::make_shared<PlayerData>();
    auto& p = *DataManager::PlayerData;
    p.LevelDisplay = 6;
    p.LevelSaveData->TimeLineId = 1;
    p.LevelSaveData->EraId = 2;
    p.LevelSaveData->TimeLineIdDisplay = 1;
    catalogue_ = IAPProductSO{};  // each case starts again from here
    for (auto [category, id] : {std::pair{IAPCategory::TimeLine2_Era2, "era_pack"}, {IAPCategory::StarterPack, "starter"},
                                {IAPCategory::EnergyGemPack, "energy_gem"}, {IAPCategory::Gem1000, "gem_1000"}}) {
      IAPProduct product;
      product.Category = category;
      product.ProductID = id;
      product.ProductType = IAPProductType::OfferPack;
      catalogue_.IAPProductList.push_back(product);
    }
    // The handler captures this and returns pointers into catalogue_, so it must not outlive the
    // fixture. Its id is kept in query_ so that TearDown can remove exactly this handler.
    query_ = GameEventBus::GetIAPProductByCategory.Add(kUnowned,
        [this](IAPCategory c) { return catalogue_.GetIAPProductByCategory(c); });
    SetState(GameState::MainMenu);
  }
  void TearDown() override {
    GameEventBus::GetIAPProductByCategory.Remove(query_);
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }

  // nullopt: no state manager at all.
  void SetState(std::optional<GameState> state) {
    // Without a manager in the scene there is nothing to destroy and the step does nothing, so
    // asking for nullopt twice is harmless.
    if (!state) {
      if (auto* m = eng::FindFirstObjectByType<GameStateManager>()) eng::Object::DestroyImmediate(m->gameObject());
      return;
    }
    GameStateManager::Instance()->SetGameState(*state);
  }
  static OfferPackData EraPack() {
    OfferPackData d;
    d.iapCategory = IAPCategory::TimeLine2_Era2;
    d.condition.appearType = AppearPlaceType::MainMenu;
    d.condition.levelAppear = 5;
    d.condition.timelineAppear = 1;
    d.condition.eraAppear = 2;
    d.condition.maxAppearCount = 2;
    d.condition.cooldownAfterHide = 60;
    return d;
  }
  // Puts a new appearance record under the category's enum name and returns it for editing.
  // insert_or_assign replaces an earlier entry, so a loop that calls this for each case starts
  // from constructor values. The reference stays good while the dictionary holds that entry; a
  // second call for the same category replaces it.
  PackAppearanceData& Record(IAPCategory category) {
    // A new PlayerData starts with a null PackAppearanceData, and its Data may be null as well, so
    // both levels are made usable before the insert.
    auto& save = Writable(DataManager::PlayerData->PackAppearanceData);
    if (!save.Data) save.Data.emplace();
    auto key = eng::EnumToString(category);
    auto entry = std::make_shared<PackAppearanceData>(key);
    save.Data->insert_or_assign(key, entry);
    return *entry;
  }
  // Measured from the fixture's clock_, not the system clock. A negative argument gives a time
  // ahead of now: -1440 minutes is one day in the future.
  std::string Ago(std::chrono::minutes m) const { return DateTimeHelper::ToDefaultString(clock_->UtcNow() - m); }
  // Adds the transaction only. Cases about a purchase at a certain position must set
  // LastOfferPurchased themselves.
  void Bought(const std::string& id) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = id;
    DataManager::PlayerData->TransactionDataList->push_back(t);
  }

  IAPProductSO catalogue_;
  BusSlot<const IAPProduct*(IAPCategory)>::HandlerId query_{};
};

TEST_F(OfferPackRulesTest, CanDisplayFollowsPlaceStateAndPurchase) {
  struct Case {
    const char* name;
    std::function<void(OfferPackRulesTest&, OfferPackData&)> arrange;
    bool expected;
  };
  // Each row changes one or two things from a state in which the pack shows. At timeline 1, era 2
  // the matching LastOfferPurchased is 102, so 102 hides a bought pack and 101 does not. Raising
  // TimeLineIdDisplay to 2 ends the match although TimeLineId is still 1: the purchase position
  // follows the displayed timeline, while the appearance condition follows TimeLineId.
  const std::vector<Case> cases = {
      {"never offered", [](auto&, auto&) {}, true},
      {"below the level", [](auto&, auto&) { DataManager::PlayerData->LevelDisplay = 4; }, false},
      {"another era", [](auto&, auto&) { DataManager::PlayerData->LevelSaveData->EraId = 3; }, false},
      {"another timeline", [](auto&, auto&) { DataManager::PlayerData->LevelSaveData->TimeLineId = 0; }, false},
      {"in game, offered in the menu", [](auto& t, auto&) { t.SetState(GameState::InGame); }, false},
      {"in game, offered in both", [](auto& t, auto& d) { t.SetState(GameState::InGame); d.condition.appearType = AppearPlaceType::Both; }, true},
      {"no state manager passes every type", [](auto& t, auto& d) { t.SetState(std::nullopt); d.condition.appearType = AppearPlaceType::InGame; }, true},
      {"appear type None in state None", [](auto& t, auto& d) { t.SetState(GameState::None); d.condition.appearType = AppearPlaceType::None; }, true},
      {"appear type None in the menu", [](auto&, auto& d) { d.condition.appearType = AppearPlaceType::None; }, false},
      {"bought at this position", [](auto& t, auto&) { t.Bought("era_pack"); DataManager::PlayerData->LevelSaveData->LastOfferPurchased = 102; }, false},
      {"bought at an earlier position", [](auto& t, auto&) { t.Bought("era_pack"); DataManager::PlayerData->LevelSaveData->LastOfferPurchased = 101; }, true},
      {"bought, player moved on a displayed timeline", [](auto& t, auto&) {
         t.Bought("era_pack");
         DataManager::PlayerData->LevelSaveData->LastOfferPurchased = 102;
         DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = 2;
       }, true},
      {"another product bought", [](auto& t, auto&) { t.Bought("starter"); DataManager::PlayerData->LevelSaveData->LastOfferPurchased = 900; }, true},
      {"no player data", [](auto&, auto&) { DataManager::PlayerData.reset(); }, false},
  };
  for (const auto& c : cases) {
    // Rows destroy the state manager, reset the player data or add purchases, so the world is
    // rebuilt before each one. The framework has already called SetUp once, hence TearDown first;
    // its own final TearDown pairs with the last SetUp here.
    TearDown();
    SetUp();
    OfferPackData pack = EraPack();
    c.arrange(*this, pack);
    EXPECT_EQ(pack.CanDisplay(), c.expected) << c.name;
  }
}

// The pack stands at its place and is not bought; its record decides.
TEST_F(OfferPackRulesTest, DeclinedPacksStayOnlyWhileShowingsOrTheirWindowAreLeft) {
  struct Case {
    const char* name;
    bool declined;
    int count;
    std::optional<int> startMinutesAgo;  // none: startText
    const char* startText;               // null: no start stored
    int maxAppearCount, cooldownAfterHide;
    bool expected;
  };
  // A declined pack disappears when both its showings and its window are used up: 2 of 2 showings
  // and a start 120 minutes ago against a 60-minute window. One showing left (1 of 2), or a start
  // 30 minutes ago, keeps it. A limit of 0 means no limit and a window of 0 never ends. A missing
  // or empty start keeps the pack, but text that is not a time counts as a window that is over.
  const Case cases[] = {
      {"declined, showings and window used up", true, 2, 120, nullptr, 2, 60, false},
      {"declined with a showing left", true, 1, 120, nullptr, 2, 60, true},
      {"declined while the window runs", true, 2, 30, nullptr, 2, 60, true},
      {"declined, clock set back before the start", true, 2, -24 * 60, nullptr, 2, 60, true},
      {"declined, unreadable window start", true, 2, std::nullopt, "soon", 2, 60, false},
      {"declined, empty window start", true, 2, std::nullopt, "", 2, 60, true},
      {"declined, no window start stored", true, 2, std::nullopt, nullptr, 2, 60, true},
      {"not declined keeps its place past count and window", false, 7, 600, nullptr, 2, 60, true},
      {"declined without a showing limit", true, 9, 600, nullptr, 0, 60, true},
      {"declined, a window that never ends", true, 2, 60 * 24 * 10, nullptr, 2, 0, true},
  };
  for (const auto& c : cases) {
    OfferPackData pack = EraPack();
    pack.condition.maxAppearCount = c.maxAppearCount;
    pack.condition.SetCooldownAfterHideOverride(c.cooldownAfterHide);
    auto& r = Record(IAPCategory::TimeLine2_Era2);
    r.IsIgnoredLastTime = c.declined;
    r.DisplayCount = c.count;
    if (c.startMinutesAgo) r.CooldownStartTime = Ago(std::chrono::minutes(*c.startMinutesAgo));
    else if (c.startText) r.CooldownStartTime = std::string(c.startText);
    else r.CooldownStartTime.reset();
    EXPECT_EQ(pack.CanDisplay(), c.expected) << c.name;
  }
}

// The two starts lie on either side of the 60-minute window: 59 minutes ago is still inside, 61 is
// past it. The record is edited in place between the checks, so the answer has to be worked out
// anew on each call.
TEST_F(OfferPackRulesTest, LastChanceComesOnceTheWindowIsOverUntilDeclined) {
  OfferPackData pack = EraPack();
  EXPECT_FALSE(pack.IsShowLastTime());  // never offered: the window has not started
  auto& r = Record(IAPCategory::TimeLine2_Era2);
  r.CooldownStartTime = Ago(59min);
  EXPECT_FALSE(pack.IsShowLastTime());
  r.CooldownStartTime = Ago(61min);
  EXPECT_TRUE(pack.IsShowLastTime());
  pack.condition.SetCooldownAfterHideOverride(0);  // a window that never ends
  EXPECT_FALSE(pack.IsShowLastTime());
  pack.condition.SetCooldownAfterHideOverride(60);
  r.IsIgnoredLastTime = true;
  EXPECT_FALSE(pack.IsShowLastTime());
  EXPECT_EQ(pack.GetProductId(), "era_pack");
  pack.iapCategory = IAPCategory::RemoveAds;  // not in the catalogue
  EXPECT_EQ(pack.GetProductId(), std::nullopt);
}

// With a limit of 2, one earlier showing leaves room and two do not, so the comparison is strict.
// The two helpers are opposites, and both treat a limit of 0 as unlimited.
TEST_F(OfferPackRulesTest, ConditionHelpersCountShowings) {
  OfferPackCondition c;
  c.maxAppearCount = 2;
  EXPECT_TRUE(c.CanShowAgain(1));
  EXPECT_FALSE(c.CanShowAgain(2));
  EXPECT_FALSE(c.HasReachedAppearLimit(1));
  EXPECT_TRUE(c.HasReachedAppearLimit(2));
  c.maxAppearCount = 0;
  EXPECT_TRUE(c.CanShowAgain(50));
  EXPECT_FALSE(c.HasReachedAppearLimit(50));
  c.appearType = AppearPlaceType::InGame;
  c.levelAppear = 3;
  // The last two arguments stay 0, so the results depend on the level and the second argument. For
  // an InGame pack, 2 matches, 1 does not, and 0 passes without a match; level 2 fails against the
  // required 3.
  EXPECT_TRUE(c.CanAppear(3, 2, 0, 0));
  EXPECT_FALSE(c.CanAppear(3, 1, 0, 0));
  EXPECT_TRUE(c.CanAppear(3, 0, 0, 0));
  EXPECT_FALSE(c.CanAppear(2, 2, 0, 0));
}

TEST_F(OfferPackRulesTest, ValidPacksComeLowestPriorityFirstAndCategoriesFindTheirFirstRow) {
  OfferPackSO so;
  auto row = [](IAPCategory c, int priority, int level) {
    OfferPackData d = EraPack();
    d.iapCategory = c;
    d.Priority = priority;
    d.condition.levelAppear = level;
    return d;
  };
  // The player is at level 6, so the two rows that need level 99 drop out even though their
  // priorities, 0 and -1, would put them first. Priorities 1, 2 and 3 remain, which is not the
  // order of the list.
  so.offerPacks = {row(IAPCategory::StarterPack, 3, 1), row(IAPCategory::EnergyGemPack, 1, 1),
                   row(IAPCategory::Gem1000, 0, 99),  // not reached yet
                   row(IAPCategory::TimeLine2_Era2, 2, 1), row(IAPCategory::StarterPack, -1, 99)};
  auto valid = so.GetValidOfferPacks();
  std::vector<IAPCategory> order;
  for (auto* d : valid) order.push_back(d->iapCategory);
  EXPECT_EQ(order, (std::vector<IAPCategory>{IAPCategory::EnergyGemPack, IAPCategory::TimeLine2_Era2, IAPCategory::StarterPack}));
  // The lookup takes the first row in list order and ignores priority and validity. It returns the
  // address of the row inside offerPacks, so changing that vector can invalidate the pointer.
  EXPECT_EQ(so.GetOfferPackDataByCategory(IAPCategory::StarterPack), &so.offerPacks[0]);
  EXPECT_EQ(so.GetOfferPackDataByCategory(IAPCategory::RemoveAds), nullptr);

  // The purchase at the player's present position, 102, removes the priority 1 pack from a newly
  // built list, and priority 2 moves to the front.
  Bought("energy_gem");
  DataManager::PlayerData->LevelSaveData->LastOfferPurchased = 102;
  valid = so.GetValidOfferPacks();
  ASSERT_EQ(valid.size(), 2u);
  EXPECT_EQ(valid[0]->iapCategory, IAPCategory::TimeLine2_Era2);
}

// Purchases here are transactions alone; LastOfferPurchased is left as it was, so requirements do
// not depend on the position. They are also added after Initialize and still count, which means
// the product ids are fixed at that call but the purchases are looked up on each query.
TEST_F(OfferPackRulesTest, PackRequirementsSettleSiblingGroupsByOnePurchase) {
  IAPPackRequirement req;
  req.requiredCategories = {IAPCategory::StarterPack, IAPCategory::EnergyGemPack, IAPCategory::Gem1000,
                            IAPCategory::RemoveAds /* not in the catalogue: skipped */};
  // The second group is empty and must neither settle nor block anything.
  req.siblingGroups = {SiblingPackGroup{{IAPCategory::StarterPack, IAPCategory::EnergyGemPack}}, SiblingPackGroup{}};
  EXPECT_TRUE(req.HasRequirements());
  EXPECT_FALSE(req.HasUnpurchasedPacks());  // not initialised
  req.Initialize();
  EXPECT_EQ(req.GetRequiredProductIds(), (std::vector<std::string>{"starter", "energy_gem", "gem_1000"}));
  EXPECT_TRUE(req.HasUnpurchasedPacks());
  Bought("starter");
  EXPECT_TRUE(req.HasUnpurchasedPacks());  // gem_1000 is still for sale
  Bought("gem_1000");
  EXPECT_FALSE(req.HasUnpurchasedPacks());  // energy_gem was settled by its sibling

  IAPPackRequirement none;
  none.requiredCategories = {IAPCategory::RemoveAds};
  none.Initialize();
  EXPECT_TRUE(none.HasUnpurchasedPacks());  // no product resolved: counts as still for sale
}

}  // namespace
