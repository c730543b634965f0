/*
 * Drives reward flights in simulated time and checks where the icons are, when they leave and what
 * they hold on the way. The layout tests call two static functions with plain numbers. The flight
 * tests register a counter, start FlyRewardsFromPositionsAsync, move time on with Seconds or Step,
 * then look at the active pool cells, the input blocker and the highlight count. Blocker and count
 * are taken when a flight starts and must be given back however it ends. The last test covers
 * which target is registered for a reward kind.
 */
#include "ui/screens/currency/RewardFlyManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CurrencyFixture.h"
#include "engine/async/StartTask.h"
#include "ui/screens/currency/UIRewardItem.h"

namespace {

using currency_test::CurrencyFixture;

// A full row holds five, so columns lie -2 to 2 pitches from the centre, and two rows sit half a
// pitch above and below it. Index 5 is row 1, column 0: x = 500 - 2 * 160 = 180, y = 800 - 80 =
// 720. The short second row starts at the left edge and is not centred.
TEST(RewardFlyLayout, GridRowsFillLeftToRightAroundTheCentre) {
  // Seven rewards, pitch 160, around (500, 800).
  const struct {
    int index;
    float x, y;
  } cases[] = {{0, 180, 880}, {1, 340, 880}, {2, 500, 880}, {3, 660, 880}, {4, 820, 880}, {5, 180, 720}, {6, 340, 720}};
  for (auto c : cases) {
    const eng::Vector3 p = RewardFlyManager::GridPosition({500, 800, 0}, c.index, 7, 160.f);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.index;
  }
  // A single reward sits on the centre.
  EXPECT_EQ(RewardFlyManager::GridPosition({500, 800, 0}, 0, 1, 160.f), eng::Vector3(500, 800, 0));
}

TEST(RewardFlyLayout, IconsPerRewardFollowTheQuantityBetweenOneAndFive) {
  // Pairs of quantity and expected icons. The lower bound gives even 0 or -4 one icon; the upper
  // bound stops 250 at five.
  const int cases[][2] = {{-4, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {250, 5}};
  for (auto& c : cases) EXPECT_EQ(RewardFlyManager::IconCount(c[0]), c[1]) << c[0];
}

class RewardFlyTest : public CurrencyFixture {
 protected:
  RewardFlyManager* Flights() { return RewardFlyManager::Instance(); }
  // A cell is in use while its object is active. The result keeps pool order, and the dip check
  // relies on that when it takes element 0 as the first icon to leave.
  std::vector<UIRewardItem*> ActiveCells() {
    std::vector<UIRewardItem*> out;
    for (UIRewardItem* c : Flights()->PooledCells())
      if (c->gameObject()->activeSelf()) out.push_back(c);
    return out;
  }
  // Half a unit of slack keeps rounding from counting as movement. Icons that have landed are
  // inactive and drop out of the count.
  int CellsAwayFrom(eng::Vector3 start) {
    int n = 0;
    for (UIRewardItem* c : ActiveCells()) n += glm::distance(c->transform()->position(), start) > 0.5f ? 1 : 0;
    return n;
  }
};

TEST_F(RewardFlyTest, IconsLeaveOneTenthApartDipWhenBelowAndHighlightUntilTheLastLands) {
  Counter("GemCounter", {540, 1800, 0}, RewardType::Gem, HighLightElementType::HeroToggle);
  const eng::Vector3 start{540, 900, 0};
  RewardFlyInfo info;
  info.Reward = {RewardType::Gem, 0, 3};
  info.Position = start;
  auto flight = Flights()->FlyRewardsFromPositionsAsync({info});

  EXPECT_TRUE(Held(RewardFlyManager::kBlockerKey));
  EXPECT_EQ(ActiveCells().size(), 3u);
  // One "on" is published for the group of three, whereas HighlightCount goes up by one per icon.
  EXPECT_EQ(highlights, (std::vector<std::string>{"3 on"}));
  Seconds(0.32f);  // all three have appeared; only the first has left (downward, the dip)
  EXPECT_EQ(CellsAwayFrom(start), 1);
  EXPECT_LT(ActiveCells()[0]->transform()->position().y, start.y);
  Seconds(0.1f);
  EXPECT_EQ(CellsAwayFrom(start), 2);
  Seconds(0.1f);
  EXPECT_EQ(CellsAwayFrom(start), 3);
  EXPECT_EQ(Flights()->HighlightCount(HighLightElementType::HeroToggle), 3);

  // Brings the total to 1.72 s. The last icon needs 0.3 + 0.2 delay + 0.6 flight + 0.15 vanish =
  // 1.25 s, so the flight must be over and the "off" published.
  Seconds(1.2f);
  EXPECT_TRUE(flight.IsCompleted());
  EXPECT_TRUE(ActiveCells().empty());
  EXPECT_FALSE(Held(RewardFlyManager::kBlockerKey));
  EXPECT_EQ(Flights()->HighlightCount(HighLightElementType::HeroToggle), 0);
  EXPECT_EQ(highlights, (std::vector<std::string>{"3 on", "3 off"}));
}

TEST_F(RewardFlyTest, AKindWithoutATargetPopsAndFadesInPlaceAndTheFlightWaitsForIt) {
  const eng::Vector3 start{300, 400, 0};
  RewardFlyInfo info;
  info.Reward = {RewardType::Cash, 0, 250};
  info.Position = start;
  auto flight = Flights()->FlyRewardsFromPositionsAsync({info});
  EXPECT_EQ(ActiveCells().size(), 5u);
  // With a target, the icons due at 0.3 and 0.4 s would have left by now. Without one they must
  // still be exactly at the start.
  Seconds(0.5f);
  EXPECT_EQ(CellsAwayFrom(start), 0);
  EXPECT_FALSE(flight.IsCompleted());
  Seconds(0.55f);  // 0.3 appear + 0.4 last delay + 0.3 fade
  EXPECT_TRUE(flight.IsCompleted());
  EXPECT_TRUE(ActiveCells().empty());
  EXPECT_TRUE(highlights.empty());
}

TEST_F(RewardFlyTest, AboveTheTargetFliesStraightAndLandsOnIt) {
  eng::RectTransform* counter = Counter("CashCounter", {900, 100, 0}, RewardType::Cash);
  RewardFlyInfo info;
  info.Reward = {RewardType::Cash, 0, 1};
  info.Position = {100, 1500, 0};
  auto flight = Flights()->FlyRewardsFromPositionsAsync({info});
  Seconds(0.3f + 1.f / 60.f);
  // Kept as a pointer so that the same pooled cell can be followed through the rest of its flight.
  UIRewardItem* cell = ActiveCells().at(0);
  Step();
  EXPECT_LT(cell->transform()->position().y, 1500.f);  // no dip: already heading down to the counter
  EXPECT_GT(cell->transform()->position().x, 100.f);
  // Passes the end of the 0.6 s flight but stops inside the 0.15 s vanish, so the cell can be
  // measured while it rests on the counter.
  Seconds(0.6f);
  EXPECT_NEAR(cell->transform()->position().x, counter->position().x, 1.f);
  EXPECT_NEAR(cell->transform()->position().y, counter->position().y, 1.f);
  Seconds(0.3f);
  EXPECT_TRUE(flight.IsCompleted());
}

TEST_F(RewardFlyTest, EveryWayOutReturnsKey99AndTheHighlightCounts) {
  enum class Exit { TargetDestroyed, HighlightListenerFails, ManagerDestroyed, FlightCancelled };
  for (Exit exit : {Exit::TargetDestroyed, Exit::HighlightListenerFails, Exit::ManagerDestroyed, Exit::FlightCancelled}) {
    SCOPED_TRACE(static_cast<int>(exit));
    highlights.clear();
    // The Ref turns false once its object is destroyed; the clean-up at the end of the loop needs
    // that after the TargetDestroyed case.
    eng::Ref<eng::RectTransform> counter(
        Counter("Counter", {540, 1800, 0}, RewardType::Trophy, HighLightElementType::UpgradeHeroButton));
    std::uint64_t failing = 0;
    if (exit == Exit::HighlightListenerFails)
      failing = GameEventBus::HighLightElement.Add(kUnowned, [](HighLightElementType, bool on) {
        // Throws when the highlight goes on but lets "off" through, so the release itself is not
        // disturbed.
        if (on) throw std::runtime_error("overlay broke");
      });
    RewardFlyManager* manager = Flights();
    RewardFlyInfo info;
    info.Reward = {RewardType::Trophy, 0, 2};
    info.Position = {540, 900, 0};
    auto flight = manager->FlyRewardsFromPositionsAsync({info});
    // The icons are due to leave at 0.3 and 0.4 s, so the three exits triggered below strike in
    // mid-flight. The failing listener needs no trigger, since "on" is published as the flight
    // starts.
    Seconds(0.5f);
    switch (exit) {
      case Exit::TargetDestroyed: eng::Object::DestroyImmediate(counter->gameObject()); break;
      case Exit::ManagerDestroyed: eng::Object::DestroyImmediate(manager->gameObject()); break;
      case Exit::FlightCancelled: flight.Cancel(); break;
      case Exit::HighlightListenerFails: break;
    }
    Seconds(1.5f);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_FALSE(Held(RewardFlyManager::kBlockerKey));
    if (exit == Exit::ManagerDestroyed) {
      FromAsset("ui/overlays/RewardFly");  // the next case flies with a fresh manager
      Step();
    } else {
      // The raw manager pointer is dead after the ManagerDestroyed case, so the count is read in
      // this branch.
      EXPECT_EQ(manager->HighlightCount(HighLightElementType::UpgradeHeroButton), 0);
    }
    if (exit == Exit::HighlightListenerFails) {
      EXPECT_EQ(flight.Status(), eng::TaskStatus::Faulted);
    }
    if (exit == Exit::TargetDestroyed) {
      EXPECT_EQ(highlights.back(), "1 off");
    }
    GameEventBus::HighLightElement.Remove(failing);
    if (counter) eng::Object::DestroyImmediate(counter->gameObject());
  }
}

TEST_F(RewardFlyTest, TheLastEnabledTargetWinsAndAStrangerCannotUnregisterIt) {
  eng::RectTransform* first = Counter("First", {0, 0, 0}, RewardType::Gem);
  eng::RectTransform* second = Counter("Second", {0, 0, 0}, RewardType::Gem);
  auto* secondTarget = second->gameObject()->GetComponent<RewardFlyTarget>();
  EXPECT_EQ(Flights()->GetTarget(RewardType::Gem), secondTarget);
  // The first counter lost its place when the second was enabled. An unregister call from anyone
  // but the current holder must change nothing.
  Flights()->UnregisterTarget(RewardType::Gem, first->gameObject()->GetComponent<RewardFlyTarget>());
  EXPECT_EQ(Flights()->GetTarget(RewardType::Gem), secondTarget);
  // Disabling the holder empties the place. The first counter is still enabled but is not put
  // back; it has to be disabled and enabled again to register.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Flights()->GetTarget(RewardType::Gem), nullptr);
  first->gameObject()->SetActive(false);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Flights()->GetTarget(RewardType::Gem), first->gameObject()->GetComponent<RewardFlyTarget>());
}

}  // namespace
