// Frame and fixed-step time at several time scales, and Worlds made and ended in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Sums what fixed code sees.
class FixedProbe : public Component {
 public:
  int steps = 0;
  double delta = 0, unscaled = 0;
  void FixedUpdate() override {
    ++steps;
    delta += Time::deltaTime();
    unscaled += Time::unscaledDeltaTime();
  }
};

class TimeStepTest : public testing_support::HeadlessWorld {};

TEST_F(TimeStepTest, FixedStepsFollowGameTimeAndSeeTheFixedDelta) {
  struct Case {
    float scale;
    int steps;  // 60 frames of 1/60 s with a fixed delta of 0.02: one second of real time
  };
  for (const Case c : {Case{0.f, 0}, Case{0.5f, 25}, Case{1.f, 50}, Case{2.f, 100}}) {
    SCOPED_TRACE(c.scale);
    world_.reset();
    world_ = std::make_unique<World>(WorldConfig{profile(), 1.f / 60.f, clock_});
    Time::SetFixedDeltaTime(0.02f);
    Time::SetTimeScale(c.scale);
    Ref<FixedProbe> p = GameObject::Create("P")->AddComponent<FixedProbe>();
    double frameDelta = 0, frameUnscaled = 0;
    for (int i = 0; i < 60; ++i) {
      world_->Step();
      frameDelta += Time::deltaTime();
      frameUnscaled += Time::unscaledDeltaTime();
    }
    // Within one step of the game time passed; each step is 0.02 of game time.
    EXPECT_NEAR(p->steps, c.steps, 1);
    EXPECT_NEAR(p->delta, p->steps * 0.02, 1e-4);
    EXPECT_NEAR(frameDelta, c.scale * 1.0, 1e-3);
    EXPECT_NEAR(Time::time(), c.scale * 1.0, 1e-3);
    // Real time is the frame's, in fixed code too.
    EXPECT_NEAR(frameUnscaled, 1.0, 1e-3);
    EXPECT_NEAR(p->unscaled, p->steps / 60.0, 1e-3 * (p->steps + 1));
  }
}

TEST_F(TimeStepTest, AHitchCapsGameTimeButNotRealTime) {
  world_.reset();
  world_ = std::make_unique<World>(WorldConfig{profile(), 2.f, clock_});  // a two-second frame
  world_->Step();
  EXPECT_NEAR(Time::deltaTime(), 1.f / 3.f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 2.f, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
}

class WorldsTest : public ::testing::Test {
 protected:
  static WorldConfig Config(const testing_support::TempDir& dir) {
    WorldConfig c;
    c.profile = dir.path();
    c.fixedStep = 1.f / 60.f;
    return c;
  }
  testing_support::TempDir dir;
};

TEST_F(WorldsTest, AHandleFromAnEndedWorldNeverResolvesInTheNext) {
  Ref<GameObject> old;
  std::uint32_t oldSlot = 0;
  {
    World first(Config(dir));
    old = GameObject::Create("Old");
    ASSERT_TRUE(old);
    oldSlot = old->Slot();
  }
  World second(Config(dir));
  // The same slot of a fresh table: still not the old object.
  Ref<GameObject> fresh = GameObject::Create("Fresh");
  EXPECT_EQ(fresh->Slot(), oldSlot);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(WorldsTest, CurrentIsTheNewestLivingWorld) {
  auto a = std::make_unique<World>(Config(dir));
  EXPECT_EQ(World::CurrentOrNull(), a.get());
  auto b = std::make_unique<World>(Config(dir));
  EXPECT_EQ(World::CurrentOrNull(), b.get());
  Ref<GameObject> inB = GameObject::Create("B");
  b.reset();
  EXPECT_EQ(World::CurrentOrNull(), a.get());
  EXPECT_FALSE(inB);

  // Ended out of order: the older one tears down as itself and the newer one stays current.
  auto c = std::make_unique<World>(Config(dir));
  Ref<GameObject> inC = GameObject::Create("C");
  a.reset();
  EXPECT_EQ(World::CurrentOrNull(), c.get());
  EXPECT_TRUE(inC);
  EXPECT_EQ(inC->name(), "C");
  c.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

// Services whose teardown reaches for the next one, not made yet, as a service that reports
// its end to another might.
std::vector<int>* g_ended = nullptr;
template <int N>
class ChainService : public WorldService {
 public:
  explicit ChainService(World& w) : world_(w) {}
  ~ChainService() override {
    g_ended->push_back(N);
    if constexpr (N < 40) world_.Service<ChainService<N + 1>>();
  }

 private:
  World& world_;
};
class EarlyService : public WorldService {
 public:
  explicit EarlyService(World&) {}
  ~EarlyService() override { g_ended->push_back(-1); }
};

TEST_F(WorldsTest, ServicesMadeWhileTheWorldEndsEndWithItNewestFirst) {
  std::vector<int> ended;
  g_ended = &ended;
  {
    World w(Config(dir));
    w.Service<EarlyService>();
    w.Service<ChainService<0>>();
  }
  g_ended = nullptr;
  std::vector<int> expected;
  for (int i = 0; i <= 40; ++i) expected.push_back(i);
  expected.push_back(-1);  // made first, ended last
  EXPECT_EQ(ended, expected);
}

}  // namespace
