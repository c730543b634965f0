// The shipped currency pieces and the drops of the shipped items: every piece template loads
// as its currency, the campaign's pickup placements resolve, and a placement of each drop
// override kind reaches the live drop through the content spawner and the item's death.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/PlaceContent.h"
#include "gameplay/components/DropBPKeyEffect.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/components/DropTrophyEffect.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/ContentTemplateReport.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/TemplateLibrary.h"

namespace {

using testing_support::UnitHit;

// Fixture for drops on the shipped templates. A test places or builds an item, makes it drop, then
// compares Balance, the player's stored currency, with Collected, the rewards listed for the run.
// The members are public because the lambdas in the case table below call Make from outside the
// class.
class CurrencyDropTemplatesTest : public CampaignItemsWorld {
 public:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    // The reset comes after the base SetUp, which must first have made the GameplayManager
    // instance, and before the save data below is adjusted.
    GameplayManager::Instance()->gamePlayVariable->ResetNewGame();
    // Far enough into the campaign that the battle pass is unlocked, with no season begun.
    auto& level = DataManager::PlayerData->LevelSaveData;
    level->TimeLineId = 1;
    level->TimeLineIdDisplay = 1;
    level->EraId = 5;
  }
  void TearDown() override {
    // This state belongs to the class, not to an object, so it would outlive the test and could
    // change what a tower drops in the next one.
    DropDiamondComponent::ResetAllTowers();
    CampaignItemsWorld::TearDown();
  }
  // Spawns one placement of `address` with `overrides` through the content spawner.
  ItemUnit* Place(const std::string& address, std::vector<std::shared_ptr<ItemUnitPropertyOverride>> overrides) {
    // Step belongs to this world, so it goes in as a callback that lets the helper advance the
    // frames itself.
    return testing_support::PlaceOne(spawner, address, std::move(overrides), [this] { Step(); });
  }
  // A currency the switch does not list reads as 0, so a new case that expects 0 proves nothing
  // until its type is added here.
  static int Balance(RewardType type) {
    const auto& c = DataManager::PlayerData->Currency;
    // The record may not exist before the first credit, and a missing one counts as an empty
    // balance.
    if (!c) return 0;
    switch (type) {
      case RewardType::Cash: return c->Cash;
      case RewardType::Gem: return c->Gem;
      case RewardType::Trophy: return c->Trophy;
      case RewardType::BPKey: return c->BPKey;
      case RewardType::ChallengeToken: return c->ChallengeToken;
      default: return 0;
    }
  }
  // Adds up the entries of one type, because a single drop may be recorded as several rewards; 70
  // cash may arrive in more than one entry.
  static int Collected(RewardType type) {
    int n = 0;
    for (const RewardItem& r : GameplayManager::Instance()->gamePlayVariable->GetAllRewards())
      if (r.RewardType == type) n += r.Quantity;
    return n;
  }
  // Rolls the wheel over every piece lying on the road.
  static void CollectLyingPieces() {
    VirtualAttacker wheel;
    // The hit must come from a wheel entity, since it is the wheel that picks pieces up. The
    // attacker lives on the stack and serves for this loop only.
    wheel.entityType = EntityType::Wheel;
    for (CurrencyDropItem* p : eng::FindObjectsByType<CurrencyDropItem>())
      if (p->canClaim) p->Pack.Hitable.Get()->OnHit(&wheel);
  }
  // Callers have to name O, because it cannot be deduced from a lambda through std::function.
  // Fields the setter leaves alone keep the defaults of O.
  template <typename O>
  static std::shared_ptr<O> Make(const std::function<void(O&)>& set) {
    auto o = std::make_shared<O>();
    set(*o);
    return o;
  }
  // gtest builds a new fixture object for each test, so no spawner carries over from one test to
  // the next.
  MapContentGenerator* spawner = nullptr;
};

TEST_F(CurrencyDropTemplatesTest, EveryPieceTemplateLoadsAsItsCurrencyAndTheCampaignsPickupsResolve) {
  const struct {
    const char* address;
    CurrencyType type;
  } pieces[] = {{"templates/items/CashPickup", CurrencyType::Cash},
                {"templates/items/GemPickup", CurrencyType::Gem},
                {"templates/items/TrophyPickup", CurrencyType::Trophy},
                {"templates/items/BPKeyPickup", CurrencyType::BPKey},
                {"templates/items/ChallengeTokenPickup", CurrencyType::ChallengeToken}};
  for (const auto& p : pieces) {
    std::string error;
    CurrencyDropItem* t = TemplateLibrary::Instance()->Get<CurrencyDropItem>(p.address, &error);
    // A fatal check, because the lines below dereference the template; the loader's error text
    // explains the failure.
    ASSERT_NE(t, nullptr) << p.address << ": " << error;
    EXPECT_EQ(t->Type, p.type) << p.address;
    EXPECT_EQ(t->EntityType, EntityType::Currency) << p.address;
    EXPECT_NE(t->claimSfx, AudioClipName::None) << p.address;
    // Pieces are collected by being hit, as CollectLyingPieces does, so a piece without this
    // component could not be picked up that way.
    EXPECT_NE(t->gameObject()->GetComponent<HitComponent>(), nullptr) << p.address;
  }
  auto campaign = ConfigHolder::Instance()->CampaignConfigSO;
  ASSERT_TRUE(campaign);
  // Each entry of the report is a placement that did not resolve. Only those naming CashPickup
  // fail here; entries for other addresses are ignored.
  for (const auto& e : ContentTemplateReport::Check(*campaign))
    EXPECT_EQ(e.address.find("CashPickup"), std::string::npos) << e.content << "[" << e.index << "]: " << e.reason;
}

struct PlacementCase {
  const char* name;
  const char* address;
  // A function and not a ready list, so the overrides are built inside the test body, after SetUp,
  // and each run gets objects of its own.
  std::function<std::vector<std::shared_ptr<ItemUnitPropertyOverride>>()> overrides;
  RewardType currency;
  // The amount expected both in the balance and in the run's rewards.
  int credited;
  bool byWheel;  // the placement itself is a piece the wheel collects
};

class DropPlacementTest : public CurrencyDropTemplatesTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(DropPlacementTest, AnOverriddenPlacementDropsWhatItsOverrideSays) {
  const PlacementCase& c = GetParam();
  ItemUnit* item = Place(c.address, c.overrides());
  ASSERT_NE(item, nullptr);
  // A pickup is itself the piece, so the wheel hits it directly. Any other item has to die first
  // and drop its pieces.
  if (c.byWheel) {
    VirtualAttacker wheel;
    wheel.entityType = EntityType::Wheel;
    item->Pack.Hitable.Get()->OnHit(&wheel);
  } else {
    // One hit of a million brings on the item's death without depending on the health set in its
    // template.
    UnitHit(item, 1000000);
    // Launch, spin and flight; then whatever lies on the road is rolled over.
    for (int i = 0; i < 600 && DropCurrencyManager::InFlight() > 0; ++i) Step();
    // The loop above gives up after 600 steps, so a piece stuck in flight ends in a failed check
    // and not in a hang. These further steps let the landed pieces settle before the wheel comes.
    Step(120);
    CollectLyingPieces();
  }
  // The two totals are kept apart, so a credit that reaches the balance but not the run's reward
  // list, or the reverse, is caught.
  EXPECT_EQ(Balance(c.currency), c.credited);
  EXPECT_EQ(Collected(c.currency), c.credited);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, DropPlacementTest,
    testing::Values(
        PlacementCase{"PickupAmount", "templates/items/CashPickup",
                      [] {
                        return std::vector<std::shared_ptr<ItemUnitPropertyOverride>>{
                            CurrencyDropTemplatesTest::Make<CurrencyDropItemOverride>([](auto& o) {
                              o.overrideAmount = true;
                              // A fraction on purpose: 90.4 must be credited as 91, so the amount
                              // is rounded up. Rounding to the nearest or cutting off would give
                              // 90.
                              o.Amount = 90.4f;
                            })};
                      },
                      RewardType::Cash, 91, true},
        PlacementCase{"WallCash", "templates/items/StoneWall",
                      [] {
                        return std::vector<std::shared_ptr<ItemUnitPropertyOverride>>{
                            CurrencyDropTemplatesTest::Make<DropCurrencyEffectOverride>([](auto& o) {
                              o.overrideCurrencyValue = true;
                              // Both ends of the range are equal, so the total is fixed at 70
                              // however it is split into pieces.
                              o.CurrencyValue = {70.f, 70.f};
                            })};
                      },
                      RewardType::Cash, 70, false},
        PlacementCase{"TowerGems", "templates/items/CashTower",
                      [] {
                        return std::vector<std::shared_ptr<ItemUnitPropertyOverride>>{
                            CurrencyDropTemplatesTest::Make<DropDiamondComponentOverride>([](auto& o) {
                              o.overrideCurrencyValue = true;
                              o.CurrencyValue = {12.f, 12.f};
                              o.ID = 31;
                            })};
                      },
                      RewardType::Gem, 12, false},
        PlacementCase{"GruntKeys", "templates/enemies/Grunt",
                      [] {
                        return std::vector<std::shared_ptr<ItemUnitPropertyOverride>>{
                            CurrencyDropTemplatesTest::Make<DropBPKeyEffectOverride>([](auto& o) {
                              o.CurrencyValue = {2.f, 2.f};
                              o.CanDrop = true;
                            })};
                      },
                      RewardType::BPKey, 2, false},
        PlacementCase{"GruntKeysOff", "templates/enemies/Grunt",
                      [] {
                        return std::vector<std::shared_ptr<ItemUnitPropertyOverride>>{
                            CurrencyDropTemplatesTest::Make<DropBPKeyEffectOverride>([](auto& o) {
                              o.CurrencyValue = {2.f, 2.f};
                              // The same two keys as in GruntKeys, with only this flag changed, so
                              // the expected 0 comes from the flag and not from the value or the
                              // campaign progress.
                              o.CanDrop = false;
                            })};
                      },
                      RewardType::BPKey, 0, false},
        PlacementCase{"GruntTokens", "templates/enemies/Grunt",
                      [] {
                        return std::vector<std::shared_ptr<ItemUnitPropertyOverride>>{
                            CurrencyDropTemplatesTest::Make<DropChallengeTokenEffectOverride>([](auto& o) {
                              o.CurrencyValue = {3.f, 3.f};
                              o.CanDrop = true;
                            })};
                      },
                      RewardType::ChallengeToken, 3, false}),
    [](const testing::TestParamInfo<PlacementCase>& i) { return std::string(i.param.name); });

TEST_F(CurrencyDropTemplatesTest, TheTrophyOverrideReachesTheTrophyDropOfAnItem) {
  // No shipped template carries the trophy drop yet: an item as the editor would build one.
  eng::GameObject* go = eng::GameObject::Create("Trophies").Get();
  // Kept inactive until every component is added and wired, so none of them goes live half set up.
  go->SetActive(false);
  go->AddComponent<HitComponent>();
  auto* health = go->AddComponent<HealthComponent>().Get();
  // Below the 10 damage dealt later, so that single hit kills the item.
  health->maxHp = 5;
  auto* drops = go->AddComponent<DropCurrencyManager>().Get();
  drops->trophyPrefab = TemplateLibrary::Instance()->Get<CurrencyDropItem>("templates/items/TrophyPickup");
  auto* trophy = go->AddComponent<DropTrophyEffect>().Get();
  trophy->currencyDropItemPrefab = drops->trophyPrefab;
  // Any number other than 1 would do: the check for 1 below passes only if the override replaced
  // this value.
  trophy->minCurrencyItems = 4;
  // The death event calls the drop by method name, so the test stops here if the name cannot be
  // bound; otherwise the item would die and drop nothing.
  ASSERT_TRUE(health->OnDieCalls.AddCall(trophy, "SpawnItem"));
  auto* item = go->AddComponent<ItemUnit>().Get();
  item->OnValidate();
  go->SetActive(true);
  auto o = Make<DropTrophyEffectOverride>([](auto& t) {
    t.CurrencyValue = {6.f, 6.f};
    t.CanDrop = true;
  });
  // Applied before Initialize, so the item starts its run with the overridden values.
  o->ApplyOverrides(item);
  item->Initialize();
  EXPECT_EQ(trophy->minCurrencyItems, 1);
  UnitHit(item, 10);
  for (int i = 0; i < 600 && DropCurrencyManager::InFlight() > 0; ++i) Step();
  Step(120);
  // No wheel rolls over the road in this test, so all six trophies must be credited without a
  // pickup hit.
  EXPECT_EQ(Balance(RewardType::Trophy), 6);
  EXPECT_EQ(Collected(RewardType::Trophy), 6);
}

}  // namespace
