/*
 * Checks a falling block's bounce, rest, spin and timed switch-off. The first test calls the
 * block's own Step with a fixed 1/60 s, so it can read speed and height around each landing. The
 * second lets the world's Step run the frames, which brings in the lifetime and the effect of
 * switching the object off and on. In both, Initialize starts a flight from wherever the transform
 * stands at that moment.
 */
#include "gameplay/effects/DebrisBlock.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/HeadlessWorld.h"

namespace {

class DebrisBlockTest : public testing_support::HeadlessWorld {
 protected:
  DebrisBlock* Block(const eng::Vector3& at) {
    eng::GameObject* go = eng::GameObject::Create("Block");
    go->transform()->SetPosition(at);
    return go->AddComponent<DebrisBlock>();
  }
};

// Flights stepped by hand at 1/60 s: where each ends after four seconds and whether it bounced.
TEST_F(DebrisBlockTest, BouncesOnceOnTheRoadRestsOnTheSecondLandingAndFallsOffIt) {
  struct Case {
    const char* name;
    eng::Vector3 start, velocity;
    bool bounced;
    bool onRoad;  // rests at y = 0 rather than falling below
  };
  // The start at x = -7 still lands on the road, the one at 7.5 does not. The last case is over
  // the road for its first landing but drifts at 3.6 a second from x = 5 and is past the edge
  // before the second.
  const Case cases[] = {
      {"straight up", {0, 1, 0}, {0, 6, 0}, true, true},
      {"thrown sideways on the road", {2, 1, 1}, {2, 4, 1}, true, true},
      {"left edge of the road", {-7, 1, 0}, {0, 3, 0}, true, true},
      {"off the road", {7.5f, 1, 0}, {0, 3, 0}, false, false},
      {"bounces off the road", {5, 1, 0}, {3.6f, 3, 0}, true, false},
  };
  for (const Case& c : cases) {
    DebrisBlock* b = Block(c.start);
    b->Initialize(c.velocity, 10.f);
    int landings = 0;
    float landingSpeed = 0.f, bounceSpeed = 0.f;
    for (int i = 0; i < 240; ++i) {
      const float yBefore = b->transform()->position().y;
      // This step's gravity is taken off in advance, because the block falls with the updated
      // speed; without it the halved bounce speed would miss the 1e-4 tolerance.
      const float vyBefore = b->velocity().y - b->gravity / 60.f;
      b->Step(1.f / 60.f);
      // A landing is a step from above 0 to exactly 0, so a block already at rest is not counted
      // again.
      if (yBefore > 0.f && b->transform()->position().y == 0.f) {
        if (++landings == 1) {
          landingSpeed = -vyBefore;
          bounceSpeed = b->velocity().y;
        }
      }
    }
    EXPECT_EQ(b->hasBounced, c.bounced) << c.name;
    const eng::Vector3 end = b->transform()->position();
    if (c.onRoad) {
      EXPECT_EQ(end.y, 0.f) << c.name;
      EXPECT_EQ(b->velocity(), eng::Vector3(0.f)) << c.name << ": the second landing stops it dead";
      EXPECT_EQ(landings, 2) << c.name;
      EXPECT_NEAR(bounceSpeed, landingSpeed * 0.5f, 1e-4f) << c.name;
    } else {
      EXPECT_LT(end.y, -50.f) << c.name << ": off the road it keeps falling";
    }
  }
}

TEST_F(DebrisBlockTest, SpinsOnlyInTheAirAndSwitchesOffWhenItsLifetimeEnds) {
  DebrisBlock* b = Block({0, 0.05f, 0});
  b->Initialize({0, 0, 0}, 0.5f);
  EXPECT_NE(b->angularVelocity, eng::Vector3(0.f));
  for (float a : {b->angularVelocity.x, b->angularVelocity.y, b->angularVelocity.z}) {
    EXPECT_GE(a, -360.f);
    EXPECT_LE(a, 360.f);
  }
  Step(20);  // landed twice by now (a drop of 0.05 takes 0.07 s, the bounce as long) and resting
  EXPECT_EQ(b->transform()->position().y, 0.f);
  const eng::Quaternion landed = b->transform()->rotation();
  Step(5);
  EXPECT_EQ(b->transform()->rotation(), landed);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // 33 frames in all, 0.55 s, which is past the 0.5 s lifetime; the check before it stood at 25
  // frames, 0.42 s.
  Step(8);
  EXPECT_FALSE(b->gameObject()->activeSelf());

  // Switched off mid-flight, the flight stops for good; started again, it flies from there.
  b->gameObject()->SetActive(true);
  b->transform()->SetPosition({0, 5, 0});
  b->Initialize({0, 0, 0}, 5.f);
  Step(3);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->IsFlying());
  const eng::Vector3 stopped = b->transform()->position();
  b->gameObject()->SetActive(true);
  Step(5);
  EXPECT_EQ(b->transform()->position(), stopped);
  // Switching the object back on must not count as a new start, so the start of the last
  // Initialize is still there.
  EXPECT_EQ(b->startPosition, eng::Vector3(0, 5, 0));
}

}  // namespace
