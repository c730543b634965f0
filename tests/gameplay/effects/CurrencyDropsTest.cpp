// Currency drops: what a drop of each effect makes and credits, the pile, the launch (a piece is
// a target only once it has landed and spun), income points, a piece collected exactly once,
// the collision system kept clean across pooled lives, a piece landing while a sweep reads,
// the battle-pass key effect outside the pass, and challenge-token pickups thrown by hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "data/config/BattlePassConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PoolSystem.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/DropBPKeyEffect.h"
#include "gameplay/components/DropChallengeTokenEffect.h"
#include "gameplay/components/DropCurrencyEffect.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/components/DropTrophyEffect.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/items/Item_Curency.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"

namespace {

// One amount per currency, compared as a whole, so a payment into the wrong currency fails as
// well. The drop table fills it by position: cash, gem, trophy, key, token. {0, 0, 8, 0, 0} is
// therefore eight trophies.
struct Wallet {
  int Cash = 0, Gem = 0, Trophy = 0, BPKey = 0, ChallengeToken = 0;
  bool operator==(const Wallet&) const = default;
};
// GoogleTest prints values through this operator, so a failed comparison names the currencies.
std::ostream& operator<<(std::ostream& o, const Wallet& w) {
  return o << "{cash " << w.Cash << ", gem " << w.Gem << ", trophy " << w.Trophy << ", key " << w.BPKey << ", token "
           << w.ChallengeToken << "}";
}

// A world with one spawner that holds a piece template for each currency. Tests drop through an
// effect or straight from the spawner, step the frames, and then compare the player's balance with
// the run's rewards.
class CurrencyDropsTest : public CampaignItemsWorld {

 public:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    collision = CollisionSystem::Instance();
    level = GameplayManager::Instance();
    ASSERT_NE(level->gamePlayVariable, nullptr);
    // Tests compare Collected with exact totals, so the run's rewards must start empty.
    level->gamePlayVariable->ResetNewGame();
    spawner = eng::GameObject::Create("Dropper")->AddComponent<DropCurrencyManager>().Get();
    spawner->transform()->SetPosition(eng::Vector3(0.f, 0.f, 20.f));
    spawner->cashPrefab = Piece(CurrencyType::Cash);
    spawner->diamondPrefab = Piece(CurrencyType::Gem);
    spawner->trophyPrefab = Piece(CurrencyType::Trophy);
    spawner->bpKeyPrefab = Piece(CurrencyType::BPKey);
    spawner->challengeTokenPrefab = Piece(CurrencyType::ChallengeToken);
  }
  void TearDown() override {
    DropDiamondComponent::ResetAllTowers();
    CampaignItemsWorld::TearDown();
  }

  // A piece template as the editor builds one: a hit target and the piece, inactive.
  CurrencyDropItem* Piece(CurrencyType type) {
    eng::GameObject* go = eng::GameObject::Create("Piece").Get();
    // Templates stay inactive so that LivePieces, which keeps only pieces active in the hierarchy,
    // never counts them among the drops.
    go->SetActive(false);
    auto* hit = go->AddComponent<HitComponent>().Get();
    hit->shapeType = ShapeType::Box;
    hit->colliderSize = eng::Vector3(1.5f);
    auto* piece = go->AddComponent<CurrencyDropItem>().Get();
    piece->Type = type;
    piece->EntityType = EntityType::Currency;
    // The link lets a hit find the piece it belongs to. OnValidate comes last, when both
    // components, the types and the link are in place.
    hit->poolEntity = piece;
    piece->OnValidate();
    return piece;
  }
  // A drop effect beside the spawner, with the piece template of its currency.
  template <typename E>
  E* Effect(eng::Vector2 value, bool flyUp = true) {
    E* e = spawner->gameObject()->AddComponent<E>().Get();
    e->CurrencyValue = value;
    e->flyUp = flyUp;
    e->CanDrop = true;
    e->currencyDropItemPrefab = spawner->PrefabOf(e->DropCurrency());
    return e;
  }
  // A player without currency data reads as an empty wallet, so "nothing paid yet" compares equal
  // to Wallet{} in either case.
  static Wallet Balance() {
    const auto& c = DataManager::PlayerData->Currency;
    if (!c) return {};
    return {c->Cash, c->Gem, c->Trophy, c->BPKey, c->ChallengeToken};
  }
  // The run's reward collection as a wallet.
  Wallet Collected() const {
    Wallet w;
    // Entries are summed, so several rewards of one type count together. A type outside these five
    // fails the test instead of being dropped from the total.
    for (const RewardItem& r : level->gamePlayVariable->GetAllRewards()) {
      switch (r.RewardType) {
        case RewardType::Cash: w.Cash += r.Quantity; break;
        case RewardType::Gem: w.Gem += r.Quantity; break;
        case RewardType::Trophy: w.Trophy += r.Quantity; break;
        case RewardType::BPKey: w.BPKey += r.Quantity; break;
        case RewardType::ChallengeToken: w.ChallengeToken += r.Quantity; break;
        default: ADD_FAILURE() << "an unexpected reward " << static_cast<int>(r.RewardType);
      }
    }
    return w;
  }
  // Every live piece (spawned copies, not templates), in creation order.
  static std::vector<CurrencyDropItem*> LivePieces() {
    std::vector<CurrencyDropItem*> out;
    for (CurrencyDropItem* p : eng::FindObjectsByType<CurrencyDropItem>())
      if (p->gameObject()->activeInHierarchy()) out.push_back(p);
    return out;
  }
  // The live piece lying nearest `at`.
  static CurrencyDropItem* PieceAt(eng::Vector3 at) {
    CurrencyDropItem* best = nullptr;
    for (CurrencyDropItem* p : LivePieces())
      if (!best || glm::distance(p->transform()->position(), at) < glm::distance(best->transform()->position(), at))
        best = p;
    return best;
  }
  // The amounts of the live pieces, largest first.
  static std::vector<float> Amounts() {
    std::vector<float> out;
    for (CurrencyDropItem* p : LivePieces()) out.push_back(p->Amount);
    std::sort(out.begin(), out.end(), std::greater<float>());
    return out;
  }
  // Calls the hit target directly, without a collision sweep or a frame, so a test can check the
  // result right after it. The attacker lives on the stack for the length of the call.
  static void WheelHit(CurrencyDropItem* piece) {
    VirtualAttacker wheel;
    wheel.entityType = EntityType::Wheel;
    piece->Pack.Hitable.Get()->OnHit(&wheel);
  }
  // Launch (1 s at 60 frames) and the ten spin frames, with a margin.
  void Land() { Step(80); }

  CollisionSystem* collision = nullptr;
  GameplayManager* level = nullptr;
  DropCurrencyManager* spawner = nullptr;
};

// ------------------------------------------------------------------ drop tables

struct DropCase {
  const char* name;
  // Effects are built by a function because the parameters are created before any fixture has a
  // world or a spawner to attach them to.
  std::function<DropEffectBase*(CurrencyDropsTest&)> make;
  int launched;  // pieces in the air right after the drop
  Wallet credited;
};

class DropTableTest : public CurrencyDropsTest, public testing::WithParamInterface<DropCase> {};

// The order of the checks matters: the launch count is read before any frame passes, the empty
// balance proves that payment waits, and the amounts are compared only after landing. Refused
// drops take the same path with 0 launched and an empty wallet.
TEST_P(DropTableTest, ADropLaunchesItsPiecesAndCreditsItsRollRoundedUpToPlayerAndRun) {
  const DropCase& c = GetParam();
  DropEffectBase* effect = c.make(*this);
  effect->SpawnItem();
  EXPECT_EQ(DropCurrencyManager::InFlight(), c.launched);
  EXPECT_EQ(Balance(), Wallet{}) << "nothing is paid before the pieces land";
  Land();
  EXPECT_EQ(DropCurrencyManager::InFlight(), 0);
  EXPECT_EQ(Balance(), c.credited);
  // The player's balance and the run's rewards are separate records, and one drop has to reach
  // both with the same amount.
  EXPECT_EQ(Collected(), c.credited);
  EXPECT_TRUE(LivePieces().empty()) << "every piece flew on and went back to its pool";
}

// The ranges have equal ends, so the amounts are exact. A trophy roll of 7.5 is paid as 8, and
// whole rolls such as 2 tokens stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Effects, DropTableTest,
    testing::Values(
        // Three pieces, the whole roll on the first: 2.2 pays 3, the two empty ones 0.
        DropCase{"Cash", [](CurrencyDropsTest& t) { return t.Effect<DropCurrencyEffect>({2.2f, 2.2f}); }, 3, {3, 0, 0, 0, 0}},
        DropCase{"Key", [](CurrencyDropsTest& t) { return t.Effect<DropBPKeyEffect>({1.f, 1.f}); }, 1, {0, 0, 0, 1, 0}},
        DropCase{"Trophy", [](CurrencyDropsTest& t) { return t.Effect<DropTrophyEffect>({7.5f, 7.5f}); }, 1, {0, 0, 8, 0, 0}},
        DropCase{"Token", [](CurrencyDropsTest& t) { return t.Effect<DropChallengeTokenEffect>({2.f, 2.f}); }, 1,
                 {0, 0, 0, 0, 2}},
        // Gems: a count in [min, max], the roll shared out: two pieces of 5.
        DropCase{"Gem",
                 [](CurrencyDropsTest& t) {
                   auto* e = t.Effect<DropDiamondComponent>({10.f, 10.f});
                   e->CanDropDiamond = true;
                   // Equal limits fix the count at two, so a roll of 10 gives 5 on each piece and
                   // 10 in total.
                   e->minCurrencyItems = e->maxCurrencyItems = 2;
                   return e;
                 },
                 2, {0, 10, 0, 0, 0}},
        DropCase{"GemNotThePick",
                 [](CurrencyDropsTest& t) {
                   auto* e = t.Effect<DropDiamondComponent>({10.f, 10.f});
                   // CanDrop is still true from Effect, so this flag alone must be enough to stop
                   // the gems.
                   e->CanDropDiamond = false;
                   return e;
                 },
                 0, {}},
        DropCase{"TrophyMayNotDrop",
                 [](CurrencyDropsTest& t) {
                   auto* e = t.Effect<DropTrophyEffect>({5.f, 5.f});
                   e->CanDrop = false;
                   return e;
                 },
                 0, {}},
        DropCase{"NoPieceTemplate",
                 [](CurrencyDropsTest& t) {
                   auto* e = t.Effect<DropTrophyEffect>({5.f, 5.f});
                   // The effect may still drop but has nothing to copy, so it must launch nothing
                   // and pay nothing.
                   e->currencyDropItemPrefab.Reset();
                   return e;
                 },
                 0, {}}),
    [](const testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

TEST_F(CurrencyDropsTest, AnItemWithoutASpawnerDropsNothingAndSaysNothing) {
  auto* e = Effect<DropTrophyEffect>({5.f, 5.f});
  e->currencyDropItemPrefab = spawner->trophyPrefab;
  // Only the spawner component is destroyed. The effect sits on the same object and stays usable,
  // so SpawnItem runs with no spawner to turn to.
  eng::Object::DestroyImmediate(spawner);
  e->SpawnItem();
  Land();
  EXPECT_EQ(Balance(), Wallet{});
}

// ------------------------------------------------------------------ the pile

TEST_F(CurrencyDropsTest, ThreePiecesThatDoNotFlyUpLieAsAPileUntilTheWheelRollsOverThem) {
  auto* cash = Effect<DropCurrencyEffect>({100.f, 100.f}, /*flyUp=*/false);
  const int before = collision->TargetCount();
  cash->SpawnCurrency(eng::Vector3(1.f, 3.f, 20.f), 3);
  EXPECT_EQ(DropCurrencyManager::InFlight(), 0) << "a pile is laid, not launched";
  const auto pile = LivePieces();
  ASSERT_EQ(pile.size(), 3u);
  // The drop is asked for at height 3, yet the pile lies on the ground: one piece at the given x
  // and z, one a unit further along z, and the third 0.7 up, halfway between them.
  const eng::Vector3 spots[3] = {{1.f, 0.f, 20.f}, {1.f, 0.f, 21.f}, {1.f, 0.7f, 20.5f}};
  // Cash is not shared out. The first piece carries the whole roll of 100 and the others are worth
  // nothing.
  const float values[3] = {100.f, 0.f, 0.f};
  for (int i = 0; i < 3; ++i) {
    CurrencyDropItem* p = PieceAt(spots[i]);
    EXPECT_NEAR(glm::distance(p->transform()->position(), spots[i]), 0.f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(p->Amount, values[i]) << i;
    EXPECT_TRUE(p->canClaim) << i;
  }
  EXPECT_NEAR(PieceAt(spots[2])->transform()->eulerAngles().y, 90.f, 1e-3f) << "the top piece lies across";
  EXPECT_EQ(collision->TargetCount(), before + 3) << "a pile piece is a target at once";
  // 120 frames are well past the 80 that Land allows for a launch, so a piece that was going to
  // pay by itself would have done so.
  Step(120);
  EXPECT_EQ(Balance(), Wallet{}) << "a lying piece waits for the wheel";
  // The list was taken before the hits, so collecting a piece does not disturb the loop. The two
  // empty pieces are hit as well, since their targets must go too before the count can return to
  // its start.
  for (CurrencyDropItem* p : pile) WheelHit(p);
  EXPECT_EQ(Balance().Cash, 100);
  EXPECT_EQ(Collected().Cash, 100);
  EXPECT_EQ(collision->TargetCount(), before);
}

// Unlike cash, which puts everything on the first piece, a key roll is split evenly: 6 over three
// pieces is 2 each, and collecting all of them gives 6 again.
TEST_F(CurrencyDropsTest, AKeyPileSharesItsRollInThirds) {
  auto* key = Effect<DropBPKeyEffect>({6.f, 6.f}, /*flyUp=*/false);
  key->SpawnCurrency(eng::Vector3(0.f, 0.f, 10.f), 3);
  const auto pile = LivePieces();
  ASSERT_EQ(pile.size(), 3u);
  for (CurrencyDropItem* p : pile) EXPECT_FLOAT_EQ(p->Amount, 2.f);
  for (CurrencyDropItem* p : pile) WheelHit(p);
  EXPECT_EQ(Balance().BPKey, 6);
}

// ------------------------------------------------------------------ income points

TEST_F(CurrencyDropsTest, IncomePointsGoOnEveryCashPieceWithAValue) {
  // The era is looked up from this saved position, so it must be set before the config is asked
  // for. The expected points then come from the shipped table, not from a number written here.
  DataManager::PlayerData->LevelSaveData->TimeLineId = 1;
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  DataManager::PlayerData->IncomeLevel = 3;
  const auto era = ConfigHolder::Instance()->GetCurrentEraConfig();
  ASSERT_TRUE(era && era->IncomeConfig);
  const int points = era->IncomeConfig->GetIncomePointsForLevel(3);
  ASSERT_GT(points, 0) << "the shipped income table pays at level 3";
  auto* cash = Effect<DropCurrencyEffect>({50.f, 50.f}, /*flyUp=*/false);
  cash->SpawnCurrency(eng::Vector3(0.f, 0.f, 10.f), 3);
  EXPECT_EQ(Amounts(), (std::vector<float>{50.f + static_cast<float>(points), 0.f, 0.f}))
      << "the points go on the piece with the value; the empty pieces stay empty";
  // Besides paying out, this clears the field, so the next call to Amounts sees only the second
  // drop.
  for (CurrencyDropItem* p : LivePieces()) WheelHit(p);
  EXPECT_EQ(Balance().Cash, 50 + points);

  // Level 1 adds nothing, and gems never take income points.
  DataManager::PlayerData->IncomeLevel = 1;
  auto* again = Effect<DropCurrencyEffect>({50.f, 50.f}, false);
  again->SpawnCurrency(eng::Vector3(0.f, 0.f, 30.f), 3);
  EXPECT_EQ(Amounts(), (std::vector<float>{50.f, 0.f, 0.f}));
  DataManager::PlayerData->IncomeLevel = 3;
  // Takes a gem straight from the pool at income level 3, the level that paid cash extra above.
  // Its amount must stay 4. The plain Initialize comes before the one that sets the amount.
  CurrencyDropItem* gem = Pools::PoolSystem::Spawn(spawner->diamondPrefab.Get(), eng::Vector3(0.f, 0.f, 40.f));
  gem->Initialize();
  gem->Initialize(eng::Vec3::zero, 4.f, false, true);
  EXPECT_FLOAT_EQ(gem->Amount, 4.f);
}

// ------------------------------------------------------------------ the launch

TEST_F(CurrencyDropsTest, ALaunchedPieceArcsIntoTheBoxAheadAndIsATargetOnlyOnceItHasLandedAndSpun) {
  const int before = collision->TargetCount();
  const eng::Vector3 center(2.f, 0.f, 30.f);
  // The empty optionals leave those launch settings to the spawner. With flyUp off the piece stays
  // where it lands, so its position and target can be checked.
  spawner->SpawnCurrencyItem(CurrencyType::Cash, center, 5.f, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             /*flyUp=*/false);
  const auto pieces = LivePieces();
  ASSERT_EQ(pieces.size(), 1u);
  CurrencyDropItem* piece = pieces[0];
  EXPECT_NEAR(glm::distance(piece->transform()->position(), center + eng::Vector3(0.f, 2.f, 0.f)), 0.f, 1e-4f)
      << "launched from 2 units above the item";
  Step(30);
  // Half way: the straight line is 1 unit up, the parabola 3 above it.
  EXPECT_NEAR(piece->transform()->position().y, 4.f, 0.2f);
  EXPECT_EQ(collision->TargetCount(), before) << "no target in the air";
  EXPECT_FALSE(piece->canClaim);
  // This is frame 65: the 60-frame flight is over but the ten spin frames are not, so the piece
  // must not be a target yet.
  Step(35);
  EXPECT_EQ(collision->TargetCount(), before) << "still spinning where it landed";
  // Frame 80 is past the 70 frames of flight and spin together, so the piece must now be
  // registered and claimable.
  Step(15);
  EXPECT_EQ(collision->TargetCount(), before + 1);
  EXPECT_TRUE(piece->canClaim);
  const eng::Vector3 at = piece->transform()->position();
  EXPECT_NEAR(at.y, 0.f, 1e-4f);
  // The landing box reaches 1.5 to either side and from 0.5 to 3.5 ahead. For a centre of (2, 0,
  // 30) that is x from 0.5 to 3.5 and z from 30.5 to 33.5, with a small margin for rounding.
  EXPECT_LE(std::abs(at.x - center.x), 1.5f + 1e-4f);
  EXPECT_GE(at.z, center.z + 0.5f - 1e-4f);
  EXPECT_LE(at.z, center.z + 3.5f + 1e-4f);
  EXPECT_FLOAT_EQ(piece->Amount, 5.f);
  EXPECT_EQ(Balance(), Wallet{});
  WheelHit(piece);
  EXPECT_EQ(Balance().Cash, 5);
}

// The pools are cleared at frame 20 of a 60-frame flight, and the 80 frames after that cover the
// moment of landing. The launch must leave the in-flight count and pay nothing.
TEST_F(CurrencyDropsTest, APieceDestroyedInTheAirEndsItsLaunchSilently) {
  spawner->SpawnCurrencyItem(CurrencyType::Gem, eng::Vector3(0.f, 0.f, 10.f), 3.f);
  ASSERT_EQ(DropCurrencyManager::InFlight(), 1);
  Step(20);
  Pools::PoolSystem::ClearAllPools();
  Step(80);
  EXPECT_EQ(DropCurrencyManager::InFlight(), 0);
  EXPECT_EQ(Balance(), Wallet{});
}

// ------------------------------------------------------------------ collection

class CounterWorld : public CurrencyDropsTest {
 protected:
  // The gameplay camera and a cash counter at the top right of the screen.
  void AddCounter() {
    // A failed ASSERT in this helper ends only the helper, not the test that called it.
    eng::GameObject* cam = eng::GameObject::Create("Camera").Get();
    cam->transform()->SetPosition(eng::Vector3(0.f, 12.f, 0.f));
    cam->transform()->SetEulerAngles(eng::Vector3(35.f, 0.f, 0.f));
    camera = cam->AddComponent<eng::Camera>().Get();
    auto* follow = eng::GameObject::Create("Follow")->AddComponent<CameraFollow>().Get();
    follow->mainCamera = camera;
    eng::GameObject::Create("Cameras")->AddComponent<CameraManager>()->cameraFollow = follow;
    ASSERT_EQ(CameraManager::Instance()->GetCameraFollow(), follow);
    eng::GameObject* bar = eng::GameObject::CreateWith<eng::RectTransform>("Counter").Get();
    bar->transform()->SetPosition(eng::Vector3(950.f, 1850.f, 0.f));
    eng::GameObject* holder = eng::GameObject::Create("CashFly").Get();
    holder->SetActive(false);
    animator = holder->AddComponent<MoneyFlyAnimator>().Get();
    animator->RewardType = RewardType::Cash;
    animator->endRect = static_cast<eng::RectTransform*>(bar->transform());
    // The holder is switched on only after the reward type and end point are set, so whatever runs
    // on activation finds them. The Ask below then confirms that this animator answers for cash.
    holder->SetActive(true);
    ASSERT_EQ(GameEventBus::GetCashMoneyFlyAnimator.Ask(), animator);
  }
  eng::Camera* camera = nullptr;
  MoneyFlyAnimator* animator = nullptr;
};

TEST_F(CounterWorld, APieceHitTwiceIsCreditedOnceWithOrWithoutAFlight) {
  // The pass without a counter has to come first, because a counter stays in the world once added.
  for (bool flight : {false, true}) {
    SCOPED_TRACE(flight ? "flies to the counter" : "paid on the spot");
    if (flight) AddCounter();
    const int cashBefore = Balance().Cash;
    auto* cash = Effect<DropCurrencyEffect>({40.f, 40.f}, /*flyUp=*/false);
    cash->SpawnCurrency(eng::Vector3(0.f, 0.f, 10.f), 3);
    CurrencyDropItem* first = PieceAt(eng::Vector3(0.f, 0.f, 10.f));
    ASSERT_FLOAT_EQ(first->Amount, 40.f);
    WheelHit(first);
    WheelHit(first);  // the same sweep again
    EXPECT_FALSE(first->canClaim);
    // Without a counter the money is paid on the spot. With one, the piece is already spent but
    // still on its way.
    EXPECT_EQ(first->IsFlyingToCounter(), flight);
    Step(30);
    WheelHit(first);  // later in the flight
    Step(60);
    EXPECT_EQ(Balance().Cash, cashBefore + 40);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "back in its pool";
    // Clears the two empty pieces and lets their flights finish, so the next pass starts with an
    // empty field.
    for (CurrencyDropItem* p : LivePieces()) WheelHit(p);
    Step(90);
  }
  // Two passes of 40 each. A second credit from any of the repeated hits would push this above 80.
  EXPECT_EQ(Collected().Cash, 80);
}

TEST_F(CounterWorld, AFlightRunsAlongTheScreenCurveToTheCounterShrinkingAndPaysOnArrival) {
  AddCounter();
  CurrencyDropItem* piece = Pools::PoolSystem::Spawn(spawner->cashPrefab.Get(), eng::Vector3(0.f, 0.f, 15.f));
  piece->Initialize();
  // With flyUp on, the piece leaves for the counter at once, without launch or landing, so the
  // flight starts exactly at its spawn point.
  piece->Initialize(eng::Vec3::zero, 12.f, /*flyUp=*/true, true);
  ASSERT_TRUE(piece->IsFlyingToCounter());
  const eng::Vector3 start = camera->WorldToScreenPoint(eng::Vector3(0.f, 0.f, 15.f));
  Step(30);
  // The path is judged in screen space, where z is the distance from the camera. It may drift by 5
  // percent of its starting value.
  const eng::Vector3 mid = camera->WorldToScreenPoint(piece->transform()->position());
  EXPECT_NEAR(mid.z, start.z, 0.05f * start.z) << "the flight keeps the piece's screen depth";
  // At frame 30 the piece must be partly shrunk and still unpaid. By frame 70 it has arrived, paid
  // its 12 and gone inactive.
  EXPECT_LT(piece->transform()->localScale().x, 1.1f);
  EXPECT_GT(piece->transform()->localScale().x, 0.5f);
  EXPECT_EQ(Balance().Cash, 0);
  Step(40);
  EXPECT_EQ(Balance().Cash, 12);
  EXPECT_FALSE(piece->gameObject()->activeSelf());
}

// A piece flying to the counter has already been collected, so ending it after 10 frames must
// still credit 9 to both player and run. A piece cut off during its launch pays nothing.
TEST_F(CounterWorld, AFlightCutShortStillPays) {
  AddCounter();
  CurrencyDropItem* piece = Pools::PoolSystem::Spawn(spawner->cashPrefab.Get(), eng::Vector3(0.f, 0.f, 15.f));
  piece->Initialize();
  piece->Initialize(eng::Vec3::zero, 9.f, true, true);
  Step(10);
  Pools::PoolSystem::ClearAllPools();  // the level ends mid-flight
  Step();
  EXPECT_EQ(Balance().Cash, 9);
  EXPECT_EQ(Collected().Cash, 9);
}

// ------------------------------------------------------------------ the collision system

TEST_F(CurrencyDropsTest, APooledPieceTakesItsHitTargetAlongEachTimeItReturns) {
  const int before = collision->TargetCount();
  CurrencyDropItem* first = nullptr;
  // Five lives of one pooled piece. Each must add one target on landing and remove it on
  // collection. One left behind would show as a count too high in the next life, and each life
  // pays 1, giving 5 trophies.
  for (int life = 0; life < 5; ++life) {
    spawner->SpawnCurrencyItem(CurrencyType::Trophy, eng::Vector3(0.f, 0.f, 10.f), 1.f, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt, false);
    Land();
    const auto pieces = LivePieces();
    ASSERT_EQ(pieces.size(), 1u);
    if (first == nullptr) first = pieces[0];
    EXPECT_EQ(pieces[0], first) << "the pool hands the same piece out again";
    EXPECT_EQ(collision->TargetCount(), before + 1) << "life " << life;
    WheelHit(pieces[0]);
    EXPECT_EQ(collision->TargetCount(), before) << "life " << life;
  }
  EXPECT_EQ(Balance().Trophy, 5);
}

TEST_F(CurrencyDropsTest, APieceLandingWhileASweepReadsTheSortedTargetsWaitsForTheSweep) {
  auto* cash = Effect<DropCurrencyEffect>({30.f, 30.f}, /*flyUp=*/false);
  cash->SpawnCurrency(eng::Vector3(0.f, 0.f, 10.f), 3);  // targets for the sweep to read
  collision->EnsureDataIsReady();
  const auto sorted = collision->QueryPositions();
  ASSERT_EQ(sorted.size(), 3u);
  // A copy of the first position, kept apart so the job can compare it with what the sorted data
  // holds while it reads.
  const eng::Vector3 nearest = sorted[0];
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  // A slow reader of the sorted arrays, as the wheel's sweep is between its update and late update.
  eng::JobHandle sweep = eng::JobSystem::Schedule([sorted, nearest, &done, &torn] {
    for (int i = 0; i < 40; ++i) {
      if (sorted[0] != nearest) ++torn;
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    done = true;
  });
  // Handing over the handle is what makes a later registration wait. Without it the collision
  // system would not know that someone is reading.
  collision->AddSortedReader(sweep);
  const int before = collision->TargetCount();
  // At z 2 these pieces sort ahead of those at z 10, so rewriting the data under the job would
  // change the first entry and raise torn.
  cash->SpawnCurrency(eng::Vector3(0.f, 0.f, 2.f), 3);  // lands in the window, nearer than the others
  EXPECT_TRUE(done) << "the registration completed the sweep first";
  EXPECT_EQ(torn.load(), 0);
  // The target count rises at once, while the sorted positions grow from 3 to 6 only with the next
  // EnsureDataIsReady.
  EXPECT_EQ(collision->TargetCount(), before + 3);
  collision->EnsureDataIsReady();
  ASSERT_EQ(collision->QueryPositions().size(), 6u);
  EXPECT_NEAR(collision->QueryPositions()[0].z, 2.f, 1e-4f) << "the new pieces sort in at the next read";
  for (CurrencyDropItem* p : LivePieces()) WheelHit(p);
  EXPECT_EQ(Balance().Cash, 60);
}

// ------------------------------------------------------------------ keys and tokens

TEST_F(CurrencyDropsTest, TheKeyEffectDropsOnlyWhileTheBattlePassRuns) {
  auto& pass = DataManager::PlayerData->BattlePassData;
  ASSERT_TRUE(pass);
  const ConfigHolder* holder = ConfigHolder::Instance();
  ASSERT_TRUE(holder->BattlePassConfigSO && !holder->BattlePassConfigSO->SessionList.empty());
  // This name hides the fixture's level member: in this test it means the saved campaign position.
  auto& level = DataManager::PlayerData->LevelSaveData;
  level->TimeLineId = level->TimeLineIdDisplay = 1;
  level->EraId = 1;
  EXPECT_FALSE(DropBPKeyEffect::IsBattlePassActive()) << "locked at the start of the campaign";
  level->EraId = 5;
  const bool unlocked = holder->IsUnlockFunction(FunctionLock::BattlePass);
  // With the unlock settled here, the result of each row below depends on its season data alone.
  ASSERT_TRUE(unlocked);
  struct Row {
    const char* name;
    bool inSession;
    std::optional<std::string> end;
    bool drops;
  };
  // Two days to either side of now is more than any time zone offset, so neither the zone nor a
  // slow run can change which side a date falls on.
  const std::string past = DateTimeHelper::ToDefaultDateString(eng::UtcNow() - std::chrono::hours(48));
  const std::string future = DateTimeHelper::ToDefaultDateString(eng::UtcNow() + std::chrono::hours(48));
  const Row rows[] = {
      {"no session yet", false, std::nullopt, true},
      {"a running season", true, future, true},
      {"an ended season", true, past, false},
      {"a season without an end", true, std::string("0001-01-01"), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Session list and end date are written afresh for each row, so nothing carries over from the
    // row before.
    pass->SessionActiveList = std::vector<std::int32_t>{};
    if (r.inSession) pass->SessionActiveList->push_back(1);
    pass->EndEventTimeString = r.end;
    EXPECT_EQ(DropBPKeyEffect::IsBattlePassActive(), unlocked && r.drops);
    auto* key = Effect<DropBPKeyEffect>({1.f, 1.f});
    // Effect sets CanDrop to true, so a false afterwards can only come from Initialize.
    key->Initialize();
    EXPECT_EQ(key->CanDrop, unlocked && r.drops);
    eng::Object::DestroyImmediate(key);
  }
}

TEST_F(CurrencyDropsTest, TheCashEffectThrowsChallengeTokensInTheChallengesAndOnEveryHit) {
  // The range ends in a fraction on purpose: a hit pays 4 from an upper end of 4.6, not the 5 that
  // rounding up would give.
  auto* cash = Effect<DropCurrencyEffect>({3.f, 4.6f});
  eng::GameObject* tokenGo = eng::GameObject::Create("Token").Get();
  tokenGo->SetActive(false);
  auto* token = tokenGo->AddComponent<Item_Curency>().Get();
  token->_currencyType = CurrencyType::ChallengeToken;
  cash->currencyDropItems[CurrencyType::ChallengeToken] = token;

  struct Row {
    GameplayMode mode;
    int overLevel;
    int deathTokens;  // the death's one pickup pays 1
    int hitTokens;    // a hit pays the larger end of the range, or the tower-attack loop's figure
  };
  const auto config = ConfigHolder::Instance()->GetTowerAttackConfig();
  ASSERT_TRUE(config && config->TowerAttackLoopConfig);
  // Read from the config, so the row with over-level 2 follows the table. The tower-attack row
  // with over-level 0 still expects the 4 from the range.
  const int loopTokens = config->TowerAttackLoopConfig->GetChallengeTokenByOverLevel(2);
  const Row rows[] = {{GameplayMode::Main, 0, 0, 4},
                      {GameplayMode::WaveDefense, 2, 1, 4},
                      {GameplayMode::TowerAttack, 0, 1, 4},
                      {GameplayMode::TowerAttack, 2, 1, loopTokens},
                      {GameplayMode::None, 0, 0, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(eng::EnumName(r.mode)) + " over-level " + std::to_string(r.overLevel));
    GameplayStatic::CurrentGameplayStatic = r.mode;
    DataManager::PlayerData->TowerAttackData->LevelOver = r.overLevel;
    // Tokens pile up from row to row, so each payment is measured as a difference. The balance is
    // taken again after the death to keep its pickup apart from the hit's.
    const Wallet before = Balance();
    cash->SpawnItem();
    EXPECT_EQ(DropCurrencyManager::InFlight(), r.mode == GameplayMode::Main ? 3 : 0) << "only the campaign drops cash";
    // Ten seconds at 60 frames. In the campaign row this also lets the three cash pieces finish
    // before the hit is tested.
    Step(600);  // the pickups fly their whole course
    EXPECT_EQ(Balance().ChallengeToken - before.ChallengeToken, r.deathTokens);
    const Wallet afterDeath = Balance();
    cash->SpawnItemByHit(10, 20);
    Step(600);
    EXPECT_EQ(Balance().ChallengeToken - afterDeath.ChallengeToken, r.hitTokens);
  }
}

}  // namespace
