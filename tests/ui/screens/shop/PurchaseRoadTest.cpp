// The road from a buy request to a granted, saved and confirmed purchase, over the scripted
// store stand-ins: every payment granted exactly once, confirmed only once its grant is saved.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "data/storage/LocalDatabaseManager.h"
#include "data/storage/SaveFileSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "engine/sdk/LocalWebShop.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "services/AnalyticsManager.h"
#include "support/FreshPlayer.h"
#include "support/HeadlessWorld.h"
#include "StoreDoubles.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/CheckShowRestorePack.h"
#include "ui/screens/shop/PurchaseChecker.h"

using A = eng::StandIn::Answer;
namespace sdk = eng::sdk;

namespace {

// Builds one catalogue entry. Sale rate and fake price multiplier are left at their defaults; the
// price test sets them itself.
IAPProduct Product(IAPCategory category, std::string id, StoreProductType type, std::vector<RewardItem> rewards,
                   float realPrice = 0.99f) {
  IAPProduct p;
  p.Category = category;
  p.ProductID = std::move(id);
  p.StoreProductType = type;
  p.Rewards = std::move(rewards);
  p.RealPrice = realPrice;
  // Credited without the reward popup, so each grant completes at once; the popup's road is
  // PurchaseRewardPopupTest's.
  p.HidePopupReward = true;
  return p;
}

// Saves fail while `failing` is set.
class FailingFiles : public SaveFileSystem {
 public:
  // Starts as true, so saves fail as soon as the object is installed. A test keeps its own shared
  // pointer to switch this off later.
  bool failing = true;
  // Returns the error text before reaching the base class, so no file is opened and the handle is
  // left untouched.
  std::string OpenForWrite(const std::filesystem::path& p, int& h) override {
    if (failing) return "disk full";
    return SaveFileSystem::OpenForWrite(p, h);
  }
};

class PurchaseRoadTest : public testing_support::HeadlessWorld {
 public:  // the road table's steps call the helpers

  void SetUp() override {
    HeadlessWorld::SetUp();
    // The player data, the restore queue and the crash reports are static and outlive a test. They
    // are emptied first because tests count or search their entries.
    DataManager::Shutdown();
    CheckShowRestorePack::CachedEvents.clear();
    eng::CrashReports::Clear();
    eng::Application::SetInternetReachable(true);
    AnalyticsManager::dependencyStatus = sdk::DependencyStatus::Available;
    DataManager::InitData();
    states_ = eng::GameObject::Create("States")->AddComponent<GameStateManager>().Get();
    // In the MainMenu state a delivery is granted directly. Tests that set None instead see it
    // parked in CheckShowRestorePack::CachedEvents.
    states_->SetGameState(GameState::MainMenu);
    catalogue_ = std::make_shared<IAPProductSO>();
    // The order matters: tests reach gem_1000 as index 0 and remove_ads as index 1. StarterPack is
    // left out, and the checker test relies on that.
    catalogue_->IAPProductList = {
        Product(IAPCategory::Gem1000, "gem_1000", StoreProductType::Consumable, {{RewardType::Gem, 0, 1000}}),
        Product(IAPCategory::RemoveAds, "remove_ads", StoreProductType::NonConsumable, {{RewardType::RemoveAds, 0, 1}}),
        Product(IAPCategory::EnergyPremiumSub, "energy_sub", StoreProductType::Subscription, {}),
        Product(IAPCategory::Energy10, "energy_10", StoreProductType::Consumable, {{RewardType::Energy, 0, 10}})};
    success_ = GameEventBus::OnPurchaseSuccess.Add(kUnowned, [this](const IAPProduct* p) {
      journal.push_back("success " + (p ? p->ProductID : std::string("?")));
    });
    MakeService();
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before anything else is taken down.
    GameEventBus::OnPurchaseSuccess.Remove(success_);
    // Drops the failing file system a test may have installed, before the shutdown and the next
    // test's saves.
    LocalDatabaseManager::SetFileSystem(nullptr);
    AnalyticsManager::dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    eng::SystemInfo::ResetPlatform();
    CheckShowRestorePack::CachedEvents.clear();
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }

  // A service in place of the old one, its store initialised.
  void MakeService(bool initialise = true) {
    // The old manager is destroyed before the new one exists, so two never listen to the same
    // store. A test that has destroyed the manager itself must set pm_ to null before calling
    // this.
    if (pm_) eng::Object::DestroyImmediate(pm_->gameObject());
    auto go = eng::GameObject::Create("Purchase");
    // Inactive until the catalogue is set, so activation finds the products in place.
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
    // Without initialisation a test can still change the provider preference or the catalogue, or
    // see what a buy does while the store is not ready.
    if (!initialise) return;
    pm_->StartInitIAPProduct();
    Settle();
  }
  // The store belongs to the world and not to the manager, so its unconfirmed purchases survive
  // MakeService. That is how the tests play a restart.
  sdk::LocalPlatformStore& store() { return world_->Service<sdk::LocalPlatformStore>(); }
  sdk::LocalWebShop& shop() { return world_->Service<sdk::LocalWebShop>(); }
  sdk::LocalAnalyticsService& analytics() { return world_->Service<sdk::LocalAnalyticsService>(); }

  // Frames until the store has answered, the grants have run and their saves have landed.
  void Settle(int atLeast = 4) {
    // The bound keeps a grant that never completes from hanging the run. Settle reports nothing
    // when it runs out; the caller's own checks then fail.
    for (int i = 0; i < 600; ++i) {
      Step();
      // Waits for answers given on worker threads, so that they are already handed over when the
      // next frame runs.
      store().JoinWorkers();
      shop().JoinWorkers();
      // Idle means no save under way, no grant waiting its turn and no grant waiting for its
      // confirm. With only one of these checked, the loop could stop between two stages.
      const bool idle = DataManager::PendingSaves() == 0 && pm_->QueuedGrantCount() == 0 &&
                        pm_->UnconfirmedGrantCount() == 0;
      // Before the store has answered, all three counts are zero as well, so idle alone would end
      // the wait too early. With the default of 4 the loop makes at least five steps, and the one
      // after it makes six.
      if (i >= atLeast && idle) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the save file is written on a worker
    }
    Step();
  }
  // Returns only once the purchase has run its course. Tests that need the state in between, or
  // whose saves fail, call BuyProduct themselves.
  void Buy(const std::string& id) {
    pm_->BuyProduct(id);
    Settle();
  }

  // Product ids in the order they were recorded. An entry without an id counts as an empty string,
  // so the length still matches the record. The player data and its list must exist.
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const auto& t : *DataManager::PlayerData->TransactionDataList) out.push_back(t->ProductId.value_or(""));
    return out;
  }
  int Gems() const { return DataManager::PlayerData->Currency->Gem; }
  // The durable log's lines of one event.
  std::vector<nlohmann::json> LogLines(const std::string& event) {
    std::vector<nlohmann::json> out;
    // The file is opened afresh on each call, so lines written since the last call are seen. If it
    // cannot be opened the result is empty.
    std::ifstream in(store().LogPath());
    for (std::string line; std::getline(in, line);) {
      // Each line is one JSON object; a malformed line throws and fails the test. An object
      // without an event compares as null and is skipped.
      auto j = nlohmann::json::parse(line);
      if (j["event"] == event) out.push_back(j);
    }
    return out;
  }
  // Writes a transaction into the record as if it had been granted earlier. No reward is credited,
  // so a later change in gems can only come from a real grant.
  void AddToHistory(const std::string& productId, const std::string& transactionId) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = productId;
    t->TransactionId = transactionId;
    t->Receipt = "{}";
    DataManager::PlayerData->TransactionDataList->push_back(t);
    // The save is started but not awaited; a following Settle lets it land. The road table needs
    // it on disk, because it compares the saved history too.
    DataManager::SavePlayerData().Forget();
  }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
  GameStateManager* states_ = nullptr;
  std::vector<std::string> journal;
  std::uint64_t success_ = 0;
};

// ---------------------------------------------------------------- the road as one table

struct RoadCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  // Takes the fixture as an argument, because the table is built before any fixture exists.
  std::function<void(PurchaseRoadTest&)> act;
  int gems;                          // gems gained
  std::vector<std::string> history;  // product ids in the record afterwards
  std::size_t unconfirmed;           // purchases the store still holds pending
  int purchaseCalls = 1;             // buy requests that reached the store
  std::vector<std::string> successes = {};  // OnPurchaseSuccess, in order
};

class PurchaseRoadTable : public PurchaseRoadTest, public testing::WithParamInterface<RoadCase> {};

// Sets how the platform store answers a purchase; it has to be called before the buy.
void Answer(PurchaseRoadTest& t, A a) { t.store().SetAnswer("Purchase", a); }

// After the action each row gives gems, history, pending purchases, store calls and success
// events. Values left off the end mean one store call and no success event.
const RoadCase kRoad[] = {
    {"Consumable", [](auto& t) { t.Buy("gem_1000"); }, 1000, {"gem_1000"}, 0, 1, {"success gem_1000"}},
    {"NonConsumable",
     [](auto& t) {
       t.Buy("remove_ads");
       EXPECT_TRUE(DataManager::PlayerData->RemoveImperativeAds);
     },
     0, {"remove_ads"}, 0, 1, {"success remove_ads"}},
    {"Subscription",
     [](auto& t) {
       t.Buy("energy_sub");
       // The catalogue entry has no rewards, so the premium state must come from the purchase
       // itself.
       EXPECT_TRUE(DataManager::IsPremiumEnergyActive());
     },
     0, {"energy_sub"}, 0, 1, {"success energy_sub"}},
    // A new payment for an owned product is neither granted nor confirmed (the store refunds it).
    {"OwnedProductPaidAgain",
     [](auto& t) {
       // The earlier entry has a different order id, so this payment is not a repeat delivery of a
       // known transaction. The history stays at one entry, one purchase stays pending, and no
       // success event fires.
       t.AddToHistory("remove_ads", "ORD.earlier");
       t.Buy("remove_ads");
     },
     0, {"remove_ads"}, 1},
    {"DeliveredTwiceNextFrame",
     [](auto& t) {
       A a = A::Succeed();
       // The same transaction arrives a second time in a later frame; a second grant would show as
       // 2000 gems.
       a.twice = true;
       Answer(t, a);
       t.Buy("gem_1000");
     },
     1000, {"gem_1000"}, 0, 1, {"success gem_1000"}},
    {"DeliveredTwiceInOneFrame",
     [](auto& t) {
       A a = A::Succeed();
       a.twice = true;
       // Both deliveries arrive with no frame between them, so the second has to be recognised
       // before the first one's save has landed.
       a.twiceSameFrame = true;
       Answer(t, a);
       t.Buy("gem_1000");
     },
     1000, {"gem_1000"}, 0, 1, {"success gem_1000"}},
    {"DeliveredAgainAfterItsConfirm",
     [](auto& t) {
       t.Buy("gem_1000");
       // The first delivery must be confirmed before the repeat, or this row would test the same
       // thing as the two above. A failed ASSERT leaves only the lambda; the table's checks still
       // run.
       ASSERT_EQ(t.store().Unconfirmed().size(), 0u);
       // The record keeps the order id; the store's own transaction id is in the receipt.
       const auto& record = DataManager::PlayerData->TransactionDataList->back();
       // Searching backwards from position 0 can match only at the start, so this is a prefix
       // test.
       EXPECT_EQ(record->TransactionId.value_or("").rfind("ORD.", 0), 0u);
       const auto receipt = nlohmann::json::parse(record->Receipt.value_or("{}"));
       // The store looks a purchase up by its own transaction id, so the order id from the record
       // would not do here.
       ASSERT_TRUE(t.store().DeliverAgain(receipt.at("TransactionID").get<std::string>()));
       t.Settle();
     },
     1000, {"gem_1000"}, 0, 1, {"success gem_1000"}},
    {"FromAWorker",
     [](auto& t) {
       A a = A::Succeed();
       // The answer comes from another thread, yet the result must equal that of the plain
       // consumable row.
       a.worker = true;
       Answer(t, a);
       t.Buy("gem_1000");
     },
     1000, {"gem_1000"}, 0, 1, {"success gem_1000"}},
    {"PaymentDeclined",
     [](auto& t) {
       A a = A::Fail(0);
       // The reason is given by name beside code 0; the next row passes the enum's number and a
       // description instead.
       a.result = {{"reason", "PaymentDeclined"}};
       Answer(t, a);
       t.Buy("gem_1000");
     },
     0, {}, 0},
    {"FailedWithADescription",
     [](auto& t) {
       A a = A::Fail(static_cast<int>(sdk::PurchaseFailureReason::SignatureInvalid), "bad signature");
       Answer(t, a);
       t.Buy("gem_1000");
     },
     0, {}, 0},
    {"Cancelled", [](auto& t) { Answer(t, A::Cancel()); t.Buy("gem_1000"); }, 0, {}, 0},
    {"NeverAnswered", [](auto& t) { Answer(t, A::Never()); t.Buy("gem_1000"); }, 0, {}, 0},
    {"StoreNotReady",
     [](auto& t) {
       // Replaces the ready manager with one that was never initialised. The buy must stop before
       // the store, hence zero store calls.
       t.MakeService(false);
       t.Buy("gem_1000");
     },
     0, {}, 0, 0},
    {"UnknownId", [](auto& t) { t.Buy("gem_9999"); }, 0, {}, 0, 0},
    {"EmptyId", [](auto& t) { t.Buy(""); }, 0, {}, 0, 0},
    {"Offline",
     [](auto& t) {
       // Not undone here, since SetUp makes the network reachable again for the next test.
       eng::Application::SetInternetReachable(false);
       t.Buy("gem_1000");
     },
     0, {}, 0, 0},
};

TEST_P(PurchaseRoadTable, GrantsEachPaymentOnceAndConfirmsItOnlyOnceSaved) {
  const RoadCase& c = GetParam();
  // Gems are compared as a difference, so the row does not depend on the starting balance.
  const int gems = Gems();
  c.act(*this);
  Settle();
  EXPECT_EQ(Gems() - gems, c.gems);
  EXPECT_EQ(History(), c.history);
  EXPECT_EQ(store().Unconfirmed().size(), c.unconfirmed);
  EXPECT_EQ(store().CountOf("Purchase"), c.purchaseCalls);
  EXPECT_EQ(journal, c.successes);
  // Holds for every row, including NeverAnswered, where no answer arrives to end the purchase.
  EXPECT_FALSE(pm_->purchaseInProgress());
  // What the record holds is saved: a fresh read of the file has the same history.
  auto saved = LocalDatabaseManager::LoadPlayerData();
  std::vector<std::string> savedHistory;
  // Rows that grant nothing may have no saved record at all; the saved history then stays empty,
  // which is what they expect.
  if (saved)
    for (const auto& t : *saved->TransactionDataList) savedHistory.push_back(t->ProductId.value_or(""));
  EXPECT_EQ(savedHistory, c.history);
}

INSTANTIATE_TEST_SUITE_P(Road, PurchaseRoadTable, testing::ValuesIn(kRoad),
                         [](const testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.name); });

TEST_F(PurchaseRoadTest, EachFailureIsLoggedDurablyWithItsReasonAndGrantsNothing) {
  // One failure without a description, one with, and a cancel, so the log is checked for each
  // form.
  const A answers[] = {A::Fail(static_cast<int>(sdk::PurchaseFailureReason::PaymentDeclined)),
                       A::Fail(static_cast<int>(sdk::PurchaseFailureReason::ProductUnavailable), "gone"), A::Cancel()};
  for (const auto& a : answers) {
    store().SetAnswer("Purchase", a);
    Buy("gem_1000");
    // Checked inside the loop, because a flag left up by one failure could block the next buy and
    // hide its log line.
    EXPECT_FALSE(pm_->purchaseInProgress());
  }
  const auto fails = LogLines("fail");
  ASSERT_EQ(fails.size(), 3u);
  EXPECT_EQ(fails[0]["detail"], "PaymentDeclined");
  // The logged detail is the name of the reason, not the description "gone" given with the answer.
  EXPECT_EQ(fails[1]["detail"], "ProductUnavailable");
  // A cancel by the player is logged as a failure too, with a reason of its own.
  EXPECT_EQ(fails[2]["detail"], "UserCancelled");
  EXPECT_EQ(fails[0]["productId"], "gem_1000");
  EXPECT_TRUE(History().empty());
  EXPECT_TRUE(store().Unconfirmed().empty());
}

TEST_F(PurchaseRoadTest, TheWebShopTakesTheSameRoad) {
  MakeService(false);
  // The preference has to be set before StartInitIAPProduct, which picks the provider; that is why
  // the manager is first made without initialisation.
  eng::PlayerPrefs::SetInt("use_webshop", 1);
  pm_->StartInitIAPProduct();
  Settle();
  // Stops here if the platform store was picked, since the answer scripted below would then go to
  // a shop that is never asked.
  ASSERT_EQ(pm_->CurrentPaymentProvider, PaymentProvider::WebShop);
  A twice = A::Succeed();
  twice.twice = true;
  shop().SetAnswer("Purchase", twice);
  Buy("gem_1000");
  EXPECT_EQ(History(), std::vector<std::string>{"gem_1000"});
  EXPECT_EQ(shop().Unconfirmed().size(), 0u);
  // The platform store must not see the request at all, or the player could be charged in two
  // places.
  EXPECT_EQ(store().CountOf("Purchase"), 0);
}

// ---------------------------------------------------------------- durability

TEST_F(PurchaseRoadTest, AGrantWhoseSaveFailsStaysPendingUntilASaveSucceeds) {
  auto files = std::make_shared<FailingFiles>();
  LocalDatabaseManager::SetFileSystem(files);
  // Not Buy: its Settle waits for the unconfirmed count to reach zero, which cannot happen while
  // saves fail, so it would use up all 600 frames.
  pm_->BuyProduct("gem_1000");
  for (int i = 0; i < 30; ++i) {
    Step();
    store().JoinWorkers();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(History(), std::vector<std::string>{"gem_1000"}) << "granted in memory";
  // This is the manager's count of grants awaiting a save; the next check asks the store for its
  // own pending list. Both must hold the purchase.
  EXPECT_EQ(pm_->UnconfirmedGrantCount(), 1u);
  EXPECT_EQ(store().Unconfirmed().size(), 1u) << "not confirmed while the grant is not on disk";
  EXPECT_TRUE(LogLines("confirm").empty());
  bool reported = false;
  // Other reports may have been filed as well, so one match anywhere is enough.
  for (const auto& r : eng::CrashReports::All()) reported |= r.message == "purchase grant not saved";
  EXPECT_TRUE(reported);
  // A delivery again meanwhile is the same transaction: not granted twice.
  ASSERT_TRUE(store().DeliverAgain(store().Unconfirmed()[0].transactionID));
  // These frames let the repeated delivery reach the manager. Settle cannot be used yet, as saves
  // still fail.
  Step(4);
  store().JoinWorkers();
  Step(2);
  EXPECT_EQ(History().size(), 1u);

  // No new purchase is made from here on, so the confirm can only come from the manager trying the
  // save again.
  files->failing = false;
  Settle();  // the retry saves, then confirms
  EXPECT_EQ(store().Unconfirmed().size(), 0u);
  EXPECT_EQ(pm_->UnconfirmedGrantCount(), 0u);
  // One confirm, although the purchase was delivered twice.
  EXPECT_EQ(LogLines("confirm").size(), 1u);
  EXPECT_EQ(Gems(), 1000);
}

TEST_F(PurchaseRoadTest, ARestartAfterTheSaveAndBeforeTheConfirmConfirmsWithoutAGrant) {
  // The grant lands in memory while saves fail, so no confirm goes out; the process then ends
  // with the grant on disk (a later save by whoever) and the purchase still pending.
  auto files = std::make_shared<FailingFiles>();
  LocalDatabaseManager::SetFileSystem(files);
  pm_->BuyProduct("gem_1000");
  for (int i = 0; i < 30; ++i) {
    Step();
    store().JoinWorkers();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(History(), std::vector<std::string>{"gem_1000"});
  // The manager goes before saves work again; otherwise its own retry would save and confirm, and
  // the gap under test would never arise.
  eng::Object::DestroyImmediate(pm_->gameObject());
  files->failing = false;
  // Saves through DataManager with no manager alive, so the grant reaches the disk and nobody
  // tells the store.
  auto saved = DataManager::SavePlayerData();
  for (int i = 0; i < 300 && saved.IsPending(); ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(saved.GetResult());
  // The starting point of the restart: the grant is on disk and the store still holds the
  // purchase.
  ASSERT_EQ(store().Unconfirmed().size(), 1u);
  EXPECT_TRUE(LogLines("confirm").empty());
  // The next start reads the record from the file and the store delivers the purchase again.
  DataManager::PlayerData = LocalDatabaseManager::LoadPlayerData();
  ASSERT_TRUE(DataManager::PlayerData);
  // The object was destroyed above; a null pointer keeps MakeService from destroying it a second
  // time.
  pm_ = nullptr;
  MakeService();
  EXPECT_EQ(History(), std::vector<std::string>{"gem_1000"});
  EXPECT_EQ(Gems(), 1000);
  EXPECT_EQ(store().Unconfirmed().size(), 0u);
  // One delivery for the purchase and one after the restart. Only the second leads to the confirm,
  // and the gems stay at 1000.
  EXPECT_EQ(LogLines("deliver").size(), 2u);
  EXPECT_EQ(LogLines("confirm").size(), 1u);
}

// ---------------------------------------------------------------- before the main menu

TEST_F(PurchaseRoadTest, ADeliveryBeforeTheMainMenuWaitsForItsQueueAndIsConfirmedAfterItsGrant) {
  // Anything but the main menu sends the delivery to the restore queue instead of granting it.
  states_->SetGameState(GameState::None);
  // Registered before the purchase is queued; the last check shows the action still runs when the
  // grant finally does.
  pm_->RegisterActionRewardIAPComplete("gem_1000", ActionHandlerKey::User(pm_, 1),
                                       [this] { journal.push_back("action gem_1000"); });
  Buy("gem_1000");
  EXPECT_EQ(CheckShowRestorePack::CachedEvents.size(), 1u);
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(store().Unconfirmed().size(), 1u) << "confirmed only once the queued grant is saved";
  // Delivered again before the main menu: still one queued grant.
  ASSERT_TRUE(store().DeliverAgain(store().Unconfirmed()[0].transactionID));
  Settle();
  EXPECT_EQ(CheckShowRestorePack::CachedEvents.size(), 1u);

  // The state has to change before the queue is played, as grants belong to the main menu.
  states_->SetGameState(GameState::MainMenu);
  auto* restore = eng::GameObject::Create("Restore")->AddComponent<CheckShowRestorePack>().Get();
  auto check = restore->CheckRequire();
  // One frame lets the check finish before its result is read; true means there is something in
  // the queue to play.
  Step();
  ASSERT_TRUE(check.GetResult());
  restore->Play();
  Settle();
  EXPECT_EQ(History(), std::vector<std::string>{"gem_1000"});
  EXPECT_EQ(Gems(), 1000);
  EXPECT_EQ(store().Unconfirmed().size(), 0u);
  EXPECT_EQ(journal, (std::vector<std::string>{"action gem_1000", "success gem_1000"}));
}

TEST_F(PurchaseRoadTest, AnExitBeforeTheMainMenuLeavesThePurchaseToTheNextDelivery) {
  states_->SetGameState(GameState::None);
  Buy("gem_1000");
  ASSERT_EQ(CheckShowRestorePack::CachedEvents.size(), 1u);
  // The app ends before the main menu: the queue dies with it, the store keeps the purchase.
  CheckShowRestorePack::CachedEvents.clear();
  // The pending purchase is delivered again during initialisation. The state is still None, so it
  // lands in the queue once more.
  MakeService();  // the next start: delivered again, queued again
  ASSERT_EQ(CheckShowRestorePack::CachedEvents.size(), 1u);
  states_->SetGameState(GameState::MainMenu);
  auto* restore = eng::GameObject::Create("Restore")->AddComponent<CheckShowRestorePack>().Get();
  restore->Play();
  Settle();
  EXPECT_EQ(Gems(), 1000);
  EXPECT_EQ(History().size(), 1u);
  EXPECT_EQ(store().Unconfirmed().size(), 0u);
}

TEST_F(PurchaseRoadTest, AQueuedGrantMetByAReplacedRecordThatHoldsItIsConfirmedNotGranted) {
  states_->SetGameState(GameState::None);
  Buy("gem_1000");
  ASSERT_EQ(CheckShowRestorePack::CachedEvents.size(), 1u);
  // The account choice takes the server copy, which already holds this transaction.
  const sdk::StoreProduct pending = store().Unconfirmed().at(0);
  // The record is matched by order id, so the entry needs the id GetPlatformOrderId derives and
  // not the store's transaction id.
  AddToHistory("gem_1000", PurchaseManager::GetPlatformOrderId(&pending));
  states_->SetGameState(GameState::MainMenu);
  auto* restore = eng::GameObject::Create("Restore")->AddComponent<CheckShowRestorePack>().Get();
  restore->Play();
  Settle();
  // AddToHistory credits nothing, so 0 proves the queued grant was skipped; a grant would show
  // 1000.
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(History().size(), 1u);
  EXPECT_EQ(store().Unconfirmed().size(), 0u);
}

TEST_F(PurchaseRoadTest, TheRestoreQueueRunsTheNextGrantAfterAFailingOneAndThenEnds) {
  std::vector<std::string> order;
  bool ended = false;
  auto* restore = eng::GameObject::Create("Restore")->AddComponent<CheckShowRestorePack>().Get();
  restore->EndEvent = [&] { ended = true; };
  // The first grant fails (no record): it still completes.
  CheckShowRestorePack::CachedEvents.push_back([&](std::function<void()> done) {
    order.push_back("first");
    const IAPProduct* product = &catalogue_->IAPProductList[0];
    // The copied pointer keeps the record alive while the global one is empty, so the same record
    // can be put back for the second grant.
    auto record = DataManager::PlayerData;
    DataManager::PlayerData.reset();
    bool completed = false;
    // A failed grant returns false but still runs its completion before returning; without that,
    // one bad purchase would block all those behind it.
    EXPECT_FALSE(DataManager::OnBuyPurchaseSuccess(product, "{}", "tx-1", [&] { completed = true; }));
    DataManager::PlayerData = record;
    EXPECT_TRUE(completed);
    done();
  });
  CheckShowRestorePack::CachedEvents.push_back([&](std::function<void()> done) {
    order.push_back("second");
    // Hands the queue's callback to the grant itself, so the queue goes on when the grant
    // completes.
    EXPECT_TRUE(DataManager::OnBuyPurchaseSuccess(&catalogue_->IAPProductList[0], "{}", "tx-2", done));
  });
  restore->Play();
  Step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(ended);
  // Both grants use the same product, so a single entry means only the second one was recorded.
  EXPECT_EQ(History(), std::vector<std::string>{"gem_1000"});
  bool reported = false;
  for (const auto& r : eng::CrashReports::All()) reported |= r.message == "purchase not granted";
  EXPECT_TRUE(reported);
}

// ---------------------------------------------------------------- restore

TEST_F(PurchaseRoadTest, RestoreOnAppleOnceAgainOntoAFreshRecordAndOnFailure) {
  // Restore asks the shop on Apple platforms only; the Android test below shows the other side.
  eng::SystemInfo::SetPlatform(eng::DevicePlatform::IPhonePlayer);
  // Owned by the store: bought on an earlier install (the web shop registers by type; the
  // platform store sells everything consumable, so its ownership is the game's record).
  MakeService(false);
  eng::PlayerPrefs::SetInt("use_webshop", 1);
  // Retyped before initialisation, because the web shop takes its products and their types from
  // the catalogue at that point.
  catalogue_->IAPProductList[1].StoreProductType = StoreProductType::Subscription;
  pm_->StartInitIAPProduct();
  Settle();
  Buy("remove_ads");
  Buy("gem_1000");
  ASSERT_EQ(History(), (std::vector<std::string>{"remove_ads", "gem_1000"}));
  // Both products were bought, but the consumable does not count as owned, so only remove_ads can
  // come back in a restore.
  ASSERT_EQ(shop().Owned(), std::set<std::string>{"remove_ads"});

  // Once, onto the same record: known transactions are confirmed, nothing granted again.
  pm_->RestorePurchases();
  // The flag is up as soon as the call returns, before any frame has run.
  EXPECT_TRUE(pm_->isRestoring());
  Settle();
  EXPECT_FALSE(pm_->isRestoring());
  EXPECT_EQ(History().size(), 2u);
  EXPECT_EQ(eng::PlayerPrefs::GetInt(PurchaseManager::restoreDoneKey, 0), 1);

  // Again: the stored key answers before the store is asked.
  const int asked = shop().CountOf("RestoreTransactions");
  pm_->RestorePurchases();
  Settle();
  EXPECT_EQ(shop().CountOf("RestoreTransactions"), asked);

  // Onto a fresh record (a new install): the owned product is granted again, once.
  eng::PlayerPrefs::DeleteKey(PurchaseManager::restoreDoneKey);
  // The new record has no transactions, so the restored product is unknown to it and has to be
  // granted.
  testing_support::InstallFreshPlayer(1, 1, 1);
  pm_->RestorePurchases();
  Settle();
  EXPECT_EQ(History(), std::vector<std::string>{"remove_ads"});
  EXPECT_TRUE(DataManager::PlayerData->RemoveImperativeAds);
  // The gem purchase is not among the owned products, so its 1000 gems do not come back.
  EXPECT_EQ(Gems(), 0);

  // A failure clears the flag and stores nothing.
  eng::PlayerPrefs::DeleteKey(PurchaseManager::restoreDoneKey);
  shop().SetAnswer("RestoreTransactions", A::Fail(0, "no network"));
  pm_->RestorePurchases();
  Settle();
  EXPECT_FALSE(pm_->isRestoring());
  // With no key stored, a later attempt can still ask the shop.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(PurchaseManager::restoreDoneKey));
}

TEST_F(PurchaseRoadTest, RestoreOnAndroidAsksNothingOfTheStore) {
  // No platform is set here, so the world's default one applies.
  pm_->RestorePurchases();
  Settle();
  EXPECT_EQ(store().CountOf("RestoreTransactions"), 0);
  EXPECT_FALSE(pm_->isRestoring());
}

TEST_F(PurchaseRoadTest, ARestoredConsumableIsConfirmedAndNotGranted) {
  // The Mac player takes the same restore road as the iPhone.
  eng::SystemInfo::SetPlatform(eng::DevicePlatform::OSXPlayer);
  pm_->RestorePurchases();
  // The flag must be up when the delivery below arrives; without it the same product would be
  // granted as a normal purchase.
  ASSERT_TRUE(pm_->isRestoring());
  sdk::StoreProduct restored;
  restored.definition.id = "gem_1000";
  restored.transactionID = "restored-1";
  // Delivered by hand while the restore is still running, with no frame in between.
  pm_->HandleDeliveredPurchase(restored);
  Settle();
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(Gems(), 0);
}

// ---------------------------------------------------------------- the purchase checker

TEST_F(PurchaseRoadTest, APurchaseCheckerFiresOnceWhenTheLastRequiredProductIsBought) {
  // Its event switches a marker object off; switched on again, a later purchase leaves it on.
  auto make = [&](std::vector<IAPCategory> required, eng::GameObject* marker) {
    auto go = eng::GameObject::Create("Checker");
    // The checker may fire as soon as it is activated, so its categories and its event are filled
    // in while the object is inactive.
    go->SetActive(false);
    PurchaseChecker* checker = go->AddComponent<PurchaseChecker>().Get();
    checker->iapCategoryRequired = std::move(required);
    // The call is bound by method name; the returned value tells whether it could be bound, and a
    // false here would make the later checks meaningless.
    EXPECT_TRUE(checker->OnPurchased.AddCall(marker, "SetActive", eng::CallArg::Bool(false)));
    go->SetActive(true);
    return checker;
  };
  auto* none = eng::GameObject::Create("None").Get();
  make({}, none);
  EXPECT_FALSE(none->activeSelf()) << "nothing required: fired when created";

  auto* both = eng::GameObject::Create("Both").Get();
  // StarterPack has no product in the catalogue. If it were still required, the set could never be
  // completed and the event would never fire.
  PurchaseChecker* checker = make({IAPCategory::Gem1000, IAPCategory::RemoveAds, IAPCategory::StarterPack}, both);
  EXPECT_EQ(checker->requiredProductIds(), (std::unordered_set<std::string>{"gem_1000", "remove_ads"}))
      << "categories without a product are skipped";
  Buy("gem_1000");
  // One of two products bought: the marker is still on.
  EXPECT_TRUE(both->activeSelf());
  Buy("remove_ads");
  EXPECT_FALSE(both->activeSelf());
  both->SetActive(true);
  // gem_1000 is consumable, so it can be bought and granted again; an owned remove_ads would raise
  // no further success event.
  Buy("gem_1000");
  EXPECT_TRUE(both->activeSelf()) << "fired once";

  auto* owned = eng::GameObject::Create("Owned").Get();
  // remove_ads was bought above, so this checker finds it in the history and needs no new
  // purchase.
  make({IAPCategory::RemoveAds}, owned);
  EXPECT_FALSE(owned->activeSelf()) << "bought before: fired when created";
}

// ---------------------------------------------------------------- order ids

TEST_F(PurchaseRoadTest, TheOrderIdComesFromThePayloadOrFallsBackToTheStoresTransaction) {
  auto product = [](std::string receipt) {
    sdk::StoreProduct p;
    p.definition.id = "gem_1000";
    p.transactionID = "store-tx";
    p.receipt = std::move(receipt);
    return p;
  };
  const std::string data = R"({\"orderId\":\"GPA.1\",\"productId\":\"gem_1000\"})";
  // A full receipt nests JSON in strings: Payload is text holding an object, and its json member
  // is again text holding orderId. The fourth case unwraps this to GPA.1. An empty order id,
  // broken text or a Payload that is not a string falls back to store-tx.
  struct Case {
    std::string receipt, expected;
  } cases[] = {
      {"", "store-tx"},
      {"not json", "store-tx"},
      {"[1,2]", "store-tx"},
      {nlohmann::json{{"Payload", nlohmann::json{{"json", R"({"orderId":"GPA.1"})"}}.dump()}}.dump(), "GPA.1"},
      {nlohmann::json{{"Payload", nlohmann::json{{"json", R"({"orderId":""})"}}.dump()}}.dump(), "store-tx"},
      {nlohmann::json{{"Payload", "{broken"}}.dump(), "store-tx"},
      {nlohmann::json{{"Payload", 7}}.dump(), "store-tx"},
      // No Payload member: the whole receipt is the payload.
      {nlohmann::json{{"json", R"({"orderId":"GPA.2"})"}}.dump(), "GPA.2"},
  };
  for (const auto& c : cases) {
    const auto p = product(c.receipt);
    EXPECT_EQ(PurchaseManager::GetPlatformOrderId(&p), c.expected) << c.receipt;
  }
  // A null product gives an empty id, with no transaction to fall back to.
  EXPECT_EQ(PurchaseManager::GetPlatformOrderId(nullptr), "");
}

// ---------------------------------------------------------------- price texts

using shop_test::ListedController;
using shop_test::NoExtensions;

TEST_F(PurchaseRoadTest, PriceTextsFromTheStoreOrTheCatalogue) {
  auto catalogue = std::make_shared<IAPProductSO>();
  // The numbers are the real price, the sale rate in percent and the fake price multiplier. With
  // both of the last two at 0 no struck-out price is shown.
  auto add = [&](IAPCategory category, std::string id, float real, float sale, float fake) {
    IAPProduct p = Product(category, std::move(id), StoreProductType::Consumable, {}, real);
    p.SaleRate = sale;
    p.FakePriceMultiplier = fake;
    catalogue->IAPProductList.push_back(p);
  };
  add(IAPCategory::Gem1000, "gem_1000", 0.99f, 0.f, 0.f);
  add(IAPCategory::Gem3300, "gem_3300", 8.f, 20.f, 0.f);         // sale 20 on 8.00
  add(IAPCategory::Gem10000, "gem_10000", 4.99f, 0.f, 1.5f);     // fake x1.5, in single precision
  add(IAPCategory::Energy40, "energy_40", 25000.f, 20.f, 0.f);    // VND, no decimals
  add(IAPCategory::Energy125, "energy_125", 4.99f, 20.f, 0.f);    // "US$ 4.99"
  add(IAPCategory::TicketPack1, "ticket_1", 10.f, 0.f, 0.f);      // no store product
  add(IAPCategory::TicketPack2, "ticket_2", 0.0625f, 0.f, 2.f);   // 0.125: half to even
  add(IAPCategory::TicketPack3, "ticket_3", 8.f, 20.f, 0.f);      // no store product, on sale
  add(IAPCategory::Energy10, "energy_10", 1.f, 50.f, 0.f);        // a store text without digits
  // Left uninitialised so that the catalogue can be swapped and the product list handed over by
  // the test itself.
  MakeService(false);
  pm_->iapProductSO = catalogue;
  auto controller = std::make_shared<ListedController>();
  // Adds a product as the store would list it: the finished price text, its value and its
  // currency. ticket_1 and ticket_3 are left out on purpose, so their texts must come from the
  // catalogue.
  auto list = [&](std::string id, std::string text, double value, std::string currency) {
    sdk::StoreProduct p;
    p.definition.id = std::move(id);
    p.metadata = {std::move(text), value, std::move(currency), "", ""};
    controller->products.push_back(p);
  };
  list("gem_1000", "$0.99", 0.99, "USD");
  list("gem_3300", "$8.00", 8.0, "USD");
  list("gem_10000", "$4.99", 4.99, "USD");
  list("energy_40", "25.000\u00A0₫", 25000, "VND");
  list("energy_125", "US$ 4.99", 4.99, "USD");
  list("ticket_2", "0,06\u202F€", 0.0625, "EUR");
  list("energy_10", "free", 1.0, "USD");
  // Calls the store's callback directly, so the texts depend only on the list above.
  pm_->OnInitialized(controller, std::make_shared<NoExtensions>());

  // The struck-out price is the old one: on a sale 8 / (1 - 0.20) = 10.00, 25000 / 0.8 = 31250 and
  // 4.99 / 0.8 = 6.2375, shown as 6.24. It borrows the currency sign and its side from the store's
  // text, which follows unchanged on the second line. Where that text has no digits to replace, as
  // with "free", the catalogue's form is used: 1 / 0.5 gives 2$.
  struct Case {
    IAPCategory category;
    std::string text;
  } cases[] = {
      {IAPCategory::Gem1000, "$0.99"},
      {IAPCategory::Gem3300, "<size=70%><s>$10.00</s></size>\n$8.00"},
      {IAPCategory::Gem10000, "<size=70%><s>$7.48</s></size>\n$4.99"},
      {IAPCategory::Energy40, "<size=70%><s>31,250₫</s></size>\n25.000\u00A0₫"},
      {IAPCategory::Energy125, "<size=70%><s>US$6.24</s></size>\nUS$ 4.99"},
      {IAPCategory::TicketPack1, "10$"},
      {IAPCategory::TicketPack2, "<size=70%><s>0.12€</s></size>\n0,06\u202F€"},
      {IAPCategory::TicketPack3, "<size=70%><s>10$</s></size>\n8$"},
      {IAPCategory::Energy10, "<size=70%><s>2$</s></size>\nfree"},
      {IAPCategory::StarterPack, "???"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameEventBus::GetProductPriceByProductCategory.Ask(c.category), c.text) << eng::EnumName(c.category);
  // Both values are exact in binary, so they are true ties and go to the even digit: 0.125 to 0.12
  // and 0.375 to 0.38. Rounding half up would give 0.13 for the first.
  EXPECT_EQ(PurchaseManager::RoundPrice(0.125f), 0.12f);
  EXPECT_EQ(PurchaseManager::RoundPrice(0.375f), 0.38f);
  // The whole number, with its separators and the special spaces inside and after it, becomes one
  // placeholder, leaving the sign directly beside it.
  EXPECT_EQ(PurchaseManager::PriceFormatOf("1\u00A0234,50\u202Fzł"), "{0}zł");
  EXPECT_EQ(PurchaseManager::PriceFormatOf("₹\u0967\u0968\u0969"), "₹{0}");  // Devanagari digits
}

}  // namespace
