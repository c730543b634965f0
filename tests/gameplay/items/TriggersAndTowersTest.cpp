// The end of a campaign road: the new-era gate wins the run (after its camera blend, and with
// its break effect and wait when it asks for one), the finish trigger starts the run-up, the
// cash tower ends the run without a win; each acts once and only while the run is started, and
// stays on the road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/FinishRaceTrigger.h"
#include "gameplay/items/NewEraTrigger.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "ui/framework/UIFullScreenBlocker.h"

namespace {

using testing_support::UnitHit;

// Items are built by Make, touched directly through their hit component, and judged by the
// journal, the static run flag and the input blocker. SetUp subscribes two handlers that append
// "end" and "new era" to the journal, so a single vector shows both how often and in which order
// the two events fired. Checks made before Step cover what happens within the contact itself, and
// checks after it cover what the item does over later frames.
class TriggersAndTowersTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    endHandler = GameEventBus::OnEndGamePlay.Add(kUnowned, [this] { journal.push_back("end"); });
    newEraHandler = GameEventBus::OnNewEraTriggered.Add(kUnowned, [this] { journal.push_back("new era"); });
  }
  void TearDown() override {
    // The handlers capture this, and the events are reached without any fixture object, so they
    // must be removed before the journal is destroyed.
    GameEventBus::OnEndGamePlay.Remove(endHandler);
    GameEventBus::OnNewEraTriggered.Remove(newEraHandler);
    CampaignItemsWorld::TearDown();
  }
  // Inactive until the components are attached and OnValidate has run, so the item is first
  // activated complete; Initialize comes last. With hp left at 0 no HealthComponent is added,
  // which is how the gate and the finish trigger are made; the towers pass 50.
  template <typename T>
  T* Make(int hp = 0) {
    eng::GameObject* go = eng::GameObject::Create("Item");
    go->SetActive(false);
    go->AddComponent<HitComponent>();
    if (hp > 0) go->AddComponent<HealthComponent>()->maxHp = hp;
    T* item = go->AddComponent<T>().Get();
    item->OnValidate();
    go->SetActive(true);
    item->Initialize();
    return item;
  }
  // Calls the hit component directly, so neither position nor collision matters. The attacker is a
  // local, so its address is valid only during OnHit.
  static void WheelHit(ItemUnit* item) {
    VirtualAttacker wheel;
    wheel.entityType = EntityType::Wheel;
    item->Pack.Hitable.Get()->OnHit(&wheel);
  }
  std::vector<std::string> journal;
  std::uint64_t endHandler = 0;
  std::uint64_t newEraHandler = 0;
};

TEST_F(TriggersAndTowersTest, TheNewEraGateWinsOnceBehindTheInputBlocker) {
  NewEraTrigger* gate = Make<NewEraTrigger>();
  WheelHit(gate);
  EXPECT_FALSE(GameplayManager::IsGameStarted);
  EXPECT_TRUE(UIFullScreenBlocker::Instance()->IsLocked());
  // At contact the run flag has dropped and the input is locked, but the end event is still to
  // come.
  EXPECT_TRUE(journal.empty());
  WheelHit(gate);  // the second contact: the run is over
  Step(31);
  EXPECT_FALSE(UIFullScreenBlocker::Instance()->IsLocked());
  // Had the second contact started another win, a second "end" would stand here.
  EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
  EXPECT_TRUE(gate->gameObject()->activeSelf());
}

TEST_F(TriggersAndTowersTest, AWaitingNewEraGateAnnouncesTheNewEraAfterItsWait) {
  NewEraTrigger* gate = Make<NewEraTrigger>();
  // Set after Make, so after Initialize: the gate has to read both fields at the hit or later.
  gate->WaitForTrigger = true;
  gate->WaitTime = 1.f;
  WheelHit(gate);
  Step(31);
  // The gate without a wait has already ended by frame 31, so an empty journal here shows that the
  // wait delays the end.
  EXPECT_TRUE(journal.empty());
  Step(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"new era", "end"}));
}

TEST_F(TriggersAndTowersTest, NothingHappensAtTheGateOrTheTowerBeforeTheRunStarts) {
  // The other tests hit right after Make and count on a started run, so this one has to clear the
  // flag itself.
  GameplayManager::IsGameStarted = false;
  NewEraTrigger* gate = Make<NewEraTrigger>();
  CashTowerController* tower = Make<CashTowerController>(50);
  WheelHit(gate);
  WheelHit(tower);
  // Longer than the 31 frames in which an accepted gate hit ends the run, so a late event would be
  // caught too.
  Step(60);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(UIFullScreenBlocker::Instance()->IsLocked());
}

TEST_F(TriggersAndTowersTest, TheCashTowerEndsTheRunOnceAndStays) {
  CashTowerController* tower = Make<CashTowerController>(50);
  WheelHit(tower);
  EXPECT_FALSE(GameplayManager::IsGameStarted);
  // No Step lies between the hit and this check: the tower ends the run inside the hit, with no
  // blend as at the gate.
  EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
  GameplayManager::IsGameStarted = true;  // even in a later run it no longer listens
  WheelHit(tower);
  // With the flag true again, the second hit can only have been ignored because of the tower's own
  // state.
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_TRUE(tower->gameObject()->activeSelf());
}

TEST_F(TriggersAndTowersTest, TheCashTowerShowsItsHealthTakesItsColourAndCountsItsDestructionOnce) {
  // Built by hand, since the text, mesh, debris controller and colour must be set before
  // OnValidate and Initialize, and Make runs both itself.
  eng::GameObject* go = eng::GameObject::Create("Tower");
  go->SetActive(false);
  go->AddComponent<HitComponent>();
  go->AddComponent<HealthComponent>()->maxHp = 1500;
  auto* tower = go->AddComponent<CashTowerController>().Get();
  tower->healthTxt = eng::GameObject::Create("Health", go->transform())->AddComponent<eng::TextMesh3D>();
  auto* mesh = eng::GameObject::Create("Base", go->transform())->AddComponent<eng::MeshRenderer>().Get();
  const auto shared = eng::Material::Create("Dovaleth/Diffuse", "shared tower");
  mesh->SetSharedMaterial(shared);
  tower->BaseMesh = mesh;
  tower->blockDebrisController = go->AddComponent<BlockDebrisController>();
  tower->Color = {1.f, 0.85f, 0.2f, 1.f};
  tower->OnValidate();
  go->SetActive(true);
  tower->Initialize();
  const eng::Color gold(1.f, 0.85f, 0.2f, 1.f);
  EXPECT_EQ(tower->healthTxt->text(), "1.5K");
  EXPECT_EQ(tower->BaseMaterial()->GetColor("_Color"), gold);
  EXPECT_NE(tower->BaseMaterial(), shared);  // its own copy: the other towers keep their colours
  EXPECT_EQ(shared->GetColor("_Color"), eng::Color::white());
  EXPECT_EQ(tower->blockDebrisController->BaseColor, gold);

  // Thousands are shortened, smaller values are not: 1500 reads "1.5K", and 1500 - 700 = 800 reads
  // "800".
  UnitHit(tower, 700);
  EXPECT_EQ(tower->healthTxt->text(), "800");
  // The counter is static and may carry counts from earlier tests, so only the difference is
  // checked.
  const int before = CashTowerController::TotalDeadCounterInMatch;
  UnitHit(tower, 800);
  // The second hit took the last 800 points; this direct call must not count the same tower again.
  tower->DespawnInterval();
  EXPECT_EQ(CashTowerController::TotalDeadCounterInMatch, before + 1);
}

TEST_F(TriggersAndTowersTest, TheFinishTriggerReactsOnceAndStays) {
  FinishRaceTrigger* trigger = Make<FinishRaceTrigger>();
  WheelHit(trigger);
  // No subscriber is left on the hit event, so a later contact has no listener there to start the
  // run-up again.
  EXPECT_EQ(trigger->Pack.Hitable.Get()->OnHitComplete().SubscriberCount(), 0u);
  EXPECT_TRUE(trigger->gameObject()->activeSelf());
  EXPECT_TRUE(GameplayManager::IsGameStarted);
}

}  // namespace
