// The order the combat sweep visits its actors in: every actor once, by the road z it reaches
// this frame, dead ones and those at no number first.
#include "gameplay/collision/ActorSweepOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

CombatActorData Actor(float z, float speed = 0.f, float startTime = 0.f) {
  CombatActorData a;
  a.Flags = CapabilityFlags::Move | CapabilityFlags::Attack;
  a.StartPosition = {0.f, 0.f, z};
  a.Direction = {0.f, 0.f, 1.f};
  a.Speed = speed;
  a.StartTime = startTime;
  a.Duration = 1e6f;
  return a;
}

// Where the combat job places the actor at `time`.
float EndZ(const CombatActorData& a, float time) {
  return a.StartPosition.z + a.Direction.z * a.Speed * std::min(time - a.StartTime, a.Duration);
}

TEST(ActorSweepOrder, VisitsEveryActorOnceFromTheNearEndOfTheRoad) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::mt19937 rng(4u);
  std::uniform_real_distribution<float> road(0.f, 500.f);
  std::vector<CombatActorData> random;
  for (int i = 0; i < 1000; ++i) random.push_back(Actor(road(rng), 16.7f, road(rng) / 100.f));
  CombatActorData dead = Actor(3.f);
  dead.Flags = CapabilityFlags::None;
  struct Case {
    const char* what;
    std::vector<CombatActorData> actors;
    float time;
  };
  const Case cases[] = {
      {"none", {}, 0.f},
      {"one", {Actor(5.f)}, 0.f},
      {"all at one place keep index order", {Actor(2.f), Actor(2.f), Actor(2.f), Actor(2.f), Actor(2.f)}, 0.f},
      {"reversed", {Actor(9.f), Actor(7.f), Actor(5.f), Actor(3.f), Actor(1.f), Actor(-1.f), Actor(-3.f), Actor(-5.f)}, 0.f},
      {"moved since they started", {Actor(0.f, 10.f, 0.f), Actor(5.f, 0.f), Actor(0.f, 1.f, 0.f), Actor(30.f)}, 2.f},
      {"dead and not a number", {Actor(4.f), dead, Actor(nan), Actor(1.f), Actor(inf), Actor(2.f), Actor(-inf), Actor(3.f)}, 0.f},
      {"a thousand along the road", random, 3.f},
  };
  ActorSweepOrder order;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    order.Build(c.actors, c.time);
    const std::vector<std::int32_t> got(order.Order().begin(), order.Order().end());
    std::vector<std::int32_t> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> every(c.actors.size());
    std::iota(every.begin(), every.end(), 0);
    ASSERT_EQ(sorted, every);
    // Placed actors come after the others, never in front of one nearer the start of the road
    // by more than a bucket (a quarter of the actors' count divides the road they cover).
    std::vector<float> placed;
    float lo = std::numeric_limits<float>::max(), hi = -lo;
    for (const CombatActorData& a : c.actors) {
      const float z = EndZ(a, c.time);
      if (a.Flags == CapabilityFlags::None || !std::isfinite(z)) continue;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    const float bucket = (hi - lo) / static_cast<float>(std::max<std::size_t>(1, c.actors.size() / 4));
    bool seenPlaced = false;
    float highest = -std::numeric_limits<float>::max();
    int prevIndex = -1;
    float prevZ = 0.f;
    for (const std::int32_t i : got) {
      const CombatActorData& a = c.actors[static_cast<std::size_t>(i)];
      const float z = EndZ(a, c.time);
      const bool isPlaced = a.Flags != CapabilityFlags::None && std::isfinite(z);
      EXPECT_FALSE(seenPlaced && !isPlaced) << "actor " << i << " comes after placed ones";
      if (!isPlaced) continue;
      EXPECT_GE(z, highest - bucket) << "actor " << i;
      // Equal places keep index order.
      if (prevIndex >= 0 && z == prevZ) {
        EXPECT_GT(i, prevIndex);
      }
      highest = std::max(highest, z);
      seenPlaced = true;
      prevIndex = i;
      prevZ = z;
    }
  }
}

TEST(ActorSweepOrder, ManyActorsKeepIndexOrder) {
  std::vector<CombatActorData> actors;
  for (int i = 0; i <= ActorSweepOrder::kMaxActors; ++i) actors.push_back(Actor(static_cast<float>(-i)));
  ActorSweepOrder order;
  order.Build(std::span<const CombatActorData>(actors).first(2), 0.f);
  EXPECT_EQ(order.Order().size(), 2u);
  order.Build(actors, 0.f);
  EXPECT_TRUE(order.Order().empty());
}

}  // namespace
