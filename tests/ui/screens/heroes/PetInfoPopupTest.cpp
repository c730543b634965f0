// The pet info popup as shipped: a locked pet with and without its unlock price, an owned pet
// short of its next level, at its top level, the owned effects' locks, and the buttons (unlock
// and equip close the popup, upgrade keeps it and pops the values once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/heroes/UIPopupPetInfo.h"

namespace {

// A single pet with three upgrade rows is installed as the whole pet configuration, and the tests
// set the player's level, fragments and feed before opening the popup, since its texts and buttons
// are read after that. A pet at level L takes its damage and cooldown from row L - 1 and the price
// of its next level from row L, while a locked pet uses the first row for both. The button tests
// then click through unlock, equip and upgrade, checking the stored player data as well as whether
// the popup stays open.
PetUpgradeData Row(std::int32_t fragments, std::int32_t feed, std::int32_t damage, float cooldown) {
  PetUpgradeData row;
  row.UpgradeMaterials = {{RewardType::PetFragment, fragments}, {RewardType::PetFeed, feed}};
  row.Damage = damage;
  row.Cooldown = cooldown;
  return row;
}

// Pet 1 is the only pet in the configuration, so all the helpers below work on that id.
class PetInfoPopupTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::PopupPetInfo, AssetAddress{"ui/layers/PopupPetInfo"}});
    Start({LayerType::MainMenuLayer});
    Show(LayerGroupType::Root, {LayerType::MainMenuLayer});  // the menu under the popup
    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 1);
    // The pet save is replaced by an empty one, so each test starts with no pet owned, no
    // fragments and none equipped.
    p.PetData = std::make_shared<PetSaveData>();
    auto pets = std::make_shared<PetConfigSO>();
    PetData pet;
    pet.ID = 1;
    // The first row is the unlock price, 10 fragments and 5 feed. The second row is what a level 1
    // pet pays to reach level 2, and having no fourth row makes level 3 the top.
    pet.UpgradeDatas = {Row(10, 5, 20, 3.f), Row(1500, 2000, 25, 2.5f), Row(10, 10, 30, 2.f)};
    // The last two numbers are the effect's value and the pet level that unlocks it. The second
    // effect needs level 5, above the top level of 3, so it stays locked in these tests.
    pet.OwnedEffects = {OwnedEffectData{PassiveEffectType::DamagePercentAll, 3, 1},
                        OwnedEffectData{PassiveEffectType::CooldownAttack, 9, 5}};
    pets->Pets = {pet};
    ConfigHolder::Instance()->PetConfigSO = pets;
  }
  void TearDown() override {
    // The player data goes before the layers and engine objects of the base fixture are torn down.
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }
  void Own(std::int32_t level) {
    auto info = std::make_shared<PetInfoSaveData>();
    info->Id = 1;
    info->Level = level;
    DataManager::PlayerData->PetData->PetOwnedList->insert_or_assign(1, info);
  }
  // Both amounts are set, not added. Fragments are kept per pet, while feed is a single currency.
  void Hold(std::int32_t fragments, std::int32_t feed) {
    DataManager::PlayerData->PetData->PetFragmentList->insert_or_assign(1, fragments);
    DataManager::PlayerData->Currency->PetFeed = feed;
  }
  UIPopupPetInfo* Open() {
    bool shown = false;
    manager->ShowPopupPetInfo(PopupPetInfoData{1}, [&shown](LayerGroup&) { shown = true; });
    // The popup is loaded over several frames, so its callback is awaited for at most 20 of them.
    // The check after the loop is an EXPECT because a gtest ASSERT can't be used in a function
    // that returns a value.
    for (int i = 0; i < 20 && !shown; ++i) Step();
    EXPECT_TRUE(shown);
    return dynamic_cast<UIPopupPetInfo*>(manager->GetLayerBase(LayerType::PopupPetInfo));
  }
  // A null pointer reads as not shown, so a missing widget turns up as a wrong button list and not
  // as a crash.
  static bool On(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool On(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
  static std::string Level(int n) { return TextUtility::GetI2("ui_ingame_level") + " " + std::to_string(n); }
  // The buttons shown, in a fixed order.
  static std::string Buttons(const UIPopupPetInfo& p) {
    // Each name carries a trailing space, which the expected strings in the table must repeat.
    std::string out;
    if (On(p.btnUnlock.Get())) out += p.btnUnlock->interactable() ? "unlock " : "unlock(off) ";
    if (On(p.btnEquip.Get())) out += "equip ";
    if (On(p.btnUnequip.Get())) out += "unequip ";
    if (On(p.btnUpgrade.Get())) out += p.btnUpgrade->interactable() ? "upgrade " : "upgrade(off) ";
    if (On(p.btnUpgradeMax.Get())) out += "max ";
    if (On(p.currentUnlockingObject.Get())) out += "unlocking ";
    return out;
  }
};

TEST_F(PetInfoPopupTest, EachStateShowsItsTextsAndButtons) {
  struct Case {
    const char* name;
    std::int32_t level;  // 0: not owned
    std::int32_t fragments, feed;
    bool equipped;
    std::string levelText, damage, cooldown, fragmentText, feedText, buttons;
    bool fragmentsRed;
  };
  // At the top level the two price texts differ: feed shows this translated word, while fragments
  // show a literal "MAX".
  const std::string max = TextUtility::GetI2("max");
  const std::vector<Case> cases = {
      {"locked and short", 0, 3, 0, false, Level(1), "+20%", "3/s", "3/10", "0/5", "unlocking ", true},
      {"locked and able to pay", 0, 10, 5, false, Level(1), "+20%", "3/s", "10/10", "5/5", "unlock ", false},
      {"owned, short of the next level", 1, 1200, 3000, false, Level(1), "+20%", "3/s", "1,200/1,500", "3,000/2,000",
       "equip upgrade(off) ", true},
      {"owned and equipped", 2, 10, 10, true, Level(2), "+25%", "2.5/s", "10/10", "10/10", "unequip upgrade ", false},
      {"at the top level", 3, 5, 0, false, Level(3), "+30%", "2/s", "MAX", max, "equip upgrade(off) max ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is rebuilt by hand so that no popup, pet or currency carries over between cases.
    // Tearing down first undoes gtest's own SetUp, and the last SetUp is matched by gtest's final
    // TearDown, so the calls stay paired.
    TearDown();
    SetUp();
    if (c.level > 0) Own(c.level);
    Hold(c.fragments, c.feed);
    // The pet id is the value here; 0 is only the key it is stored under.
    if (c.equipped) DataManager::PlayerData->PetData->PetEquippedList->insert_or_assign(0, 1);
    UIPopupPetInfo* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtLevel->text(), c.levelText);
    EXPECT_EQ(popup->txtDamageValue->text(), c.damage);
    EXPECT_EQ(popup->txtCooldownValue->text(), c.cooldown);
    EXPECT_EQ(popup->txtFragment->text(), c.fragmentText);
    EXPECT_EQ(popup->txtPetFeed->text(), c.feedText);
    EXPECT_EQ(Buttons(*popup), c.buttons);
    // Red marks fragments that fall short, such as 1,200 of 1,500 even though the feed is enough.
    // At the top level there is no price to compare, so the colour is left unchecked.
    if (c.fragmentText != "MAX") {
      const eng::Color colour = popup->txtFragment->color();
      EXPECT_EQ(colour.g == 0.f && colour.r == 1.f, c.fragmentsRed);
    }
  }
}

TEST_F(PetInfoPopupTest, OwnedEffectsAreLockedBelowTheirLevel) {
  Own(3);
  UIPopupPetInfo* popup = Open();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> rows;
  for (eng::Transform* child : popup->containerEffect->children()) {
    auto* e = child->gameObject()->GetComponent<UIEffectElement>();
    // Children that are inactive or have no effect component are not rows the player sees, so they
    // are left out.
    if (!e || !child->gameObject()->activeSelf()) continue;
    // Both icons are written out on their own, so a row showing both or neither would fail the
    // comparison.
    rows.push_back(e->txtLevelUnlock->text() + " " + e->txtValue->text() + (e->objLockIcon->activeSelf() ? " locked" : "") +
                   (e->objUnlockIcon->activeSelf() ? " unlocked" : ""));
  }
  // At level 3 the effect for level 1 is open and the one for level 5 is locked, yet the locked
  // one still shows its value.
  EXPECT_EQ(rows, (std::vector<std::string>{Level(1) + " +3% unlocked", Level(5) + " +9% locked"}));
}

TEST_F(PetInfoPopupTest, UnlockAndEquipCloseThePopupAndUpgradeKeepsItAndPopsOnce) {
  // This is exactly the unlock price, so it also checks that an amount equal to the price is
  // enough.
  Hold(10, 5);
  UIPopupPetInfo* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->btnUnlock->onClick.Invoke();
  Step(3);
  ASSERT_NE(DataManager::PlayerData->PetData->PetOwnedList->TryGet(1), nullptr);
  EXPECT_FALSE(Visible(LayerType::PopupPetInfo));

  // Equip closes, then the panel hears of it a frame later.
  std::vector<std::int32_t> equipped;
  auto h = GameEventBus::OnEquipPet.Add(kUnowned, [&](std::int32_t id) { equipped.push_back(id); });
  popup = Open();
  popup->btnEquip->onClick.Invoke();
  // Nothing may arrive during the click itself; the event comes only in the frames stepped below.
  EXPECT_TRUE(equipped.empty());
  Step(2);
  EXPECT_EQ(equipped, std::vector<std::int32_t>{1});
  EXPECT_FALSE(Visible(LayerType::PopupPetInfo));
  // The handler has no owner and captures a local list, so it is removed by its handle once the
  // check is done.
  GameEventBus::OnEquipPet.Remove(h);

  // Opening never animates; an upgrade keeps the popup and pops the values once.
  Hold(1500, 2000);
  popup = Open();
  Step(5);
  EXPECT_FLOAT_EQ(popup->txtDamageValue->transform()->localScale().x, 1.f);
  popup->btnUpgrade->onClick.Invoke();
  // The new level and its damage text are there right after the click, with no frame stepped; only
  // the animation needs time.
  EXPECT_EQ((*DataManager::PlayerData->PetData->PetOwnedList->TryGet(1))->Level, 2);
  EXPECT_EQ(popup->txtDamageValue->text(), "+25%");
  Step(6);  // 0.1 s into the pop
  EXPECT_GT(popup->txtDamageValue->transform()->localScale().x, 1.f);
  // Enough frames for the pop to finish, after which the scale must rest at exactly its starting
  // size.
  Step(40);
  EXPECT_FLOAT_EQ(popup->txtDamageValue->transform()->localScale().x, 1.f);
  EXPECT_TRUE(Visible(LayerType::PopupPetInfo));
}

}  // namespace
