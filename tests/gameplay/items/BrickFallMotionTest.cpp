// A broken pillar's bricks and chain pieces on a controlled clock: throw distances by height,
// the fall, the two damped bounces, the flight to the capacity bar and its one-shot arrival, and
// the chain's single bounce and settle.
#include "gameplay/items/BrickFallMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GameplayTypes.h"
#include "support/HeadlessWorld.h"

namespace {

class BrickFallMotionTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
    pillar = eng::GameObject::Create("Pillar");
  }
  BrickFallMotion* Brick(float height) {
    eng::GameObject* go = eng::GameObject::Create("Brick");
    go->transform()->SetParent(pillar->transform(), false);
    go->transform()->SetLocalPosition({1.f, height, 2.f});
    return go->AddComponent<BrickFallMotion>().Get();
  }
  static float Horizontal(eng::Vector3 a, eng::Vector3 b) { return glm::length(eng::Vector2(a.x - b.x, a.z - b.z)); }
  eng::GameObject* pillar = nullptr;
};

TEST_F(BrickFallMotionTest, TheThrowGrowsWithTheBricksHeightUpToTheFullDistance) {
  struct Case {
    float height;
    float distance;  // with the defaults: 3 x (0.3 + 0.7 k), k = height / 10 (height at least 0.1)
    float fall;      // sqrt((h + 1.5) x 2 / 9.8) x 0.8
  };
  const Case cases[] = {{0.f, 0.921f, 0.4571f}, {5.f, 1.95f, 0.9212f}, {10.f, 3.f, 1.2255f}, {14.f, 3.f, 1.4227f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    BrickFallMotion* b = Brick(c.height);
    const eng::Vector3 start = b->transform()->position();
    b->StartFall({3.f, 7.f, 0.f});  // only the horizontal part counts
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_NEAR(Horizontal(b->LandingPoint(), start), c.distance, 1e-3f);
    EXPECT_NEAR(b->LandingPoint().x - start.x, c.distance, 1e-3f);
    EXPECT_FLOAT_EQ(b->LandingPoint().y, 0.f);
    EXPECT_NEAR(Horizontal(b->BounceEndPoint(), b->LandingPoint()), 0.25f * c.distance, 1e-3f);
    EXPECT_NEAR(b->FallDuration(), c.fall, 1e-3f);
  }
  // No horizontal direction: straight down the road.
  BrickFallMotion* b = Brick(5.f);
  const eng::Vector3 start = b->transform()->position();
  b->StartFall({0.f, -1.f, 0.f});
  EXPECT_NEAR(b->LandingPoint().z - start.z, 1.95f, 1e-3f);
}

TEST_F(BrickFallMotionTest, ABrickFallsBouncesTwiceAndFliesToTheBarOnce) {
  BrickFallMotion* b = Brick(5.f);
  const eng::Vector3 scale = b->transform()->localScale();
  int arrivals = 0;
  b->OnReachedCapacityBar.push_back([&] { ++arrivals; });
  b->StartFall({0.f, 0.f, 1.f});
  b->StartFall({1.f, 0.f, 0.f});  // ignored while it moves
  const float fall = b->FallDuration();
  EXPECT_NEAR(b->LandingPoint().z, 2.f + 1.95f, 1e-3f);

  // Sample the bounce phase's peaks: 0.5 then 0.25, each within 0.3 s.
  float t = 0.f;
  float peak[2] = {0.f, 0.f};
  while (t < fall + 0.6f - 1.f / 60.f) {
    Step();
    t += 1.f / 60.f;
    if (t > fall + 0.02f) {
      const int i = std::min(1, static_cast<int>((t - fall) / 0.3f));
      peak[i] = std::max(peak[i], b->transform()->position().y);
    }
  }
  EXPECT_NEAR(peak[0], 0.5f, 0.02f);
  EXPECT_NEAR(peak[1], 0.25f, 0.02f);
  EXPECT_TRUE(b->IsActivated());
  EXPECT_EQ(arrivals, 0);

  // The flight takes 0.5 to 0.7 s and the brick shrinks on the way.
  Step(2);
  ASSERT_GE(b->FlightTime(), 0.5f);
  ASSERT_LE(b->FlightTime(), 0.7f);
  Step(static_cast<int>(b->FlightTime() * 60.f) + 2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(b->IsActivated());
  EXPECT_NEAR(b->TotalMotionTime, fall + 0.6f + b->FlightTime(), 0.06f);
  // Arrived: hidden and back in its wall as it was.
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->transform()->parent(), pillar->transform());
  EXPECT_EQ(b->transform()->localPosition(), eng::Vector3(1.f, 5.f, 2.f));
  EXPECT_EQ(b->transform()->localScale(), scale);

  // The handlers of that fall are gone: the next fall raises only its own.
  b->gameObject()->SetActive(true);
  int second = 0;
  b->OnReachedCapacityBar.push_back([&] { ++second; });
  b->StartFall({0.f, 0.f, 1.f});
  Step(4 * 60);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(BrickFallMotionTest, DisablingABrickInFlightPutsItBackInItsWall) {
  BrickFallMotion* b = Brick(3.f);
  int arrivals = 0;
  b->OnReachedCapacityBar.push_back([&] { ++arrivals; });
  b->StartFall({1.f, 0.f, 0.f});
  Step(20);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->IsActivated());
  EXPECT_EQ(b->transform()->parent(), pillar->transform());
  EXPECT_EQ(b->transform()->localPosition(), eng::Vector3(1.f, 3.f, 2.f));
  Step(4 * 60);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(BrickFallMotionTest, TheDerivedSettingsFollowTheirInputs) {
  BrickFallSettings s;
  EXPECT_NEAR(s.totalMotionDuration, 0.6f + 0.6f + std::sqrt(3.f / 9.8f), 1e-5f);
  EXPECT_EQ(s.capacityData.Value, 1);
  s.capacityPerBrick = 3;
  s.flyDuration = 1.f;
  s.Recompute();
  EXPECT_EQ(s.capacityData.Value, 3);
  EXPECT_NEAR(s.totalMotionDuration, 1.f + 0.6f + std::sqrt(3.f / 9.8f), 1e-5f);
}

TEST_F(BrickFallMotionTest, AChainBouncesOnceAtHalfItsSpeedAndGoesAfterItSettles) {
  eng::GameObject* go = eng::GameObject::Create("Chain");
  go->transform()->SetPosition({0.f, 0.f, 10.f});
  ChainMotion* chain = go->AddComponent<ChainMotion>().Get();
  chain->StartFall({0.f, 0.f, 2.f});
  // Upward speed: the larger of 0.75 and sqrt(2 x 13 x 1.5).
  EXPECT_NEAR(chain->Velocity().y, std::sqrt(39.f), 1e-4f);
  EXPECT_NEAR(chain->Velocity().z, 3.f, 1e-4f);

  float lastDown = 0.f, firstUp = 0.f;
  int frames = 0;
  float restAt = -1.f;
  while (go->activeSelf() && frames < 600) {
    const float before = chain->Velocity().y;
    Step();
    ++frames;
    const float after = chain->Velocity().y;
    if (before < 0.f && after > 0.f && firstUp == 0.f) {
      lastDown = before - 13.f / 60.f;
      firstUp = after;
    }
    if (restAt < 0.f && firstUp > 0.f && after == 0.f) restAt = frames / 60.f;
  }
  ASSERT_GT(firstUp, 0.f);
  EXPECT_NEAR(firstUp, -lastDown * 0.5f, 1e-3f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(chain->IsActive());
  EXPECT_NEAR(frames / 60.f - restAt, 0.15f, 2.f / 60.f);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 0.f);
}

}  // namespace
