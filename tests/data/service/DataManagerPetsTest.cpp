// The data service's pet operations: slots, unlocking and upgrading with their materials, the
// egg balance, and the pet shop's gem packs with their test order, limit, multiplier and the
// wait for the reward popup.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "data/config/PetShopConfigSO.h"
#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/async/StartTask.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"

namespace {

using R = RewardType;

// Every pet event, journaled by name in the order raised.
class PetJournal {
 public:
  // Each handler captures this and writes to entries_, so a handler must be gone before the
  // journal is. For that reason every Add here is paired with a closure in removals_ that takes
  // the handler off again.
  PetJournal() {
    Watch(GameEventBus::OnCashChange, "cash");
    Watch(GameEventBus::OnGemChange, "gem");
    Watch(GameEventBus::OnPetFeedChange, "feed");
    Watch(GameEventBus::OnPetEggChange, "egg");
    WatchId(GameEventBus::OnPetUnlocked, "unlocked");
    WatchId(GameEventBus::OnPetUpgraded, "upgraded");
    WatchId(GameEventBus::OnPetFragmentChange, "fragment");
    auto slot = GameEventBus::OnPetSlotChange.Add(kUnowned, [this](std::int32_t s, std::int32_t pet) {
      entries_.push_back("slot " + std::to_string(s) + "=" + std::to_string(pet));
    });
    // The id is captured by value because the local variable is gone by the time the destructor
    // runs the closure.
    removals_.push_back([slot] { GameEventBus::OnPetSlotChange.Remove(slot); });
    auto bought = GameEventBus::OnPetShopPurchaseSuccess.Add(kUnowned, [this](PetShopCategory c) {
      entries_.push_back("bought " + std::string(eng::EnumName(c)));
    });
    removals_.push_back([bought] { GameEventBus::OnPetShopPurchaseSuccess.Remove(bought); });
  }
  // Without these removals, an event raised by a later test case would call into a destroyed
  // journal.
  ~PetJournal() {
    for (auto& remove : removals_) remove();
  }
  // Swapping empties the journal while handing the entries over, so the next Take shows only what
  // was raised since this one. Tests rely on this to split a sequence into steps.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(entries_);
    return out;
  }

 private:
  // The event is captured by reference for the removal, so it has to outlive the journal. The name
  // is kept as a bare pointer and copied to a string only when the event is raised, which suits
  // the string literals passed here.
  void Watch(BusEvent<>& e, const char* name) {
    auto id = e.Add(kUnowned, [this, name] { entries_.push_back(name); });
    removals_.push_back([&e, id] { e.Remove(id); });
  }
  // The event type is deduced, so one helper serves the different events whose handler can take a
  // single pet id. The entry reads name, space, id, as in "unlocked 2".
  template <typename E>
  void WatchId(E& e, const char* name) {
    auto id = e.Add(kUnowned, [this, name](std::int32_t pet) { entries_.push_back(std::string(name) + " " + std::to_string(pet)); });
    removals_.push_back([&e, id] { e.Remove(id); });
  }
  std::vector<std::string> entries_;
  std::vector<std::function<void()>> removals_;
};

// Builds one price row. A row's position is the level it leads from: UnlockPet pays row 0 to reach
// level 1, and UpgradePet at level 1 pays row 1 to reach level 2.
PetUpgradeData Row(std::vector<PetUpgradeMaterial> materials) {
  PetUpgradeData row;
  row.UpgradeMaterials = std::move(materials);
  return row;
}

// The reward popup, taking the claim's data so a test can close it.
class PetRewardPopupProbe : public LayerBase, public ILayerData<PopupRewardLayerData> {
 public:
  // Static, because the layer framework creates the popup and the tests hold no pointer to it. It
  // therefore carries over between tests unless SetUp clears it.
  static inline std::vector<PopupRewardLayerData> received;
  static void Fields(eng::FieldTable<PetRewardPopupProbe>& t) { t.Base<LayerBase>(); }
  using LayerBase::InitData;
  // Moves the data out to the test, including the CloseAction that a purchase waits on. Nothing
  // closes the popup by itself, so a test decides when the purchase may finish.
  void InitData(PopupRewardLayerData data) override { received.push_back(std::move(data)); }
};

// Brings up the layer system, a fresh player, a three-pet table and a two-pack shop for each test.
// Tests that loop over cases call TearDown and SetUp by hand before each case. The framework's own
// SetUp comes before the first of these pairs and its own TearDown after the last, so the calls
// stay balanced.
class PetOperationsTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    // The probe is registered under its name before Start, which refers to it by that name.
    eng::RegisterComponent<PetRewardPopupProbe>("PetRewardPopupProbe");
    PetRewardPopupProbe::received.clear();
    // Only the reward layer is mapped to a probe. The refill layer is recognised by its cached
    // request instead, see RefillOpened.
    Start({LayerType::PopupRewardLayer, LayerType::PopupRefillGemLayer},
          {{LayerType::PopupRewardLayer, "PetRewardPopupProbe"}});
    // Offer ends in the tests are judged against this moment: 2026-03-06 is still running,
    // 2026-03-01 is over. The reset stamps repeat it as text.
    clock_->Set(DateTimeHelper::ToDefaultDateTime(std::string_view("2026-03-04 10:00:00")).ToUtcTime());

    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 1);
    p.Currency->Cash = 100;
    p.Currency->Gem = 50;
    p.Currency->PetFeed = 10;
    // Five trophies cover neither of the trophy prices below (99 and 50). An unlock or upgrade
    // that succeeds anyway shows that trophies are not tested, and the unchanged 5 shows that they
    // are not spent.
    p.Currency->Trophy = 5;
    p.PetData = std::make_shared<PetSaveData>();
    auto owned = std::make_shared<PetInfoSaveData>();
    owned->Id = 1;
    owned->Level = 1;
    p.PetData->PetOwnedList->insert_or_assign(1, owned);
    p.PetData->PetFragmentList->insert_or_assign(1, 20);
    p.PetData->PetFragmentList->insert_or_assign(2, 12);

    // Pet 1 has three levels, pet 2 two, pet 3 none (it cannot be unlocked).
    auto pets = std::make_shared<PetConfigSO>();
    PetData one;
    one.ID = 1;
    // Row 1 mixes payable kinds with a trophy price that is out of reach. Row 2 is never
    // affordable at the start, since it asks 11 feed of 10.
    one.UpgradeDatas = {Row({{R::Cash, 10}}),
                        Row({{R::Cash, 10}, {R::Gem, 2}, {R::Trophy, 99}, {R::PetFragment, 5}, {R::PetFeed, 3}}),
                        Row({{R::PetFeed, 11}})};
    PetData two;
    two.ID = 2;
    two.Quality = PetQuality::Rare;
    // Pet 2 starts with 12 fragments, so unlocking it for 10 leaves 2. Nine fragments, as one
    // refusal case sets, are one too few.
    two.UpgradeDatas = {Row({{R::PetFragment, 10}, {R::Trophy, 50}}), Row({{R::Gem, 1}})};
    PetData three;
    three.ID = 3;
    pets->Pets = {one, two, three};
    ConfigHolder::Instance()->PetConfigSO = pets;

    auto shop = std::make_shared<PetShopConfigSO>();
    // The two packs share price, reward and limit and differ only in category and type. Any
    // difference in what they grant must then come from the daily or weekly type.
    for (auto [category, type, price] : {std::tuple{PetShopCategory::DailyFeed20, PetShopPackType::Daily, 10},
                                         std::tuple{PetShopCategory::WeeklyFeed150, PetShopPackType::Weekly, 10}}) {
      PetShopPackData pack;
      pack.Category = category;
      pack.PackType = type;
      pack.Price.Gem = price;
      pack.RewardItems = {{R::PetFeed, 0, 20}};
      // A count of 3 is already at the limit: the third purchase goes through and the fourth is
      // refused.
      pack.MaxPurchaseAmount = 3;
      shop->PetShopPacks.push_back(pack);
    }
    ConfigHolder::Instance()->PetShopConfigSO = shop;
  }
  // The data service is shut down before the layer system that its purchases open popups in.
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  // Dereferences the shared record without a check, so it may be used only while a player is
  // installed. The helper below needs PetData as well, which some tests reset at their end.
  static PlayerData& record() { return *DataManager::PlayerData; }
  static PetSaveData& pets() { return *DataManager::PlayerData->PetData; }
  static std::int32_t Level(std::int32_t pet) {
    auto* owned = pets().PetOwnedList->TryGet(pet);
    return owned ? (*owned)->Level : 0;
  }
  // The balances a pet operation may touch, as one text.
  static std::string Balances() {
    const Currency& c = *record().Currency;
    std::string out = "cash " + std::to_string(c.Cash) + " gem " + std::to_string(c.Gem) + " feed " +
                      std::to_string(c.PetFeed) + " trophy " + std::to_string(c.Trophy) + " fragments";
    // Fragments are written as pet:count and owned pets as pet@level, so one string comparison
    // covers both lists together with the balances.
    for (const auto& [pet, n] : *pets().PetFragmentList) out += " " + std::to_string(pet) + ":" + std::to_string(n);
    out += " owned";
    for (const auto& [pet, info] : *pets().PetOwnedList) out += " " + std::to_string(pet) + "@" + std::to_string(info->Level);
    return out;
  }
  // Asks the layer manager whether a refill popup was requested, which works without a component
  // for that layer.
  bool RefillOpened() const { return manager->CachedRequest("ShowPopupRefillGemLayer") != nullptr; }
  // The popup takes some frames to arrive. The loop stops at the first one and gives up after ten
  // steps without failing, so the caller has to check received itself.
  void ShowReward() {
    for (int i = 0; i < 10 && PetRewardPopupProbe::received.empty(); ++i) Step();
  }
  // Only the stored end text is written. Whether the offer runs follows from comparing it with the
  // test clock.
  void RunOffer(const char* end) { pets().OfferPetSlotEndTime = std::string(end); }
};

// ---------------------------------------------------------------- slots

TEST_F(PetOperationsTest, EquipReplacesAndUnequipEmptiesTheFirstSlotHoldingThePet) {
  PetJournal journal;
  // The arguments are pet, then slot, while the journal writes slot=pet: this call appears as
  // "slot 0=2".
  DataManager::EquipPet(2, 0, false);
  DataManager::EquipPet(1, 0, false);  // nothing is checked here: it replaces
  DataManager::EquipPet(1, 1, false);  // and the same pet may sit twice
  EXPECT_EQ(DataManager::GetPetEquippedAmount(), 2);
  // Pet 1 sits in slots 0 and 1 at this point. Only the first is emptied, which gives the single
  // entry "slot 0=0" and leaves slot 1 as it was.
  DataManager::UnEquipPet(1, false);
  DataManager::UnEquipPet(3, false);  // in no slot: nothing
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"slot 0=2", "slot 0=1", "slot 1=1", "slot 0=0"}));
  EXPECT_EQ(pets().PetEquippedList->at(0), 0);  // the entry stays, emptied
  EXPECT_EQ(pets().PetEquippedList->at(1), 1);
  // The list still has two entries, but one holding 0 is not counted as equipped.
  EXPECT_EQ(DataManager::GetPetEquippedAmount(), 1);

  // Without pet data the count is 0 and unequipping returns quietly, with no event.
  DataManager::PlayerData->PetData.reset();
  EXPECT_EQ(DataManager::GetPetEquippedAmount(), 0);
  DataManager::UnEquipPet(1, false);
  EXPECT_TRUE(journal.Take().empty());
}

// ---------------------------------------------------------------- materials

TEST_F(PetOperationsTest, MaterialsAreCheckedByKindAgainstThisPetsOwnFragments) {
  // pet names whose fragments are compared; it makes no difference to the other kinds.
  struct Case {
    const char* name;
    std::vector<PetUpgradeMaterial> materials;
    std::int32_t pet;
    bool enough;
  };
  // The balances are 100 cash, 50 gems and 10 feed, with 20 fragments for pet 1 and 12 for pet 2.
  // Asking 13 for pet 2 would pass if pet 1's 20 were looked at, so that row catches a lookup by
  // the wrong id.
  const std::vector<Case> cases = {
      {"cash at the balance", {{R::Cash, 100}}, 1, true},
      {"cash above", {{R::Cash, 101}}, 1, false},
      {"gems above", {{R::Gem, 51}}, 1, false},
      {"feed above", {{R::PetFeed, 11}}, 1, false},
      {"own fragments", {{R::PetFragment, 20}}, 1, true},
      {"another pet's fragments do not count", {{R::PetFragment, 13}}, 2, false},
      {"no entry counts 0", {{R::PetFragment, 1}}, 3, false},
      {"a trophy price is skipped", {{R::Trophy, 1000}, {R::Cash, 1}}, 1, true},
      {"the first short one fails", {{R::Cash, 1}, {R::Gem, 999}, {R::PetFeed, 1}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataManager::HasEnoughPetUpgradeMaterials(&c.materials, c.pet), c.enough);
  }
  // A null list means there is nothing to pay, so the answer is yes.
  EXPECT_TRUE(DataManager::HasEnoughPetUpgradeMaterials(nullptr, 1));
}

// Follows one unlock and one upgrade through both the balances and the events. The fragment event
// is watched by the journal, so its absence from the expected lists is part of the check.
TEST_F(PetOperationsTest, UnlockAndUpgradeSpendTheirRowWithEventsAndNoFragmentEvent) {
  PetJournal journal;
  // Pays row 0 of pet 2: 12 - 10 = 2 fragments are left, and the 50 trophies asked are ignored.
  // The pet then enters the owned list at level 1.
  ASSERT_TRUE(DataManager::UnlockPet(2, false));
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"unlocked 2"}));  // fragments spent raise nothing
  EXPECT_EQ(Balances(), "cash 100 gem 50 feed 10 trophy 5 fragments 1:20 2:2 owned 1@1 2@1");

  // Pays row 1 of pet 1: cash 100 - 10, gems 50 - 2, feed 10 - 3 and fragments 20 - 5. The upgrade
  // event comes after the balance events.
  ASSERT_TRUE(DataManager::UpgradePet(1, false));
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"cash", "gem", "feed", "upgraded 1"}));
  EXPECT_EQ(Balances(), "cash 90 gem 48 feed 7 trophy 5 fragments 1:15 2:2 owned 1@2 2@1");
}

// A refused call must leave neither a changed balance nor an event behind, whichever test turned
// it down.
TEST_F(PetOperationsTest, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    // arrange breaks one precondition on a freshly built fixture, and act then makes the call that
    // has to be refused.
    std::function<void()> arrange;
    std::function<bool()> act;
  };
  const std::vector<Case> cases = {
      {"unlock an owned pet", [] {}, [] { return DataManager::UnlockPet(1, false); }},
      {"unlock an unknown pet", [] {}, [] { return DataManager::UnlockPet(9, false); }},
      {"unlock without a level-1 row", [] {}, [] { return DataManager::UnlockPet(3, false); }},
      {"unlock without the fragments", [] { pets().PetFragmentList->insert_or_assign(2, 9); },
       [] { return DataManager::UnlockPet(2, false); }},
      {"upgrade a pet not owned", [] {}, [] { return DataManager::UpgradePet(2, false); }},
      {"upgrade at the last level", [] { (*pets().PetOwnedList->TryGet(1))->Level = 3; },
       [] { return DataManager::UpgradePet(1, false); }},
      {"upgrade a pet the table lost", [] { ConfigHolder::Instance()->PetConfigSO = std::make_shared<PetConfigSO>(); },
       [] { return DataManager::UpgradePet(1, false); }},
      {"upgrade short of one material", [] { record().Currency->PetFeed = 2; },
       [] { return DataManager::UpgradePet(1, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases alter the record and even replace the pet table, so everything is rebuilt to keep
    // one case from deciding the next.
    TearDown();
    SetUp();
    c.arrange();
    // Taken after arrange, since some cases change balances or levels there. Taken earlier, it
    // would blame those changes on the refused call.
    const std::string before = Balances();
    PetJournal journal;
    EXPECT_FALSE(c.act());
    // This also rules out a partial payment. In the last case 2 feed are set against a price of 3
    // while cash and gems suffice, and those two must still be untouched.
    EXPECT_EQ(Balances(), before);
    EXPECT_TRUE(journal.Take().empty());
  }
}

// ---------------------------------------------------------------- eggs

TEST_F(PetOperationsTest, EggsFloorAtZeroAndRaiseOnlyWhenAsked) {
  record().Currency->PetEgg = 3;
  PetJournal journal;
  // 3 - 5 would be -2 and is held at 0. The second argument asks for the event: three calls are
  // made, and the one passing false adds no "egg" entry.
  DataManager::ChangePetEgg(-5, true, false);
  EXPECT_EQ(record().Currency->PetEgg, 0);
  DataManager::ChangePetEgg(4, false, false);
  EXPECT_EQ(record().Currency->PetEgg, 4);
  // The balance is 4 here, so the plain sum would overflow a 32-bit integer.
  DataManager::ChangePetEgg(INT32_MAX, true, false);
  EXPECT_EQ(record().Currency->PetEgg, INT32_MAX);  // saturates instead of wrapping
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"egg", "egg"}));
}

// ---------------------------------------------------------------- pet shop

TEST_F(PetOperationsTest, PackTestsGoRecordThenGemsThenLimit) {
  // gems and bought are the state before the purchase, and refill says whether the refusal opens
  // the refill popup.
  struct Case {
    const char* name;
    PetShopCategory category;
    std::int32_t gems, bought;
    bool refill;
  };
  // The third row fixes the order of the tests: with 9 gems and the limit reached, both would
  // refuse, and the refill popup shows that the gems are looked at first. The last row has the
  // gems, so only the limit is left to refuse it.
  const std::vector<Case> cases = {
      {"no table row", PetShopCategory::MonthlyEgg35, 0, 0, false},
      {"short of gems under the limit", PetShopCategory::DailyFeed20, 9, 0, true},
      {"short of gems at the limit", PetShopCategory::DailyFeed20, 9, 3, true},
      {"at the limit with the gems", PetShopCategory::DailyFeed20, 50, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Popups need a game state. It is set after SetUp because the fixture has just been rebuilt.
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    record().Currency->Gem = c.gems;
    pets().PetShopPurchaseCount->insert_or_assign(c.category, c.bought);
    PetJournal journal;
    auto buy = DataManager::BuyPetShopPack(c.category);
    // Gives the refill request a frame to reach the layer manager before it is looked for.
    Step();
    ASSERT_TRUE(buy.IsCompleted());
    EXPECT_FALSE(buy.GetResult());
    EXPECT_EQ(RefillOpened(), c.refill);
    EXPECT_EQ(record().Currency->Gem, c.gems);
    EXPECT_EQ(DataManager::GetPetShopPurchaseAmount(c.category), c.bought);
    EXPECT_TRUE(journal.Take().empty());
  }
  // With no record at all the purchase is refused within the call itself, so no Step is needed
  // before the result is read.
  DataManager::PlayerData.reset();
  auto buy = DataManager::BuyPetShopPack(PetShopCategory::DailyFeed20);
  ASSERT_TRUE(buy.IsCompleted());
  EXPECT_FALSE(buy.GetResult());
}

// Payment, reward and count are booked when the purchase starts. The feed event, the success event
// and the task's result wait for the popup to close.
TEST_F(PetOperationsTest, APackCompletesWhenItsRewardPopupClosesAndASecondSeesTheNewCount) {
  GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  PetJournal journal;
  auto first = DataManager::BuyPetShopPack(PetShopCategory::WeeklyFeed150);
  ShowReward();
  ASSERT_EQ(PetRewardPopupProbe::received.size(), 1u);
  EXPECT_FALSE(first.IsCompleted());
  // 50 - 10 gems, and below it 10 + 20 feed. Only "gem" has been raised by now, although the feed
  // is already in the record.
  EXPECT_EQ(record().Currency->Gem, 40);
  EXPECT_EQ(record().Currency->PetFeed, 30);  // credited at once, shown by the popup
  EXPECT_EQ(DataManager::GetPetShopPurchaseAmount(PetShopCategory::WeeklyFeed150), 1);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"gem"}));

  // A second purchase while the first popup is open counts on from the first.
  pets().PetShopPurchaseCount->insert_or_assign(PetShopCategory::WeeklyFeed150, 2);
  // The count was set to 2 by hand just before, so this purchase brings it to the limit of 3
  // without further popups having to be closed.
  auto second = DataManager::BuyPetShopPack(PetShopCategory::WeeklyFeed150);
  EXPECT_EQ(DataManager::GetPetShopPurchaseAmount(PetShopCategory::WeeklyFeed150), 3);
  EXPECT_EQ(record().Currency->Gem, 30);
  // 30 gems would pay for this one, so its refusal comes from the limit and not from the price.
  auto third = DataManager::BuyPetShopPack(PetShopCategory::WeeklyFeed150);
  Step();
  ASSERT_TRUE(third.IsCompleted());
  EXPECT_FALSE(third.GetResult());  // the limit, reached meanwhile

  // Closes the first purchase's popup only. The second purchase stays open, as the last check
  // shows.
  PetRewardPopupProbe::received[0].CloseAction();
  Step();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(first.GetResult());
  // "gem" belongs to the second purchase, made since the last Take. "feed" and "bought" come from
  // the first one finishing.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"gem", "feed", "bought WeeklyFeed150"}));
  EXPECT_FALSE(second.IsCompleted());
}

// The stored multiplier applies when the pack is daily and the offer still runs: 20 * 1.5 = 30
// feed. In the other cases the plain 20 is granted.
TEST_F(PetOperationsTest, OnlyDailyPacksAreMultipliedWhileTheExtraSlotRuns) {
  struct Case {
    const char* name;
    PetShopCategory category;
    const char* offerEnd;
    // The multiplier as the record holds it. The value 0 must not be applied as it stands, since
    // 20 * 0 would take the gems and grant nothing.
    float stored;
    std::int32_t feed;
  };
  const std::vector<Case> cases = {
      {"daily while the offer runs", PetShopCategory::DailyFeed20, "2026-03-06 00:00:00", 1.5f, 30},
      {"weekly while the offer runs", PetShopCategory::WeeklyFeed150, "2026-03-06 00:00:00", 1.5f, 20},
      {"daily after the offer", PetShopCategory::DailyFeed20, "2026-03-01 00:00:00", 1.5f, 20},
      // An offer that granted only the slot leaves the stored multiplier at 0: the pack still grants.
      {"daily with a stored multiplier of 0", PetShopCategory::DailyFeed20, "2026-03-06 00:00:00", 0.f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Starting from 0 makes the final balance equal to the amount granted.
    record().Currency->PetFeed = 0;
    RunOffer(c.offerEnd);
    pets().ShopPetRewardMultiplier = c.stored;
    auto buy = DataManager::BuyPetShopPack(c.category);  // no game state: no popup, done at once
    Step();
    ASSERT_TRUE(buy.IsCompleted());
    EXPECT_TRUE(buy.GetResult());
    EXPECT_EQ(record().Currency->PetFeed, c.feed);
  }
}

// Reads the save back from disk after each frame while the purchase is being written. Gems and
// feed may appear only in the pairs 50 with 10 (before) or 40 with 30 (after); 40 with 10 would
// mean a player who quits then has paid for nothing.
TEST_F(PetOperationsTest, NoSaveOnDiskHoldsThePacksGemsWithoutItsRewards) {
  GameStateManager::Instance()->SetGameState(GameState::MainMenu);  // the popup holds the purchase open
  auto buy = DataManager::BuyPetShopPack(PetShopCategory::WeeklyFeed150);
  SaveFileSystem files;
  bool sawPayment = false;
  // The loop goes on after the first paid save until no saves are pending, so later writes are
  // checked too. The cap of 300 frames ends the test if the payment never arrives.
  for (int frame = 0; frame < 300 && !(sawPayment && DataManager::PendingSaves() == 0); ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the file work runs on a worker
    auto saved = LocalDatabaseManager::ReadSave(files, LocalDatabaseManager::CurrentPaths());
    // Early frames may find no save yet; they prove nothing and are passed over.
    if (!saved || !saved->Currency) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    const bool paid = saved->Currency->Gem == 40;
    EXPECT_TRUE(paid || saved->Currency->Gem == 50) << saved->Currency->Gem;
    EXPECT_EQ(saved->Currency->PetFeed, paid ? 30 : 10);
    // Stays true once set, so the check after the loop does not depend on what the last frame
    // read.
    sawPayment = sawPayment || paid;
  }
  EXPECT_TRUE(sawPayment) << "the purchase never reached the disk";
  EXPECT_FALSE(buy.IsCompleted());  // still waiting for its popup
}

TEST_F(PetOperationsTest, ForcedResetZeroesEveryCountAndStampsOneMoment) {
  // The counts start at 2 so that a category the reset misses would show. Paid and free packs are
  // both included.
  for (auto c : {PetShopCategory::DailyFeed20, PetShopCategory::WeeklyFeed150, PetShopCategory::FreeDailyEgg,
                 PetShopCategory::FreeDailyPetFeed})
    pets().PetShopPurchaseCount->insert_or_assign(c, 2);
  DataManager::ForceResetPetShop();
  for (auto c : {PetShopCategory::DailyFeed20, PetShopCategory::WeeklyFeed150, PetShopCategory::FreeDailyEgg,
                 PetShopCategory::FreeDailyPetFeed})
    EXPECT_EQ(DataManager::GetPetShopPurchaseAmount(c), 0) << eng::EnumName(c);
  // All three stamps are the clock time set in SetUp, written in the record's text form.
  EXPECT_EQ(*pets().LastPetShopDailyReset, "2026-03-04 10:00:00");
  EXPECT_EQ(*pets().LastPetShopWeeklyReset, "2026-03-04 10:00:00");
  EXPECT_EQ(*pets().LastPetShopMonthlyReset, "2026-03-04 10:00:00");
}

TEST_F(PetOperationsTest, TheExtraSlotEndReadsTheRecordOrTheCalendarsFirstMoment) {
  RunOffer("2026-03-06 12:30:00");
  EXPECT_EQ(DateTimeHelper::ToDefaultString(DataManager::GetOfferPetSlotEndTime()), "2026-03-06 12:30:00");
  // Without pet data there is no end to read. The earliest possible date stands in for it, and a
  // purchase count reads as 0.
  DataManager::PlayerData->PetData.reset();
  EXPECT_EQ(DataManager::GetOfferPetSlotEndTime(), UtcDateTime::MinValue());
  EXPECT_EQ(DataManager::GetPetShopPurchaseAmount(PetShopCategory::DailyFeed20), 0);
}

}  // namespace
