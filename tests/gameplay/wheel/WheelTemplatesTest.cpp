// The shipped wheel, card, gun and hero-glow templates: every address the default content
// names resolves, and a wheel from its template set up for the campaign carries its cards,
// gun and parts where the template puts them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/config/CharacterListDataSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/HeroListDataSO.h"
#include "data/config/RewardItemSO.h"
#include "data/config/TurntableDataSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/effects/VisualEffect.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/wheel/CardUnit.h"
#include "gameplay/wheel/WheelUnit.h"
#include "support/HeadlessWorld.h"

namespace {

// Loads the default configuration into a headless world and checks the template library against
// it. One test gathers prefab addresses from the loaded content and resolves each as the component
// type it is used as. The other copies one wheel template and takes it through waking, campaign
// setup, idle and a single slot firing, checking the parts along the way. The player record and
// game mode are statics that outlive a test, so the fixture saves them before and puts them back
// after.
class WheelTemplatesTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
    world_->Service<ConfigService>().LoadFolder(ConfigService::DefaultFolder(), ConfigService::DefaultOptions());
    // Holding the shared pointer keeps the earlier record alive while a test swaps in its own.
    previousPlayer_ = DataManager::PlayerData;
    previousMode_ = GameplayStatic::CurrentGameplayStatic;
  }
  void TearDown() override {
    DataManager::PlayerData = previousPlayer_;
    GameplayStatic::CurrentGameplayStatic = previousMode_;
    HeadlessWorld::TearDown();
  }
  // A failed lookup is a non-fatal failure, so a loop over addresses goes on and reports each bad
  // one. The result is then null, and a caller that dereferences it must check first.
  template <typename T>
  T* Resolves(const std::string& address) {
    std::string error;
    T* t = TemplateLibrary::Instance()->Get<T>(address, &error);
    EXPECT_NE(t, nullptr) << address << ": " << error;
    return t;
  }

 private:
  std::shared_ptr<PlayerData> previousPlayer_;
  GameplayMode previousMode_ = GameplayMode::None;
};

TEST_F(WheelTemplatesTest, EveryWheelCardGunAndGlowAddressResolves) {
  ConfigLoader& content = world_->Service<ConfigService>().Content();
  // Sets merge addresses shared by several rows, so each is resolved once and the counts below are
  // of distinct templates.
  std::set<std::string> wheels, cards, guns, glows;
  for (const auto& t : content.AllOf<TurntableDataSO>()) wheels.insert(t->TurntablePrefab.Address);
  for (const auto& list : content.AllOf<CharacterListDataSO>()) cards.insert(list->CardPrefab.Address);
  for (const auto& list : content.AllOf<HeroListDataSO>())
    for (const HeroTuple& h : list->HeroList) {
      // Hero cards join the ordinary ones and so must also resolve to a CardUnit.
      cards.insert(h.CardData.Prefab.Address);
      glows.insert(h.CardData.Vfx.Address);
    }
  for (const auto& g : content.AllOf<GunConfigSO>())
    for (const GunData& d : g->GunList) guns.insert(d.GunPrefab.Address);
  // Rows without a card or a glow name none.
  for (auto* set : {&wheels, &cards, &guns, &glows}) set->erase("");
  // Fixed counts keep the loops from passing on content that loaded nothing; they change when a
  // wheel or gun template is added.
  EXPECT_EQ(wheels.size(), 4u);
  EXPECT_EQ(guns.size(), 6u);
  for (const auto& a : wheels) Resolves<WheelUnit>(a);
  for (const auto& a : cards) Resolves<CardUnit>(a);
  // Guns are asked for by Transform alone, so this proves the template exists, not that it has gun
  // behaviour.
  for (const auto& a : guns) Resolves<eng::Transform>(a);
  for (const auto& a : glows) Resolves<VisualEffect>(a);
}

TEST_F(WheelTemplatesTest, ACampaignWheelFromItsTemplateCarriesCardsGunAndParts) {
  GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->LevelSaveData->TimeLineId = 1;
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  DataManager::PlayerData->WheelData = std::make_shared<WheelData>();
  DataManager::PlayerData->WheelData->CardCount = 3;
  DataManager::PlayerData->WheelData->CardLevel = 2;
  DataManager::PlayerData->WheelData->GunID = 2;
  WheelUnit* wheelTemplate = Resolves<WheelUnit>("templates/wheel/Wheel_T0");
  ASSERT_NE(wheelTemplate, nullptr);
  // Setup runs on a copy, which is activated first because the wheel gathers its attacker when it
  // wakes.
  eng::GameObject* go = eng::Instantiate(wheelTemplate->gameObject());
  go->SetActive(true);
  WheelUnit* wheel = go->GetComponent<WheelUnit>();
  wheel->OnCampaignSetup();
  wheel->SetIdle();

  EXPECT_EQ(wheel->preBakedSlots.size(), 8u);
  EXPECT_EQ(wheel->outlineSlots.size(), 8u);
  EXPECT_EQ(wheel->anchorObjects.size(), 8u);
  for (const auto& s : wheel->preBakedSlots) EXPECT_TRUE(s->IsChildOf(wheel->fullBody.Get()));
  EXPECT_NE(wheel->Attacker(), nullptr);
  EXPECT_TRUE(wheel->arrowBody && wheel->bonusLine && wheel->arrowHead && wheel->limitLine && wheel->maxRangeTxt);
  ASSERT_EQ(wheel->CardCount(), 3);
  for (const auto& c : wheel->allCards) {
    EXPECT_EQ(c->Level, 2);
    ASSERT_NE(c->meshRenderer.Get(), nullptr) << "the card's look is built";
    // Outlines start off, which gives the firing check at the end a real change to see.
    EXPECT_FALSE(c->OutlineEnabled());
  }
  EXPECT_EQ(std::vector<bool>({wheel->anchorObjects[0]->activeSelf(), wheel->anchorObjects[3]->activeSelf()}),
            std::vector<bool>({true, false}));
  // Gun 2 replaces the default gun on the anchor.
  ASSERT_NE(wheel->currentGun.Get(), nullptr);
  // The default gun is switched off rather than destroyed, so its pointer can still be read here.
  EXPECT_NE(wheel->currentGun.Get(), wheel->defaultGun.Get());
  EXPECT_EQ(wheel->currentGun->parent(), wheel->gunAnchor.Get());
  EXPECT_FALSE(wheel->defaultGun->gameObject()->activeSelf());
  // Firing slot 0 turns its outline and its cards' outlines on.
  wheel->SpawnFromSlot(0);
  EXPECT_TRUE(wheel->outlineSlots[0]->activeSelf());
  EXPECT_TRUE(wheel->slotCards[0][0]->OutlineEnabled());
}

}  // namespace
