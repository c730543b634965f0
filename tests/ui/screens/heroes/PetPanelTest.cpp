// The squad screen's pet panel from the shipped template over a small pet table: where an
// equipped pet goes (extra slot running or not, slots empty or taken) and the change-pet
// panel, the card grid's order and each card's texts and signs, the summon level bar, the
// total damage, the extra slot's countdown running out while the panel is open, and the extra
// slot's offer popup with the panel's way to it (the extra-slot button and the running slot's badge).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/screens/heroes/UIChangePetPanel.h"
#include "ui/screens/heroes/UIPetCard.h"
#include "ui/screens/heroes/UIPetCardManager.h"
#include "ui/screens/heroes/UIPetPanel.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/offers/UIPopupOfferPetSlot.h"

namespace {

using heroes_test::HeroesFixture;

// kSlots and kGrid end in a slash so a child name can be appended directly; kPanel does not, so
// its users add their own.
constexpr const char* kPanel = "PetPanel";
constexpr const char* kSlots = "PetPanel/Body/Slots/";
constexpr const char* kGrid = "PetPanel/Body/Cards/Viewport/Content/";

// One upgrade row: what it costs in the pet's own fragments and in feed, and the damage it gives.
// The cooldown is the same in every row.
PetUpgradeData Row(std::int32_t fragments, std::int32_t feed, std::int32_t damage) {
  PetUpgradeData row;
  row.UpgradeMaterials = {{RewardType::PetFragment, fragments}, {RewardType::PetFeed, feed}};
  row.Damage = damage;
  row.Cooldown = 2.f;
  return row;
}

// Three rows make level 3 the top. The row at index level holds the next cost and the row at index
// level - 1 the current damage: a pet at level 1 needs 30 fragments and 20 feed to go on, and at
// level 2 it deals 25. An unowned pet counts as level 0, so the first row is its unlock price.
PetData Pet(std::int32_t id, PetQuality quality) {
  PetData pet;
  pet.ID = id;
  pet.Quality = quality;
  pet.NameI2 = "pet_name_Pup";
  pet.UpgradeDatas = {Row(10, 5, 20), Row(30, 20, 25), Row(60, 40, 30)};
  return pet;
}

class PetPanelTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    // Both popups the panel can open are listed here, each with an address built from its enum
    // name, so a new popup's asset has to carry the name of its layer type.
    for (LayerType t : {LayerType::PopupPetInfo, LayerType::PopupOfferPetSlot})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    reference->LayerBaseDictionary();
    // The end times in the tests are measured from this moment, so moving it changes the expected
    // countdown texts.
    SetNow("2026-03-04 10:00:00");
    // The config holder outlives the test, so the shipped table is kept here for TearDown to put
    // back.
    shipped_ = ConfigHolder::Instance()->PetConfigSO;
    auto table = std::make_shared<PetConfigSO>();
    // Qualities 2, 4, 2, 1, then two more.
    table->Pets = {Pet(1, PetQuality::Rare), Pet(2, PetQuality::Legendary), Pet(3, PetQuality::Rare),
                   Pet(4, PetQuality::Common), Pet(5, PetQuality::Epic), Pet(6, PetQuality::Common)};
    // Levels 1 to 3 ask for 50, 100 and 150 points. There is no row for level 0 and none above 3,
    // and the summon bar test uses both ends.
    for (int level = 1; level <= 3; ++level) {
      PetSummonData row;
      row.Level = level;
      row.Point = 50 * level;
      table->SummonDatas.push_back(row);
    }
    ConfigHolder::Instance()->PetConfigSO = table;
    // An empty save: no pets owned, nothing equipped, no fragments and no end time for the extra
    // slot.
    record().PetData = std::make_shared<PetSaveData>();
  }
  void TearDown() override {
    ConfigHolder::Instance()->PetConfigSO = shipped_;
    HeroesFixture::TearDown();
  }

  // Only moves the clock. An open panel notices the new time in a later frame, so a Step has to
  // follow.
  void SetNow(const std::string& text) { clock_->Set(DateTimeHelper::ToDefaultDateTime(text).ToUtcTime()); }
  PetSaveData& pets() { return *record().PetData; }
  // Writes straight into the save and raises no event. An open panel shows the pet only after
  // OnPetUnlocked is raised or the panel is opened again. A second call for the same id replaces
  // the level.
  void OwnPet(std::int32_t id, std::int32_t level) {
    auto info = std::make_shared<PetInfoSaveData>();
    info->Id = id;
    info->Level = level;
    pets().PetOwnedList->insert_or_assign(id, info);
  }
  // Fills a slot behind the panel's back, without an event, so call it before OpenPets.
  void EquipIn(std::int32_t slot, std::int32_t id) { pets().PetEquippedList->insert_or_assign(slot, id); }
  // Tells two kinds of empty slot apart: -1 when the slot has no entry, 0 when it has an entry
  // that was emptied. The panel treats both as free.
  std::int32_t InSlot(std::int32_t slot) {
    const std::int32_t* id = pets().PetEquippedList->TryGet(slot);
    return id ? *id : -1;
  }
  void RunExtraSlotUntil(const char* end) { pets().OfferPetSlotEndTime = std::string(end); }

  // The squad screen opened on its pet panel.
  UIPetPanel* OpenPets() {
    auto data = std::make_shared<ShowSquadLayerData>();
    // Index 1 is the pet panel among the squad screen's panels.
    data->PanelIndex = 1;
    OpenSquad(data);
    eng::GameObject* go = Squad(kPanel);
    return go ? go->GetComponent<UIPetPanel>() : nullptr;
  }
  UIChangePetPanel* Change() {
    eng::GameObject* go = Squad(std::string(kPanel) + "/ChangePetPanel");
    return go ? go->GetComponent<UIChangePetPanel>() : nullptr;
  }
  // The active cards under a grid container, in sibling order.
  std::vector<std::string> Group(const std::string& container) {
    std::vector<std::string> out;
    eng::GameObject* parent = Squad(kGrid + container);
    // A missing container gives an empty list, just like one without active cards, so a wrong path
    // shows up as missing names.
    if (!parent) return out;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
      eng::GameObject* c = parent->transform()->GetChild(i)->gameObject();
      // Inactive children are skipped, so a card that is kept but not in use does not count.
      if (c->activeSelf()) out.push_back(c->name());
    }
    return out;
  }
  // Looks among the owned cards unless told otherwise; for a pet not yet owned pass "ToUnlock/",
  // because its card sits under that container.
  std::string CardText(std::int32_t id, const std::string& child, const std::string& group = "Owned/") {
    return SquadText(kGrid + group + "Pet" + std::to_string(id) + "/" + child);
  }
  bool CardSign(std::int32_t id, const std::string& child, const std::string& group = "Owned/") {
    return Shown(Squad(kGrid + group + "Pet" + std::to_string(id) + "/" + child));
  }
  float CardBar(std::int32_t id, const std::string& group) {
    eng::GameObject* go = Squad(kGrid + group + "Pet" + std::to_string(id) + "/Fragments");
    auto* slider = go ? go->GetComponent<ImageSlider>() : nullptr;
    // -1 stands for a missing slider or one without a maximum. It lies outside the 0 to 1 range of
    // a real bar, so it cannot match an expected value, and the check also avoids dividing by
    // zero.
    return slider && slider->MaxValue() > 0.f ? slider->Value() / slider->MaxValue() : -1.f;
  }
  bool PetInfoShowing() const { return manager->GetShowingLayerTypes().count(LayerType::PopupPetInfo) > 0; }

  std::shared_ptr<PetConfigSO> shipped_;
};

// Each case sets up the slots, opens the panel, chooses pet 6 and reads both slots back. With the
// extra slot closed, slot 0 is the only target and its pet is replaced without asking. With it
// open, the first free slot is taken, and the change-pet panel appears only when neither is free.
TEST_F(PetPanelTest, AChosenPetGoesToTheFirstFreeOpenSlotOrAsksWhichToReplace) {
  struct Case {
    const char* name;
    bool extraSlot;
    std::int32_t slot0, slot1;  // -1: no entry
    std::int32_t after0, after1;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"closed, both empty", false, -1, -1, 6, -1, false},
      {"closed, slot 0 taken: replaced", false, 1, -1, 6, -1, false},
      // A pet left in slot 1 from an offer that ran out: emptied when the panel opened.
      {"closed, both taken", false, 1, 2, 6, 0, false},
      {"open, slot 0 empty, slot 1 taken", true, -1, 2, 6, 2, false},
      {"open, slot 0 holding id 0 counts as empty", true, 0, 2, 6, 2, false},
      {"open, slot 0 taken, slot 1 empty", true, 1, -1, 1, 6, false},
      {"open, both taken", true, 1, 2, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so the slots and the offer left by the previous case are cleared
    // first.
    pets().PetEquippedList->clear();
    pets().OfferPetSlotEndTime.reset();
    // 38 hours after the fixture's clock, so the extra slot stays open for the whole case.
    if (c.extraSlot) RunExtraSlotUntil("2026-03-06 00:00:00");
    // -1 leaves the slot without an entry, while 0 passes the check and writes an entry holding id
    // 0.
    if (c.slot0 >= 0) EquipIn(0, c.slot0);
    if (c.slot1 >= 0) EquipIn(1, c.slot1);
    for (int id : {1, 2, 6}) OwnPet(id, 1);
    ASSERT_TRUE(OpenPets());
    ASSERT_TRUE(Change());
    EXPECT_FALSE(Change()->IsShown());
    // Stands in for the player's choice of pet 6. In the case with pet 1 in slot 0 and slot 1
    // free, 6 lands in slot 1 and pet 1 stays where it was.
    GameEventBus::OnEquipPet.Invoke(6);
    Step();
    EXPECT_EQ(InSlot(0), c.after0);
    EXPECT_EQ(InSlot(1), c.after1);
    EXPECT_EQ(Change()->IsShown(), c.asks);
    if (c.asks) {
      // The chosen pet is only remembered at this point; the slots change when one of them is
      // picked.
      EXPECT_EQ(Change()->_petId, 6);
      // Both slots are taken: their select buttons show in place of the info buttons.
      EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "Slot0/Select")));
      EXPECT_FALSE(Shown(Squad(std::string(kSlots) + "Slot0/Info")));
      TapSquad(std::string(kSlots) + "Slot1/Select");
      Step(3);
      // Pet 6 takes the place of pet 2 in the tapped slot, and slot 0 keeps pet 1.
      EXPECT_EQ(InSlot(0), 1);
      EXPECT_EQ(InSlot(1), 6);
      EXPECT_FALSE(Change()->IsShown());
      EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "Slot1/Info")));
      EXPECT_FALSE(Shown(Squad(std::string(kSlots) + "Slot1/Select")));
    }
    // Closes the screen so that the next case goes through a fresh opening, which reads the new
    // save and empties an expired slot 1.
    manager->CloseLastLayerGroup();
    Step(3);
  }
}

TEST_F(PetPanelTest, TheChangePetPanelCanBeLeftWithoutEquippingAndOffersOnlyTakenSlots) {
  RunExtraSlotUntil("2026-03-06 00:00:00");
  OwnPet(1, 1), OwnPet(6, 1);
  EquipIn(0, 1);
  UIPetPanel* panel = OpenPets();
  ASSERT_TRUE(panel);
  // Called directly because the usual way would not get here: with slot 1 open and empty, a chosen
  // pet goes straight into it and nothing is asked.
  panel->ShowSelectPetPanel(6);
  EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "Slot0/Select")));
  EXPECT_FALSE(Shown(Squad(std::string(kSlots) + "Slot1/Select")));
  // Picking the empty slot does nothing.
  Change()->OnClickSelectSlot(1);
  // Still no entry at all; the refused pick did not even write a 0.
  EXPECT_EQ(InSlot(1), -1);
  EXPECT_TRUE(Change()->IsShown());
  TapSquad(std::string(kPanel) + "/ChangePetPanel/Close");
  Step(3);
  EXPECT_FALSE(Change()->IsShown());
  EXPECT_EQ(InSlot(0), 1);
}

TEST_F(PetPanelTest, OwnedCardsComeByQualityThenTheLockedOnesInTableOrder) {
  for (int id : {1, 2, 3, 4}) OwnPet(id, 1);
  ASSERT_TRUE(OpenPets());
  // Pet 2 has the highest quality (4) and pet 4 the lowest (1). Pets 1 and 3 tie at 2 and keep
  // their table order.
  EXPECT_EQ(Group("Owned"), (std::vector<std::string>{"Pet2", "Pet1", "Pet3", "Pet4"}));
  EXPECT_EQ(Group("ToUnlock"), (std::vector<std::string>{"Pet5", "Pet6"}));
  EXPECT_TRUE(Shown(Squad(std::string(kGrid) + "TitleToUnlock")));

  // Unlocking one more rebuilds the grid; a pool reuses the cards.
  OwnPet(5, 1);
  // OwnPet alone changes nothing on screen; this event triggers the rebuild. Pet 5 is Epic, so it
  // moves in between the Legendary pet 2 and the Rare pets 1 and 3.
  GameEventBus::OnPetUnlocked.Invoke(5);
  EXPECT_EQ(Group("Owned"), (std::vector<std::string>{"Pet2", "Pet5", "Pet1", "Pet3", "Pet4"}));
  EXPECT_EQ(Group("ToUnlock"), (std::vector<std::string>{"Pet6"}));

  // Every pet owned: the locked group and its title hide.
  OwnPet(6, 1);
  GameEventBus::OnPetUnlocked.Invoke(6);
  EXPECT_FALSE(Shown(Squad(std::string(kGrid) + "ToUnlock")));
  EXPECT_FALSE(Shown(Squad(std::string(kGrid) + "TitleToUnlock")));
  // Clearing the owned list raises no event, so the screen is closed and opened again to show it.
  manager->CloseLastLayerGroup();
  Step(3);

  // None owned: the owned group hides, every pet is a locked card in table order.
  pets().PetOwnedList->clear();
  ASSERT_TRUE(OpenPets());
  EXPECT_FALSE(Shown(Squad(std::string(kGrid) + "Owned")));
  EXPECT_EQ(Group("ToUnlock"), (std::vector<std::string>{"Pet1", "Pet2", "Pet3", "Pet4", "Pet5", "Pet6"}));
}

// A card compares the player's fragments and feed with the row at index level, or with the first
// row for a pet not owned. The bar and its text follow the fragments alone, while the upgrade and
// unlock signs need both amounts.
TEST_F(PetPanelTest, CardsShowLevelProgressAndTheRightSign) {
  struct Case {
    const char* name;
    std::int32_t level;  // 0: not owned
    // Fragments belong to pet 1, while feed is shared by all pets and lives in the wallet.
    std::int32_t fragments, feed;
    bool equipped;
    std::string levelText, progress;
    float bar;
    bool upgradeSign, unlockSign;
  };
  // Taken from the same terms the card uses, so the test does not depend on the language it runs
  // in.
  const std::string max = TextUtility::GetI2("max");
  // The feed case is one short: level 1 asks for 30 fragments and 20 feed, so with 30 and 19 the
  // bar is full but no sign shows. At level 3 there is no next row, so the 500 fragments do not
  // matter and the text reads as the maximum.
  const std::vector<Case> cases = {
      {"locked and short", 0, 3, 50, false, "Lv.1", "3/10", 0.3f, false, false},
      {"locked, able to pay its first row", 0, 10, 5, false, "Lv.1", "10/10", 1.f, false, true},
      {"owned, short of feed", 1, 30, 19, false, "Lv.1", "30/30", 1.f, false, false},
      {"owned and able to upgrade", 2, 60, 40, true, "Lv.2", "60/60", 1.f, true, false},
      {"at the top level", 3, 500, 500, false, "Lv.3", max, 1.f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pets().PetOwnedList->clear();
    pets().PetEquippedList->clear();
    if (c.level > 0) OwnPet(1, c.level);
    if (c.equipped) EquipIn(0, 1);
    pets().PetFragmentList->insert_or_assign(1, c.fragments);
    wallet().PetFeed = c.feed;
    ASSERT_TRUE(OpenPets());
    // Ownership decides the container, so the card of an unowned pet has to be looked up among the
    // locked ones.
    const std::string group = c.level > 0 ? "Owned/" : "ToUnlock/";
    EXPECT_EQ(CardText(1, "Level", group), c.levelText);
    EXPECT_EQ(CardText(1, "Fragments/Progress", group), c.progress);
    EXPECT_FLOAT_EQ(CardBar(1, group), c.bar);
    EXPECT_EQ(CardSign(1, "UpgradeSign", group), c.upgradeSign);
    EXPECT_EQ(CardSign(1, "UnlockSign", group), c.unlockSign);
    EXPECT_EQ(CardSign(1, "Equipped", group), c.equipped);
    // The next case writes its values without events, so its cards have to be filled by a new
    // opening.
    manager->CloseLastLayerGroup();
    Step(3);
  }
}

TEST_F(PetPanelTest, ACardFollowsItsOwnFragmentsAndOpensItsInfo) {
  pets().PetFragmentList->insert_or_assign(2, 4);
  ASSERT_TRUE(OpenPets());
  EXPECT_EQ(CardText(2, "Fragments/Progress", "ToUnlock/"), "4/10");
  pets().PetFragmentList->insert_or_assign(2, 9);
  pets().PetFragmentList->insert_or_assign(3, 9);
  // The event names one pet. Pet 3 also has 9 fragments in the save by now, but its card keeps the
  // 0 it read when the panel opened.
  GameEventBus::OnPetFragmentChange.Invoke(2);
  EXPECT_EQ(CardText(2, "Fragments/Progress", "ToUnlock/"), "9/10");
  EXPECT_EQ(CardText(3, "Fragments/Progress", "ToUnlock/"), "0/10");  // not its event
  // Pet 2 is not owned here; a locked card opens the info popup as well.
  TapSquad(std::string(kGrid) + "ToUnlock/Pet2");
  Settle(10);
  EXPECT_TRUE(PetInfoShowing());
}

TEST_F(PetPanelTest, SummonLevelBarShowsPointsOfTheNextRowOrMaxAtTheTop) {
  struct Case {
    std::int32_t level, points;
    std::string levelText, pointText;
    float bar;
  };
  const std::string max = TextUtility::GetI2("max");
  // The goal comes from the row one level up: at level 0 the bar runs to 50, at level 2 to 150.
  // Level 3 has no row above it, so the bar is full and the 40 points are not shown.
  for (const Case& c : {Case{0, 12, "Lv.0", "12/50", 12.f / 50.f}, Case{2, 75, "Lv.2", "75/150", 0.5f},
                        Case{3, 40, "Lv.3", max, 1.f}}) {
    SCOPED_TRACE(c.level);
    pets().SummonLevel = c.level;
    pets().SummonPoint = c.points;
    UIPetPanel* panel = OpenPets();
    ASSERT_TRUE(panel);
    EXPECT_EQ(SquadText("PetPanel/Body/Summon/Level"), c.levelText);
    EXPECT_EQ(SquadText("PetPanel/Body/Summon/Points"), c.pointText);
    EXPECT_FLOAT_EQ(panel->levelSlider->Value() / panel->levelSlider->MaxValue(), c.bar);
    manager->CloseLastLayerGroup();
    Step(3);
  }
  // A summon that raises the level refreshes the bar through its event.
  pets().SummonLevel = 1;
  pets().SummonPoint = 10;
  ASSERT_TRUE(OpenPets());
  // The points stay at 10, so the change in the text comes from the goal alone: 100 for level 1,
  // then 150 for level 2.
  pets().SummonLevel = 2;
  GameEventBus::OnPetSummonLevelChange.Invoke();
  EXPECT_EQ(SquadText("PetPanel/Body/Summon/Points"), "10/150");
}

TEST_F(PetPanelTest, SlotsShowTheirPetsTotalDamageAndOpenTheInfoOfATakenSlot) {
  // Different levels on purpose: pet 1 at level 2 deals 25 and pet 2 at level 1 deals 20, so the
  // total tells whose damage was counted.
  OwnPet(1, 2), OwnPet(2, 1);
  ASSERT_TRUE(OpenPets());
  EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "Slot0/Empty")));
  EXPECT_FALSE(Shown(Squad("PetPanel/Body/PetStat")));
  // An empty slot opens nothing.
  TapSquad(std::string(kSlots) + "Slot0/Info");
  Settle(10);
  EXPECT_FALSE(PetInfoShowing());

  // Unlike EquipIn, this goes through the data service, and the panel follows at once without an
  // event raised by the test.
  DataManager::EquipPet(1, 0, false);
  EXPECT_FALSE(Shown(Squad(std::string(kSlots) + "Slot0/Empty")));
  EXPECT_TRUE(Shown(Squad("PetPanel/Body/PetStat")));
  // Pet 1's second row only. Pet 2 is owned but not equipped, so its 20 is not added.
  EXPECT_EQ(SquadText("PetPanel/Body/PetStat/TotalDamage"), "25%");
  EXPECT_TRUE(CardSign(1, "Equipped"));
  EXPECT_FALSE(CardSign(2, "Equipped"));

  TapSquad(std::string(kSlots) + "Slot0/Info");
  Settle(10);
  EXPECT_TRUE(PetInfoShowing());
  // Closes the info popup only; the squad screen stays open for the checks below.
  manager->CloseLastLayerGroup();
  Settle(5);

  GameEventBus::OnUnEquipPet.Invoke(1);
  // Taking a pet off writes 0 into the slot and keeps the entry, so -1 would be wrong here.
  EXPECT_EQ(InSlot(0), 0);
  EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "Slot0/Empty")));
  EXPECT_FALSE(Shown(Squad("PetPanel/Body/PetStat")));
  EXPECT_FALSE(CardSign(1, "Equipped"));
}

TEST_F(PetPanelTest, TheExtraSlotCountsDownAndItsPetLeavesAtTheNextShowing) {
  // 2 days, 5 hours, 7 minutes and 30 seconds after the fixture's clock. The text drops the
  // seconds, which gives 2d:05h:07m.
  RunExtraSlotUntil("2026-03-06 15:07:30");
  OwnPet(1, 1), OwnPet(2, 1);
  EquipIn(0, 1), EquipIn(1, 2);
  UIPetPanel* panel = OpenPets();
  ASSERT_TRUE(panel);
  const std::string countdown = "PetPanel/Body/Slots/ExtraSlotCountdown";
  EXPECT_TRUE(panel->IsCountdownRunning());
  EXPECT_TRUE(Shown(Squad(countdown)));
  EXPECT_EQ(SquadText(countdown), "2d:05h:07m");

  // Hiding the panel stops the countdown; showing it again starts it.
  UISquadLayer* squad = LayerAs<UISquadLayer>(LayerType::SquadLayer);
  // Switching to the hero panel hides the pet panel without closing the screen, so the same panel
  // object can be checked before and after.
  squad->heroToggle->Toggle->SetIsOn(true);
  Step();
  EXPECT_FALSE(panel->IsCountdownRunning());
  squad->petToggle->Toggle->SetIsOn(true);
  Step();
  EXPECT_TRUE(panel->IsCountdownRunning());

  // The offer runs out while the panel is open: the text hides, the pet stays in slot 1.
  SetNow("2026-03-06 15:08:00");
  Step(2);
  EXPECT_FALSE(panel->IsCountdownRunning());
  EXPECT_FALSE(Shown(Squad(countdown)));
  EXPECT_EQ(InSlot(1), 2);

  // Shown again: slot 1 is emptied and its card is no longer marked.
  squad->heroToggle->Toggle->SetIsOn(true);
  Step();
  squad->petToggle->Toggle->SetIsOn(true);
  Step();
  EXPECT_EQ(InSlot(1), 0);
  EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "Slot1/Empty")));
  // The end time is still in the save but already past, so showing the panel does not start the
  // countdown again.
  EXPECT_FALSE(panel->IsCountdownRunning());
}

// The extra slot's offer popup, opened from the panel, over the shipped catalogue.
class PetSlotOfferTest : public PetPanelTest {
 protected:
  void SetUp() override {
    PetPanelTest::SetUp();
    auto go = eng::GameObject::Create("Purchase");
    // The object stays inactive until the catalogue is set, so whatever the component does on
    // activation already finds its products.
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = holder().IAPProductSO;
    go->SetActive(true);
    // These handlers have no owner that would take them off the bus, so their ids are kept for
    // TearDown. The first one answers price requests with a fixed text; the others record what was
    // raised.
    price_ = GameEventBus::GetProductPriceByProductCategory.Add(kUnowned, [](IAPCategory) { return std::string("$3.99"); });
    bought_ = GameEventBus::OnBuyProduct.Add(kUnowned, [this](std::string id) { buys_.push_back(id); });
    ended_ = GameEventBus::OnPetSlotCountdownCompleted.Add(kUnowned, [this] { ++countdownsEnded_; });
    passes_ = GameEventBus::OnBuyPetSlotPass.Add(kUnowned, [this] { ++passesBought_; });
  }
  void TearDown() override {
    // The recording handlers capture this fixture, so they must be off the bus before it is gone;
    // an event raised later would write into a dead object.
    GameEventBus::GetProductPriceByProductCategory.Remove(price_);
    GameEventBus::OnBuyProduct.Remove(bought_);
    GameEventBus::OnPetSlotCountdownCompleted.Remove(ended_);
    GameEventBus::OnBuyPetSlotPass.Remove(passes_);
    PetPanelTest::TearDown();
  }
  UIPopupOfferPetSlot* Offer() const { return dynamic_cast<UIPopupOfferPetSlot*>(Layer(LayerType::PopupOfferPetSlot)); }
  std::string OfferText(const std::string& path) const {
    eng::GameObject* go = Node(LayerType::PopupOfferPetSlot, path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    // Keeps a missing node or text component apart from a text that is merely empty.
    return t ? t->text() : "<none>";
  }
  bool BuyShown() const { return Shown(Node(LayerType::PopupOfferPetSlot, "Window/Buy")); }

  PurchaseManager* pm_ = nullptr;
  std::uint64_t price_ = 0, bought_ = 0, ended_ = 0, passes_ = 0;
  std::vector<std::string> buys_;
  int countdownsEnded_ = 0, passesBought_ = 0;
};

TEST_F(PetSlotOfferTest, TheClosedSlotsButtonOpensTheOfferWhichSellsThirtyDays) {
  ASSERT_TRUE(OpenPets());
  // The save has no end time, so the extra slot is closed and its button is what the player sees.
  const std::string extra = std::string(kSlots) + "Slot1/ExtraSlot";
  EXPECT_TRUE(Shown(Squad(extra)));
  EXPECT_FALSE(Shown(Squad(std::string(kSlots) + "ExtraSlotInfo"))) << "the badge shows only while the slot runs";
  TapSquad(extra);
  Step(6);
  ASSERT_TRUE(Visible(LayerType::PopupOfferPetSlot));
  UIPopupOfferPetSlot* offer = Offer();
  EXPECT_TRUE(BuyShown());
  EXPECT_EQ(OfferText("Window/Active"), TextUtility::GetI2("ui_squad_pet_card_active"));
  // What the offer lasts, without a stray placeholder.
  EXPECT_EQ(OfferText("Window/Cooldown"), "<color=\"yellow\">30 days</color>");
  EXPECT_EQ(OfferText("Window/Buy/Price"), "$3.99");
  // Looked up by category, so the test keeps working when the catalogue's product id changes.
  const IAPProduct* product = holder().IAPProductSO->GetIAPProductByCategory(IAPCategory::ExtraSlotPack);
  ASSERT_TRUE(product);
  EXPECT_EQ(offer->ProductId(), product->ProductID);
  // The popup is a layer of its own outside the squad screen, so the tap needs the full path from
  // the canvas.
  eng::InputSimulator::Tap("Canvas/Layers/PopupOfferPetSlot(Clone)/Window/Buy");
  Step(3);
  // Tapping Buy only asks for the purchase. Here the handler just notes the id, so nothing has
  // been granted yet.
  EXPECT_EQ(buys_, (std::vector<std::string>{product->ProductID}));

  // The store grants the slot (its reward writes the end time): the popup closes, the pass is
  // told, and the badge shows.
  RunExtraSlotUntil("2026-04-03 10:00:00");
  pm_->RunRewardAction(product->ProductID);
  Step(6);
  EXPECT_FALSE(Visible(LayerType::PopupOfferPetSlot));
  EXPECT_EQ(passesBought_, 1);
  EXPECT_TRUE(Shown(Squad(std::string(kSlots) + "ExtraSlotInfo")));
  // Only the popup closes after the purchase; the squad screen below stays open.
  EXPECT_TRUE(Visible(LayerType::SquadLayer));
}

TEST_F(PetSlotOfferTest, WhileTheSlotRunsTheOfferShowsTheTimeLeftUntilItEnds) {
  RunExtraSlotUntil("2026-03-06 15:07:30");
  ASSERT_TRUE(OpenPets());
  const std::string badge = std::string(kSlots) + "ExtraSlotInfo";
  ASSERT_TRUE(Shown(Squad(badge)));
  // The button and the badge exclude each other: once the slot runs, the badge is the way to the
  // offer.
  EXPECT_FALSE(Shown(Squad(std::string(kSlots) + "Slot1/ExtraSlot")));
  TapSquad(badge);
  Step(6);
  ASSERT_TRUE(Visible(LayerType::PopupOfferPetSlot));
  UIPopupOfferPetSlot* offer = Offer();
  EXPECT_FALSE(BuyShown());
  EXPECT_TRUE(offer->IsCountdownRunning());
  EXPECT_EQ(OfferText("Window/Active"), TextUtility::GetI2("battle_pass_time_remain"));
  EXPECT_EQ(OfferText("Window/Cooldown"), "2d:05h:07m");
  // Set up again while open (the panel's badge tapped twice): still one countdown.
  offer->InitData();
  EXPECT_TRUE(offer->IsCountdownRunning());

  // The slot runs out while the popup shows: it tells so and offers the slot again.
  SetNow("2026-03-06 15:08:00");
  Step(3);
  EXPECT_FALSE(offer->IsCountdownRunning());
  // At least once, not exactly: the panel below counts down to the same end time as the popup.
  EXPECT_GE(countdownsEnded_, 1);
  EXPECT_TRUE(BuyShown());
  EXPECT_EQ(OfferText("Window/Active"), TextUtility::GetI2("ui_squad_pet_card_active"));
  EXPECT_EQ(OfferText("Window/Cooldown"), "<color=\"yellow\">30 days</color>");
  // The panel under the popup drops its badge by itself, without being shown again.
  EXPECT_FALSE(Shown(Squad(badge)));
}

}  // namespace
