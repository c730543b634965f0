// The offer chain over the shipped bundle popup: which packs a chain offers, in which order,
// what it records, and that every chain ends with OnOfferPackClosed whatever the table holds.
#include <gtest/gtest.h>

#include <functional>

#include "data/config/OfferPackSO.h"
#include "data/records/PackAppearanceData.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "ui/screens/shop/offers/CheckShowOfferLayer.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/UIPopupOfferPack.h"

namespace {

using namespace std::chrono_literals;

// A player in the main menu at timeline 1, era 2, three era-2 offers (priorities 3, 1, 2),
// a catalogue answering through the bus, and the shipped bundle popup.
class OfferChainTest : public layer_test::LayerFixture {
 public:
  // Each stage needs the one before it: the popup's address is listed before Start, the player
  // exists before the main menu is shown, and the table, catalogue and bus handlers are in place
  // before the offer manager's object is switched on.
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    reference->layerReferenceList.push_back({LayerType::PopupOfferPack, AssetAddress{"ui/layers/PopupOfferPack"}});
    Start({LayerType::MainMenuLayer});
    auto player = std::make_shared<PlayerData>();
    player->LevelDisplay = 6;
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 1;
    player->LevelSaveData->EraId = 2;
    DataManager::PlayerData = player;
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    manager->ShowMainMenuLayer();
    Step(5);

    table_ = std::make_shared<OfferPackSO>();
    // The rows are pushed in an order that differs from their priorities, so a chain that merely
    // walked the table would fail the tests. The positions matter too: later code edits
    // offerPacks[0] as TimeLine1_Era2 and offerPacks[2] as EnergyGemPack.
    for (auto [category, priority] : {std::pair{IAPCategory::TimeLine1_Era2, 3}, {IAPCategory::StarterPack, 1},
                                      {IAPCategory::EnergyGemPack, 2}}) {
      OfferPackData row;
      row.iapCategory = category;
      row.Priority = priority;
      // All three rows ask for the place, timeline and era the player is in now. Changing only the
      // player's EraId to 3 therefore makes the whole table invalid at once.
      row.condition.appearType = AppearPlaceType::MainMenu;
      row.condition.timelineAppear = 1;
      row.condition.eraAppear = 2;
      table_->offerPacks.push_back(row);
    }
    // Must follow the assignment of DataManager::PlayerData, which ResetCase dereferences.
    ResetCase();
    // The handler looks at catalogue_ when it is called, not when it is added, so a case can erase
    // or retype a product and the next query sees it. The lambdas capture this, which is why the
    // returned ids are kept and removed in TearDown.
    query_ = GameEventBus::GetIAPProductByCategory.Add(kUnowned, [this](IAPCategory c) { return catalogue_.GetIAPProductByCategory(c); });
    opened_ = GameEventBus::OnOfferPackOpened.Add(kUnowned, [this](IAPCategory c) { events.push_back("open " + eng::EnumToString(c)); });
    closed_ = GameEventBus::OnOfferPackClosed.Add(kUnowned, [this] { events.push_back("closed"); });

    // The object stays inactive until offerPackSO is assigned, so the component never becomes
    // active without its table.
    auto go = eng::GameObject::Create("Offers");
    go->SetActive(false);
    offers = go->AddComponent<OfferPackManager>().Get();
    offers->offerPackSO = table_;
    go->SetActive(true);
  }
  void TearDown() override {
    GameEventBus::GetIAPProductByCategory.Remove(query_);
    GameEventBus::OnOfferPackOpened.Remove(opened_);
    GameEventBus::OnOfferPackClosed.Remove(closed_);
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }

  // Back to a player who was never offered anything, with every product in the catalogue.
  void ResetCase() {
    // The catalogue is rebuilt in a fixed order because cases address it by position: index 1 is
    // StarterPack, the pack that the "no product" and "another type" cases erase or change.
    catalogue_ = IAPProductSO{};
    for (auto [category, id] : {std::pair{IAPCategory::TimeLine1_Era2, "era_1_2"}, {IAPCategory::StarterPack, "starter"},
                                {IAPCategory::EnergyGemPack, "energy_gem"}}) {
      IAPProduct p;
      p.Category = category;
      p.ProductID = id;
      p.ProductType = IAPProductType::OfferPack;
      p.Rewards = {{RewardType::Gem, 0, 500}};
      catalogue_.IAPProductList.push_back(p);
    }
    auto& player = *DataManager::PlayerData;
    // Dropping the appearance data removes counts, window starts and declined flags together. The
    // transaction list is made empty rather than absent, because Bought pushes into it through the
    // optional without checking.
    player.PackAppearanceData.reset();
    player.TransactionDataList.emplace();
    player.LevelSaveData->EraId = 2;
    events.clear();
  }
  eng::UtcTime Now() const { return clock_->UtcNow(); }
  // Null when the layer has not been made or is of another type, so callers check it before use.
  // It still answers for a popup that was made and is now hidden.
  UIPopupOfferPack* Popup() const { return dynamic_cast<UIPopupOfferPack*>(Layer(LayerType::PopupOfferPack)); }
  // Taps the popup's first close button and lets the hide and the next step run.
  void TapClose() {
    ASSERT_TRUE(Popup() && Visible(LayerType::PopupOfferPack));
    Popup()->closeButtons.at(0)->onClick.Invoke();
    Step(6);
  }
  int Count(IAPCategory c) const {
    auto r = DataManager::GetPackAppearanceDataInfo(c);
    return r ? r->DisplayCount : 0;
  }
  // Only the product id is filled in. It must be the id from the catalogue, such as "energy_gem"
  // for EnergyGemPack, not the category's name.
  void Bought(const std::string& id) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = id;
    DataManager::PlayerData->TransactionDataList->push_back(t);
  }
  // Swapping empties the log, so each comparison sees just what was raised since the previous
  // call.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }

  OfferPackManager* offers = nullptr;
  std::shared_ptr<OfferPackSO> table_;
  IAPProductSO catalogue_;
  std::vector<std::string> events;
  std::uint64_t query_ = 0, opened_ = 0, closed_ = 0;
};

using Strings = std::vector<std::string>;

// Each case starts a chain, compares the events of the start, then taps close once for every
// further entry and compares what that tap raised. Checking the events step by step pins the
// order, which a single list at the end would blur.
TEST_F(OfferChainTest, ChainsOfferEachValidPackOnceByPriorityAndEndClosed) {
  struct Case {
    const char* name;
    std::function<void(OfferChainTest&)> arrange;
    // After each close tap, what the chain raised (the next step opens before the hidden popup
    // raises its own closed event); the chain's start is the first entry.
    std::vector<Strings> steps;
    // Runs before the close tap of that step.
    std::function<void(OfferChainTest&, std::size_t step)> beforeStep = nullptr;
  };
  // With priorities 1, 2 and 3 the start opens StarterPack and two taps open EnergyGemPack and
  // TimeLine1_Era2. The third tap finds no pack left, so "closed" comes twice: once for the
  // chain's end and once from the popup. With nothing valid no popup opens and it comes once. In
  // the last case the start raises two opens, because StarterPack is announced before its
  // product's type rules it out.
  const std::vector<Case> cases = {
      {"nothing valid", [](auto&) { DataManager::PlayerData->LevelSaveData->EraId = 3; }, {{"closed"}}},
      {"three packs by priority", [](auto&) {},
       {{"open StarterPack"}, {"open EnergyGemPack", "closed"}, {"open TimeLine1_Era2", "closed"}, {"closed", "closed"}}},
      {"a pack bought mid-chain is not offered", [](auto&) {},
       {{"open StarterPack"}, {"open TimeLine1_Era2", "closed"}, {"closed", "closed"}},
       [](auto& t, std::size_t step) {
         // Step 1 is the tap that closes StarterPack, so the purchase lands after the chain has
         // begun and before its second pack is chosen. A chain that settled its packs at the start
         // would still open EnergyGemPack.
         if (step != 1) return;
         t.Bought("energy_gem");
         DataManager::PlayerData->LevelSaveData->LastOfferPurchased = 102;
       }},
      {"a pack declined mid-chain with no showings or window left is not offered", [](auto& t) {
         // One showing is allowed and one is tracked below. ResetCase does not rebuild the table,
         // so this limit stays for the later cases; they can still open EnergyGemPack once because
         // its record is dropped.
         t.table_->offerPacks[2].condition.maxAppearCount = 1;
         t.table_->offerPacks[2].condition.cooldownAfterHide = 30;
         DataManager::SetPackCooldownStartTime(IAPCategory::EnergyGemPack, t.Now() - 1h);
         DataManager::TrackPackAppearance(IAPCategory::EnergyGemPack);
       },
       {{"open StarterPack"}, {"open TimeLine1_Era2", "closed"}, {"closed", "closed"}},
       [](auto&, std::size_t step) {
         if (step == 1) DataManager::SetIgnoreLastPack(IAPCategory::EnergyGemPack);
       }},
      {"no product: passed over, nothing recorded",
       [](auto& t) { t.catalogue_.IAPProductList.erase(t.catalogue_.IAPProductList.begin() + 1); },
       {{"open EnergyGemPack"}, {"open TimeLine1_Era2", "closed"}, {"closed", "closed"}}},
      {"a product of another type is recorded and passed over",
       [](auto& t) { t.catalogue_.IAPProductList[1].ProductType = IAPProductType::Gem; },
       {{"open StarterPack", "open EnergyGemPack"}, {"open TimeLine1_Era2", "closed"}, {"closed", "closed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCase();
    c.arrange(*this);
    offers->ShowOfferPack(true);
    Step(4);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The first entry belongs to the chain's start, so nothing is tapped for it. beforeStep runs
      // ahead of the tap because the tap is what makes the chain choose its next pack.
      if (i > 0) {
        if (c.beforeStep) c.beforeStep(*this, i);
        TapClose();
      }
      EXPECT_EQ(TakeEvents(), c.steps[i]) << "step " << i;
    }
    EXPECT_FALSE(Visible(LayerType::PopupOfferPack));
  }
}

TEST_F(OfferChainTest, OfferingRecordsTheShowingAndStartsTheWindowOnce) {
  offers->ShowOfferPack(true);
  Step(4);
  auto record = DataManager::GetPackAppearanceDataInfo(IAPCategory::StarterPack);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->DisplayCount, 1);
  // A missing start time reads as an empty string and fails the comparison with the clock.
  const std::string started = record->CooldownStartTime.value_or("");
  EXPECT_EQ(started, DateTimeHelper::ToDefaultString(clock_->UtcNow()));
  EXPECT_FALSE(DataManager::GetPackAppearanceDataInfo(IAPCategory::EnergyGemPack)) << "not offered yet";

  // The next chain, an hour later: offered again, counted again, its window kept.
  TapClose();
  // Three packs need three taps. Only after the last one is the first chain over, so that the next
  // ShowOfferPack begins a new one.
  TapClose();
  TapClose();
  // Without moving the clock, a window that was wrongly started again would carry the same time
  // and go unnoticed.
  clock_->Advance(1h);
  TakeEvents();
  offers->ShowOfferPack(true);
  Step(4);
  EXPECT_EQ(TakeEvents(), Strings{"open StarterPack"}) << "a new chain offers the packs again";
  record = DataManager::GetPackAppearanceDataInfo(IAPCategory::StarterPack);
  EXPECT_EQ(record->DisplayCount, 2);
  EXPECT_EQ(record->CooldownStartTime.value_or(""), started);
}

TEST_F(OfferChainTest, BundlePopupShowsTheErasTitleAndAsksTheLastChanceOnceTheWindowIsOver) {
  table_->offerPacks[0].condition.cooldownAfterHide = 60;
  // The action flips the flag instead of setting it, so a second run would turn it back to false
  // and fail the check below.
  bool closedOnce = false;
  manager->ShowPopupOfferPack(IAPCategory::TimeLine1_Era2, [&closedOnce] { closedOnce = !closedOnce; });
  Step(4);
  ASSERT_TRUE(Visible(LayerType::PopupOfferPack));
  EXPECT_EQ(Popup()->titleText->text(), TextUtility::GetI2("bundle_name_2")) << "401 mod 100, plus 1";
  EXPECT_EQ(Popup()->ProductId(), "era_1_2");
  // Window running: closes at once, runs the opener's action once, raises the chain event.
  TapClose();
  EXPECT_FALSE(Visible(LayerType::PopupOfferPack));
  EXPECT_TRUE(closedOnce);
  EXPECT_EQ(TakeEvents(), Strings{"closed"});

  // Window over: the question comes first; confirming declines the pack for good.
  DataManager::SetPackCooldownStartTime(IAPCategory::TimeLine1_Era2, clock_->UtcNow() - 2h);
  // No action is passed this time, so this showing also covers closing a popup whose opener wants
  // nothing back.
  manager->ShowPopupOfferPack(IAPCategory::TimeLine1_Era2, nullptr);
  Step(4);
  TapClose();
  EXPECT_TRUE(Visible(LayerType::PopupOfferPack)) << "the question is asked before closing";
  ASSERT_TRUE(Visible(LayerType::PopupConfirmLayer));
  // Asking alone must not decline the pack; the flag may change only after the ok button is
  // tapped.
  EXPECT_FALSE(DataManager::GetPackAppearanceDataInfo(IAPCategory::TimeLine1_Era2)->IsIgnoredLastTime);
  auto* confirm = dynamic_cast<UIPopupConfirmLayer*>(Layer(LayerType::PopupConfirmLayer));
  ASSERT_TRUE(confirm && confirm->okButton);
  confirm->okButton->onClick.Invoke();
  Step(8);
  EXPECT_TRUE(DataManager::GetPackAppearanceDataInfo(IAPCategory::TimeLine1_Era2)->IsIgnoredLastTime);
  EXPECT_FALSE(Visible(LayerType::PopupOfferPack));

  // Another era's pack, not in the table: its own title, and the popup stays hidden.
  manager->ShowPopupOfferPack(IAPCategory::TimeLine3_Era5, nullptr);
  Step(4);
  // The layer is made and filled although its object is inactive, so title and category can be
  // read while nothing is shown.
  EXPECT_EQ(Popup()->titleText->text(), TextUtility::GetI2("bundle_name_15"));
  EXPECT_EQ(Popup()->Category(), IAPCategory::TimeLine3_Era5);
  EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST(UIPopupOfferPackNames, TimelineAndEraFromTheCategoryName) {
  EXPECT_EQ(UIPopupOfferPack::ParseTimelineEra(IAPCategory::TimeLine1_Era2), (std::pair{1, 2}));
  EXPECT_EQ(UIPopupOfferPack::ParseTimelineEra(IAPCategory::TimeLine3_Era5), (std::pair{3, 5}));
  // A category whose name carries no timeline and era gives timeline 0, era 1. Gem1000 shows that
  // digits in a name are not enough to be parsed.
  EXPECT_EQ(UIPopupOfferPack::ParseTimelineEra(IAPCategory::StarterPack), (std::pair{0, 1}));
  EXPECT_EQ(UIPopupOfferPack::ParseTimelineEra(IAPCategory::Gem1000), (std::pair{0, 1}));
}

}  // namespace
