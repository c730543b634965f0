// The pet stats popup as shipped: its groups in order (total damage, equipped, owned), rows of
// unconfigured effect kinds reading "None", and groups without effects left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/PassiveEffectConfigSO.h"
#include "data/config/PetConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/TextUtility.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/heroes/UIPopupPetStats.h"

namespace {

class PetStatsPopupTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::PopupPetStats, AssetAddress{"ui/layers/PopupPetStats"}});
    Start({});
    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 1);
    p.PetData = std::make_shared<PetSaveData>();

    auto pets = std::make_shared<PetConfigSO>();
    PetData pet;
    pet.ID = 1;
    PetUpgradeData one;
    one.Damage = 20;
    one.EquipmentData = EquippedEffectData{PassiveEffectType::DamagePercentHero, 4};
    pet.UpgradeDatas = {one};
    pet.OwnedEffects = {OwnedEffectData{PassiveEffectType::DamagePercentAll, 3, 1},
                        OwnedEffectData{PassiveEffectType::CooldownAttack, 9, 5}};  // locked at level 1
    pets->Pets = {pet};
    ConfigHolder::Instance()->PetConfigSO = pets;
    auto effects = std::make_shared<PassiveEffectConfigSO>();
    PassiveEffectData all;
    all.EffectType = PassiveEffectType::DamagePercentAll;
    all.Description = "effect_all";
    effects->EffectIcons = {all};
    ConfigHolder::Instance()->PassiveEffectConfigSO = effects;
  }
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }
  void Own(std::int32_t level) {
    auto info = std::make_shared<PetInfoSaveData>();
    info->Id = 1;
    info->Level = level;
    DataManager::PlayerData->PetData->PetOwnedList->insert_or_assign(1, info);
  }
  // The rows in their order: "# title" or "value | description".
  std::vector<std::string> Rows() {
    bool shown = false;
    manager->ShowPopupPetStats([&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 20 && !shown; ++i) Step();
    EXPECT_TRUE(shown);
    auto* popup = dynamic_cast<UIPopupPetStats*>(manager->GetLayerBase(LayerType::PopupPetStats));
    std::vector<std::string> out;
    if (!popup) return out;
    for (eng::Transform* child : popup->content->children()) {
      if (!child->gameObject()->activeSelf()) continue;
      if (auto* title = child->gameObject()->GetComponent<PassiveEffectTitle>())
        out.push_back("# " + title->titleTxt->text());
      else if (auto* row = child->gameObject()->GetComponent<PassiveEffectElement>())
        out.push_back(row->valueTxt->text() + " | " + row->descTxt->text());
    }
    manager->CloseLastLayerGroup();
    Step(3);
    return out;
  }
};

// A title as the terms make it, in whatever language the test runs.
std::string Title(const char* key, eng::FormatArg value) {
  const eng::FormatArg args[] = {std::move(value)};
  return "# " + TextUtility::GetI2Format(key, args);
}

TEST_F(PetStatsPopupTest, GroupsFollowInOrderAndEmptyGroupsAreLeftOut) {
  const std::string total = Title("ui_squad_pet_info_total_dmg", "0%");
  const std::string owned = Title("ui_squad_pet_info_owned", 1);
  // Nothing owned, nothing equipped: the total alone.
  DataManager::PlayerData->PetData->PetOwnedList->clear();
  EXPECT_EQ(Rows(), (std::vector<std::string>{total, "0% | None"}));

  // Owned at level 1: the unlocked owned effect, not the one unlocking at level 5.
  Own(1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{total, "0% | None", owned, "3% | effect_all"}));

  // Equipped: the equipped group comes between the total and the owned group; reopening
  // reuses the rows without leaving stale ones.
  DataManager::PlayerData->PetData->PetEquippedList->insert_or_assign(0, 1);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2], Title("ui_squad_pet_info_equiped", {}));
  EXPECT_EQ(rows[3], "4% | None");
  EXPECT_EQ(rows[4], owned);
  EXPECT_EQ(rows[5], "3% | effect_all");
}

}  // namespace
