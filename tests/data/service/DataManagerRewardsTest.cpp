// Reward claiming: every kind of the claim table credited with its events, and the popup
// (or, before the main menu, the events alone) around the claim's completion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "services/ServicesFixture.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/currency/TicketSystem.h"

namespace {

// Every event a claim may raise, journaled by name, on the bus and the ticket service.
class EventJournal {
 public:
  // Events without arguments go through Watch. Those that carry a value are registered by hand,
  // because Watch takes only BusEvent<>, and their notes include the value, as in "gun 12", so a
  // test can tell which item was reported.
  EventJournal() {
    Watch(GameEventBus::OnCashChange, "cash");
    Watch(GameEventBus::OnGemChange, "gem");
    Watch(GameEventBus::OnTrophyChange, "trophy");
    Watch(GameEventBus::OnBPKeyChange, "bpkey");
    Watch(GameEventBus::OnSkipAdsChange, "skipads");
    Watch(GameEventBus::OnChallengeTokenChange, "token");
    Watch(GameEventBus::OnPetFeedChange, "petfeed");
    Watch(GameEventBus::OnPetEggChange, "petegg");
    Watch(GameEventBus::OnEnergyDataChange, "energy");
    Watch(GameEventBus::OnOpenNewPetSlot, "petslot");
    Watch(GameEventBus::OnBuyArenaPassSuccess, "arenapass");
    // Add runs in the capture, so the listener is live as soon as this line is reached; the stored
    // lambda does nothing but remove it later.
    ids_.push_back([id = GameEventBus::OnChangeNewGun.Add(kUnowned, [this](auto gun) { Note("gun " + std::to_string(gun)); })] {
      GameEventBus::OnChangeNewGun.Remove(id);
    });
    ids_.push_back([id = GameEventBus::OnPetFragmentChange.Add(kUnowned, [this](auto pet) {
                      Note("fragment " + std::to_string(pet));
                    })] { GameEventBus::OnPetFragmentChange.Remove(id); });
    // The ticket service has its own Register and UnRegister pair, so its handle is kept apart
    // from the bus removals.
    ticket_ = TicketSystem::OnTicketChange.Register(kUnowned, [this](TicketType t, std::int32_t q) {
      Note("ticket " + std::to_string(static_cast<int>(t)) + "=" + std::to_string(q));
    });
  }
  // The listeners capture this and the events are static. Without the removal, an event raised
  // after the journal is gone would call into a dead object.
  ~EventJournal() {
    for (auto& remove : ids_) remove();
    TicketSystem::OnTicketChange.UnRegister(ticket_);
  }
  // Empties the journal as it returns it, so each call sees just the events since the previous
  // one. The tests rely on this to separate what crediting raises from what the returned action
  // raises.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(entries_);
    return out;
  }
  void Note(std::string s) { entries_.push_back(std::move(s)); }

 private:
  void Watch(BusEvent<>& e, const char* name) {
    auto id = e.Add(kUnowned, [this, name] { Note(name); });
    // Holds the event by reference, which works because the events passed in are static members
    // and outlive the journal.
    ids_.push_back([&e, id] { e.Remove(id); });
  }
  std::vector<std::string> entries_;
  // Despite the name it holds removal actions, not ids, which lets events of different signatures
  // share one list.
  std::vector<std::function<void()>> ids_;
  std::uint64_t ticket_ = 0;
};

class RewardClaimTest : public services_test::ServicesWorld {
 protected:
  // Analytics is made ready and then cleared, so Earned sees only what the claim sends. The
  // balances are the starting points of the expected strings, such as "Cash 100->150". Energy at 4
  // of 5 lets a grant of 3 pass the cap, and owning frame 1 sets up the duplicate case.
  void SetUp() override {
    ServicesWorld::SetUp();
    ReadyAnalytics();
    analytics().ClearEvents();
    auto& p = *DataManager::PlayerData;
    p.LevelSaveData->TimeLineIdDisplay = 2;
    p.LevelSaveData->EraId = 3;
    p.Currency->Cash = 100;
    p.Currency->Gem = 10;
    p.CurrentEnergy = 4;
    p.MaxEnergy = 5;
    p.FrameOwnedList = std::vector<std::int32_t>{1};
  }
  ::PlayerData& record() { return *DataManager::PlayerData; }
  // The currencies named by the earn events sent, with their before and after balances.
  std::vector<std::string> Earned() {
    Settle(3);  // the analytics stand-in answers on its workers
    std::vector<std::string> out;
    for (const auto& e : EventsNamed("earn_virtual_currency")) {
      // Each lookup dereferences the found parameter and demands its exact type, so text and num
      // fit only events that carry these parameters as a string and a long long.
      auto text = [&](const char* n) { return std::get<std::string>(e.Find(n)->value); };
      auto num = [&](const char* n) { return std::to_string(std::get<long long>(e.Find(n)->value)); };
      out.push_back(text("virtual_currency_name") + " " + num("balance_before") + "->" + num("balance_after") + " " +
                    text("placement") + "/" + text("placement_details"));
    }
    return out;
  }
};

// Splits the expected events by moment, because the caller decides when the returned action runs.
// A kind with an empty later list must return no action at all.
struct KindCase {
  const char* name;
  RewardItem reward;
  std::vector<std::string> atOnce;  // raised while crediting
  std::vector<std::string> later;   // raised by the returned action
  std::vector<std::string> earned;
  std::function<void(::PlayerData&)> check;
};

TEST_F(RewardClaimTest, EveryKindIsCreditedWithItsEvents) {
  using R = RewardType;
  const std::vector<KindCase> cases = {
      {"cash", {R::Cash, 0, 50}, {}, {"cash"}, {"Cash 100->150 end/pid"}, [](auto& p) { EXPECT_EQ(p.Currency->Cash, 150); }},
      {"remove ads", {R::RemoveAds, 0, 1}, {}, {}, {}, [](auto& p) {
         // The purchase is kept in the record and in the preferences, and HadRemoveImperativeAds
         // accepts either one.
         EXPECT_TRUE(p.RemoveImperativeAds);
         EXPECT_EQ(eng::PlayerPrefs::GetInt("RemoveAdsKey", 0), 1);
       }},
      {"gem", {R::Gem, 0, 5}, {}, {"gem"}, {"Gem 10->15 end/pid"}, [](auto& p) { EXPECT_EQ(p.Currency->Gem, 15); }},
      {"new frame", {R::Frame, 7, 1}, {}, {}, {}, [](auto& p) {
         // The id is appended to the owned list and also put in the list of new frames.
         EXPECT_EQ(*p.FrameOwnedList, (std::vector<std::int32_t>{1, 7}));
         EXPECT_EQ(*p.NewFrameOwnedList, (std::vector<std::int32_t>{7}));
       }},
      {"owned frame", {R::Frame, 1, 1}, {}, {}, {}, [](auto& p) {
         // Frame 1 was owned from SetUp, so it is neither added a second time nor marked as new.
         EXPECT_EQ(*p.FrameOwnedList, (std::vector<std::int32_t>{1}));
         EXPECT_TRUE(p.NewFrameOwnedList->empty());
       }},
      {"avatar", {R::Avatar, 4, 1}, {}, {}, {}, [](auto& p) {
         EXPECT_EQ(*p.AvatarOwnedList, (std::vector<std::int32_t>{4}));
         EXPECT_EQ(*p.NewAvatarOwnedList, (std::vector<std::int32_t>{4}));
       }},
      {"energy past the cap", {R::Energy, 0, 3}, {}, {"energy"}, {}, [](auto& p) { EXPECT_EQ(p.CurrentEnergy, 7); }},
      {"energy capacity", {R::EnergyCapacity, 0, 9}, {}, {}, {}, [](auto& p) { EXPECT_EQ(p.MaxEnergy, 9); }},
      {"energy recharge", {R::EnergyRecharge, 0, 30}, {}, {}, {}, [](auto& p) {
         // The record keeps the quantity as granted while the preference holds it times 60: 30
         // becomes 1800.
         EXPECT_EQ(p.EnergyRecharge, 30);
         EXPECT_EQ(eng::PlayerPrefs::GetInt("heart_recover_time", 0), 1800);
       }},
      {"gem start level", {R::GemStartLevel, 0, 5}, {}, {}, {}, [](auto& p) { EXPECT_EQ(p.GemStartLevel, 5); }},
      {"gem start era", {R::GemStartEra, 0, 6}, {}, {}, {}, [](auto& p) { EXPECT_EQ(p.GemStartEra, 6); }},
      {"trophy", {R::Trophy, 0, 2}, {}, {"trophy"}, {"Trophy 0->2 end/pid"}, [](auto& p) { EXPECT_EQ(p.Currency->Trophy, 2); }},
      {"gun", {R::Gun, 12, 1}, {}, {"gun 12"}, {}, [](auto& p) {
         // A gun reward does two things: it puts the gun on the wheel and adds it to the owned
         // list. The id comes from the second field of the reward, not from the quantity.
         EXPECT_EQ(p.WheelData->GunID, 12);
         EXPECT_EQ(*p.GunOwnerList, (std::vector<std::int32_t>{12}));
       }},
      {"bp key", {R::BPKey, 0, 3}, {}, {"bpkey"}, {"BPKey 0->3 end/pid"}, [](auto& p) { EXPECT_EQ(p.Currency->BPKey, 3); }},
      {"skip ads", {R::SkipAds, 0, 2}, {}, {"skipads"}, {"SkipAds 0->2 end/pid"}, [](auto& p) { EXPECT_EQ(p.Currency->SkipAds, 2); }},
      // A new ticket record starts full (2); the grant lifts it past the maximum at once.
      {"ticket", {R::Ticket, 1, 3}, {"ticket 1=5"}, {}, {"Ticket 2->5 end/pid"}, [](auto& p) {
         EXPECT_EQ(p.TicketDataList->at(TicketType::GreenKey)->CurrentQuantity, 5);
       }},
      {"unknown ticket kind", {R::Ticket, 9, 3}, {}, {}, {}, [](auto& p) { EXPECT_FALSE(p.TicketDataList->contains(static_cast<TicketType>(9))); }},
      {"challenge token", {R::ChallengeToken, 0, 4}, {}, {"token"}, {"ChallengeToken 0->4 end/pid"}, [](auto& p) { EXPECT_EQ(p.Currency->ChallengeToken, 4); }},
      {"ticket capacity", {R::TicketCapacity, 0, 6}, {"ticket 0=2"}, {}, {}, [](auto& p) {
         // Raising the maximum to 6 does not refill: the event still reports 2 tickets. It is
         // raised while crediting, not by the returned action.
         EXPECT_EQ(p.TicketDataList->at(TicketType::GoldKey)->MaxTicket, 6);
       }},
      {"ticket recharge", {R::TicketRecharge, 0, 10}, {}, {}, {}, [](auto& p) {
         // The record holds 10 and the ticket service answers with 10 * 60 = 600, so both ends of
         // the conversion are covered.
         EXPECT_EQ(p.TicketDataList->at(TicketType::GoldKey)->TicketRecharge, 10);
         EXPECT_EQ(TicketSystem::Instance()->GetRecoverTime(TicketType::GoldKey), 600);
       }},
      {"pet fragment", {R::PetFragment, 3, 5}, {}, {"fragment 3"}, {}, [](auto& p) { EXPECT_EQ(p.PetData->PetFragmentList->at(3), 5); }},
      {"pet pack", {R::PetPack, 0, 1}, {}, {}, {}, [](auto&) {}},
      {"pet feed", {R::PetFeed, 0, 10}, {}, {"petfeed"}, {}, [](auto& p) { EXPECT_EQ(p.Currency->PetFeed, 10); }},
      {"pet slot", {R::PetSlot, 0, 1}, {"petslot"}, {}, {}, [](auto& p) { EXPECT_EQ(p.PetData->SlotExtra, 1); }},
      {"shop pet multiplier", {R::ShopPetRewardMultiplier, 0, 2}, {}, {}, {}, [](auto& p) { EXPECT_EQ(p.PetData->ShopPetRewardMultiplier, 2.f); }},
      {"tower multiplier", {R::ChallengeTowerRewardMultiplier, 0, 3}, {}, {}, {}, [](auto& p) { EXPECT_EQ(p.PetData->ChallengeTowerRewardMultiplier, 3.f); }},
      {"pet egg", {R::PetEgg, 0, 2}, {}, {"petegg"}, {}, [](auto& p) { EXPECT_EQ(p.Currency->PetEgg, 2); }},
      {"arena pass", {R::ArenaPass, 0, 1}, {"arenapass"}, {}, {}, [](auto& p) { EXPECT_TRUE(p.ArenaPassData->IsPremium); }},
      {"none", {R::None, 0, 5}, {}, {}, {}, [](auto&) {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp once and will call TearDown at the end, so tearing
    // down first keeps the pairs balanced. The journal is created after SetUp and dies at the end
    // of the pass, before the next teardown.
    TearDown();  // a fresh record and services per kind
    SetUp();
    EventJournal journal;
    // "end" arrives as the placement and "pid" as its details, which gives the "end/pid" suffix in
    // Earned. The first flag turns the earn reports on.
    std::function<void()> later = DataManager::OnClaimReward({c.reward}, "pid", "end", true, false);
    EXPECT_EQ(journal.Take(), c.atOnce);
    EXPECT_EQ(Earned(), c.earned);
    // The action is empty when there is nothing left to raise, and calling an empty std::function
    // throws, hence the check on the next line.
    EXPECT_EQ(static_cast<bool>(later), !c.later.empty());
    if (later) later();
    EXPECT_EQ(journal.Take(), c.later);
    c.check(record());
  }
}

TEST_F(RewardClaimTest, ListsAreCreditedInOrderAndTheirEventsCollected) {
  EventJournal journal;
  std::function<void()> later = DataManager::OnClaimReward(
      {{RewardType::Cash, 0, 5}, {RewardType::Gem, 0, 1}, {RewardType::Cash, 0, 7}}, "pid", "end", true, false);
  // Each gain is reported before the next: the second Cash starts from the first's balance.
  EXPECT_EQ(Earned(), (std::vector<std::string>{"Cash 100->105 end/pid", "Gem 10->11 end/pid", "Cash 105->112 end/pid"}));
  EXPECT_TRUE(journal.Take().empty());
  later();
  // Repeated kinds are not merged: two cash rewards raise two cash events, in list order.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"cash", "gem", "cash"}));
  // Without tracking nothing is reported; a negative gain floors at 0.
  analytics().ClearEvents();
  // The balance is 112 by now, so -500 would leave -388 without the floor.
  later = DataManager::OnClaimReward({{RewardType::Cash, 0, -500}}, "", "", false, false);
  EXPECT_TRUE(Earned().empty());
  EXPECT_EQ(record().Currency->Cash, 0);
  // An empty list gives an empty action even with tracking on.
  EXPECT_FALSE(DataManager::OnClaimReward({}, "", "", true, false));
}

TEST_F(RewardClaimTest, BeforeTheMainMenuTheClaimRaisesItsEventsThenCompletes) {
  EventJournal journal;
  // The factor 2 turns 10 cash into 20, so 100 becomes 120, and 1 energy into 2, so 4 becomes 6,
  // again past the maximum of 5.
  DataManager::ClaimReward({{RewardType::Cash, 0, 10}, {RewardType::Energy, 0, 1}},
                           [&journal] { journal.Note("done"); }, "Start", RewardItemType::Other, "", 2.f);
  // Doubled, credited, and the bar's listeners hear of it before the completion.
  EXPECT_EQ(record().Currency->Cash, 120);
  EXPECT_EQ(record().CurrentEnergy, 6);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"cash", "energy", "done"}));
  // Existing may be null here, and then no popup can have been asked for. If there is a manager,
  // it must hold no request for the popup.
  EXPECT_FALSE(LayerManager::Existing() && LayerManager::Existing()->CachedRequest("ShowPopupRewardLayer"));
}

// The reward popup as a journal layer that takes the claim's data.
class RewardPopupProbe : public LayerBase, public ILayerData<PopupRewardLayerData> {
 public:
  // Static because the layer is created by its registered name and the test never holds the
  // instance. It outlives a single test, so SetUp clears it.
  static inline std::vector<PopupRewardLayerData> received;
  static void Fields(eng::FieldTable<RewardPopupProbe>& t) { t.Base<LayerBase>(); }
  using LayerBase::InitData;
  // Only stores the data and never closes by itself, which leaves the moment of closing to the
  // test. The using line above keeps the base overloads visible beside this one.
  void InitData(PopupRewardLayerData data) override { received.push_back(std::move(data)); }
};

class RewardPopupClaimTest : public layer_test::LayerFixture {
 protected:
  // The probe is registered before Start, which refers to it by name. The main menu state is what
  // sends ClaimReward to the popup instead of raising the events directly. The record is built by
  // hand with only the currency part, enough for a gem claim.
  void SetUp() override {
    LayerFixture::SetUp();
    DataManager::Shutdown();
    DataManager::PlayerData = std::make_shared<::PlayerData>();
    DataManager::PlayerData->Currency = std::make_shared<Currency>();
    eng::RegisterComponent<RewardPopupProbe>("RewardPopupProbe");
    RewardPopupProbe::received.clear();
    Start({LayerType::PopupRewardLayer}, {{LayerType::PopupRewardLayer, "RewardPopupProbe"}});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  }
  // Runs in the reverse order of SetUp: the record goes first, then the layers.
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }
};

TEST_F(RewardPopupClaimTest, InTheMenuThePopupShowsTheMultipliedRewardsAndItsCloseRaisesThenCompletes) {
  EventJournal events;
  // 3 * 1.5 = 4.5, which is rounded up to 5 gems.
  DataManager::ClaimReward({{RewardType::Gem, 0, 3}}, [&events] { events.Note("done"); }, "Shop",
                           RewardItemType::GemPack, "gems", 1.5f);
  EXPECT_EQ(DataManager::PlayerData->Currency->Gem, 5);  // credited at once, rounded up
  EXPECT_TRUE(events.Take().empty());                     // the bar hears of it when the popup closes
  // The popup opens some frames after the claim, so up to 10 frames are stepped. Should it not
  // arrive, the size check below stops the test before the element is read.
  for (int i = 0; i < 10 && RewardPopupProbe::received.empty(); ++i) Step();
  ASSERT_EQ(RewardPopupProbe::received.size(), 1u);
  const PopupRewardLayerData& shown = RewardPopupProbe::received[0];
  // The popup gets the multiplied 5 and not the 3 passed in, so what the player sees matches what
  // was credited.
  EXPECT_EQ(shown.RewardItems, (std::vector<RewardItem>{{RewardType::Gem, 0, 5}}));
  EXPECT_EQ(shown.RewardItemType, RewardItemType::GemPack);
  ASSERT_TRUE(shown.CloseAction);
  // Stands for the player closing the popup. Only now is the gem event raised, followed by the
  // caller's completion.
  shown.CloseAction();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"gem", "done"}));
}

}  // namespace
