// Thrown enemy weapons: the arc and spin, a hit resolved at once, a landing that waits
// before it ends, the reach pre-test, and containers that grow past 64 projectiles.
#include "gameplay/collision/EnemyProjectileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/QuaternionMath.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HitComponent.h"
#include "support/HeadlessWorld.h"

namespace {

// Points at the running test's journal and is null outside a test, so calls made while the world
// is taken down are dropped.
std::vector<std::string>* gJournal = nullptr;

void Note(const std::string& s) {
  if (gJournal) gJournal->push_back(s);
}

// A thrown weapon that is its own attacker and mover, and writes down what it is told.
class RecordingWeapon : public BaseComponent, public virtual IAttacker, public virtual IMover {
 public:
  std::string name = "w";
  std::int32_t damage = 7;
  // Runs inside OnAttackSucceed, after the note, which lets a test change the system halfway
  // through the handling of a hit.
  std::function<void()> onSucceed;

  void Dispose() override { Note(name + " dispose"); }
  ComponentEvent<IHitable*>& OnAttackComplete() override { return attackEvent_; }
  ::EntityType EntityType() const override { return ::EntityType::EnemyWeapon; }
  eng::Vector2 Size() const override { return {0.3f, 0.3f}; }
  std::int32_t Damage() const override { return damage; }
  std::int32_t Fatal() const override { return 1; }
  // Matches the Wheel type given to the player's PoolEntity in SetUp.
  std::uint32_t TargetMask() const override { return EntityTypeBit(::EntityType::Wheel); }
  void OnAttackSucceed(IHitable*) override {
    Note(name + " succeed");
    if (onSucceed) onSucceed();
  }
  bool EnableStyle() const override { return false; }
  const ::HitTextStyle* HitTextStyle() const override { return nullptr; }
  void Setup(std::int32_t d) override { damage = d; }
  ComponentEvent<>& OnMovementComplete() override { return moveEvent_; }
  // Speed and distance can stay zero because the flight is described by the arguments of
  // RegisterProjectile; of the mover, these tests look at OnMovementFinished.
  float Speed() const override { return 0.f; }
  eng::Vector3 MoveDirection() const override { return {0, 0, 1}; }
  float MaxDistance() const override { return 0.f; }
  void OnMovementFinished() override { Note(name + " finished"); }

 private:
  ComponentEvent<IHitable*> attackEvent_;
  ComponentEvent<> moveEvent_;
};

// Builds one wheel as the player and registers it, then lets tests throw weapons at it. Callbacks
// of weapons and player land in the same journal, so their relative order can be checked.
class EnemyProjectileSystemTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gJournal = &journal;
    eng::GameObject* wheel = eng::GameObject::Create("Wheel");
    PoolEntity* owner = wheel->AddComponent<PoolEntity>();
    owner->EntityType = EntityType::Wheel;
    player = wheel->AddComponent<HitComponent>();
    player->poolEntity = owner;
    player->shapeType = ShapeType::Cylinder;
    player->colliderSize = {2, 2, 2};
    player->Initialize();
    // Writes to the member journal directly, and expects any attacker it is given to be a
    // RecordingWeapon.
    player->OnHitComplete().Subscribe([this](IAttacker* a) {
      journal.push_back(std::string("player hit by ") + (a ? dynamic_cast<RecordingWeapon*>(a)->name : "none"));
    });
    system = EnemyProjectileSystem::Instance();
    system->RegisterPlayer(player);
  }
  void TearDown() override {
    // Cleared before the base class takes the world down, so a late Dispose adds nothing to the
    // journal.
    gJournal = nullptr;
    HeadlessWorld::TearDown();
  }
  // Throws a weapon that starts as a child of a hand, so detaching can be seen. It is passed
  // twice, as attacker and as mover. The closing 3 and 5 are the height of the arc's control point
  // above the start and the spin in radians per second.
  RecordingWeapon* Throw(const std::string& name, eng::Vector3 from, eng::Vector3 dir, float distance,
                         float duration = 1.f) {
    eng::GameObject* hand = eng::GameObject::Create("Hand");
    eng::GameObject* go = eng::GameObject::Create(name, hand->transform());
    RecordingWeapon* w = go->AddComponent<RecordingWeapon>();
    w->name = name;
    system->RegisterProjectile(go->transform(), w, w, from, 0.f, dir, distance, duration, 3.f, 5.f);
    return w;
  }
  void MovePlayer(eng::Vector3 p) { player->transform()->SetPosition(p); }

  std::vector<std::string> journal;
  HitComponent* player = nullptr;
  EnemyProjectileSystem* system = nullptr;
};

TEST_F(EnemyProjectileSystemTest, FliesTheArcAndSpinsAboutItsOwnX) {
  MovePlayer({50, 0, 0});  // far away
  auto* w = Throw("axe", {0, 2, 0}, {0, 4, 2}, 10.f);  // the direction is flattened
  EXPECT_EQ(w->transform()->parent(), nullptr);        // detached from the hand
  const ProjectileData& d = system->DataAt(0);
  EXPECT_EQ(d.P0, eng::Vector3(0, 2, 0));
  // Flattening {0, 4, 2} and scaling it to unit length leaves {0, 0, 1}, so the end is 10 ahead at
  // z 10. The control point is halfway there, at z 5, and 3 above the start: 2 + 3 = 5.
  EXPECT_EQ(d.P1, eng::Vector3(0, 5, 5));
  EXPECT_EQ(d.P2, eng::Vector3(0, 0, 10));
  EXPECT_EQ(d.Damage, 7);
  EXPECT_EQ(d.Size, eng::Vector2(0.3f, 0.3f));

  Step(30);
  const float elapsed = static_cast<float>(eng::Time::time()) - d.StartTime;
  const float s = elapsed / d.Duration;
  // A quadratic Bezier curve by repeated mixing. At s = 0.5 the height is 0.25 * 2 + 0.5 * 5 +
  // 0.25 * 0 = 3 and z is 5.
  const eng::Vector3 want = glm::mix(glm::mix(d.P0, d.P1, s), glm::mix(d.P1, d.P2, s), s);
  const eng::Vector3 pos = w->transform()->position();
  EXPECT_NEAR(pos.x, want.x, 1e-4f);
  EXPECT_NEAR(pos.y, want.y, 1e-4f);
  EXPECT_NEAR(pos.z, want.z, 1e-4f);
  // Facing along the arc, turned about its own x by speed x elapsed.
  const float s0 = (elapsed - eng::Time::deltaTime()) / d.Duration;
  // The point one frame earlier; the step from it to the current point is the direction the weapon
  // faces.
  const eng::Vector3 prev = glm::mix(glm::mix(d.P0, d.P1, s0), glm::mix(d.P1, d.P2, s0), s0);
  // The spin is on the right of the product, so it turns about the weapon's own x axis and not the
  // world's.
  const eng::Quaternion spin = eng::QuatLookRotation(glm::normalize(pos - prev), eng::Vector3(0, 1, 0)) *
                               glm::angleAxis(5.f * elapsed, eng::Vector3(1, 0, 0));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(w->transform()->rotation(), spin)), 0.9999f);
}

TEST_F(EnemyProjectileSystemTest, DegenerateThrowsLandWithoutBadNumbers) {
  MovePlayer({50, 0, 0});
  // Straight down has no way ahead: it lands under the hand.
  auto* down = Throw("down", {3, 2, 4}, {0, -1, 0}, 10.f);
  // Without its y part the direction has no length, and normalizing that would give NaN. The end
  // point therefore keeps the start's x and z.
  EXPECT_EQ(system->DataAt(0).P2, eng::Vector3(3, 0, 4));
  // No flight time: over at once, at its end point.
  auto* instant = Throw("instant", {0, 2, 0}, {1, 0, 0}, 6.f, 0.f);
  Step();
  // Landing only starts the wait, so even a flight of zero duration stays registered after its
  // first step.
  EXPECT_EQ(system->DataAt(1).Flags, ProjectileFlags::Waiting);
  EXPECT_EQ(instant->transform()->position(), eng::Vector3(6, 0, 0));
  const eng::Vector3 p = down->transform()->position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST_F(EnemyProjectileSystemTest, ALandedProjectileWaitsThenEnds) {
  MovePlayer({50, 0, 0});
  Throw("rock", {0, 1, 0}, {0, 0, 1}, 8.f, 0.5f);
  Step(31);  // past the flight (it lands in frame 30 or 31)
  ASSERT_EQ(system->Count(), 1);
  EXPECT_EQ(system->DataAt(0).Flags, ProjectileFlags::Waiting);
  const float now = static_cast<float>(eng::Time::time());
  // The wait of 0.5 s counts from the landing frame, which is this one or the one before; hence
  // one frame of slack in the lower bound.
  EXPECT_LE(system->DataAt(0).WaitEndTime, now + 0.5f + 1e-4f);
  EXPECT_GE(system->DataAt(0).WaitEndTime, now + 0.5f - 1.f / 60.f - 1e-4f);
  EXPECT_TRUE(journal.empty());  // the movement end waits for the delay
  // Frame 59: 30 frames of flight and 30 of waiting cannot be over yet. Three more steps reach
  // frame 62, past the end for either landing frame.
  Step(28);
  EXPECT_EQ(system->Count(), 1);
  Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"rock finished", "rock dispose"}));
  EXPECT_EQ(system->Count(), 0);
}

TEST_F(EnemyProjectileSystemTest, AHitTellsTheAttackerThenThePlayerAndEndsAtOnce) {
  MovePlayer({0, 0, 9});  // where the arc comes down
  // The arc runs from y 1 over a control point at y 4, z 5 to z 10. At s = 0.9 it is at z 9 and
  // about 0.73 high, right at the player.
  Throw("spear", {0, 1, 0}, {0, 0, 1}, 10.f);
  // The frame limit stops the loop if nothing is hit; the journal check then fails instead of the
  // test hanging.
  for (int i = 0; i < 60 && system->Count() > 0; ++i) Step();
  // There is no "spear finished": a hit skips both the landing wait and the movement callback.
  EXPECT_EQ(journal, (std::vector<std::string>{"spear succeed", "player hit by spear", "spear dispose"}));
  EXPECT_EQ(system->Count(), 0);
}

TEST_F(EnemyProjectileSystemTest, AHitAfterThePlayerLeftStillEndsTheProjectile) {
  MovePlayer({0, 0, 9});  // where the arc comes down
  auto* first = Throw("a", {0, 1, 0}, {0, 0, 1}, 10.f);
  Throw("b", {0, 1, 0}, {0, 0, 1}, 10.f);
  // Both weapons fly the same path and hit in the same frame. The first one's callback removes the
  // player before the player is told, so no "player hit" line appears and the second weapon is
  // disposed without "succeed".
  first->onSucceed = [this] { system->UnregisterPlayer(); };
  for (int i = 0; i < 60 && system->Count() > 0; ++i) Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a succeed", "a dispose", "b dispose"}));
  EXPECT_EQ(system->Count(), 0);
}

TEST_F(EnemyProjectileSystemTest, WithoutAPlayerProjectilesHangUntilOneIsRegistered) {
  MovePlayer({50, 0, 0});
  auto* w = Throw("hang", {0, 2, 0}, {0, 0, 1}, 10.f);
  Step();
  const eng::Vector3 before = w->transform()->position();
  system->UnregisterPlayer();
  Step(20);
  // Exact equality holds because a projectile is not moved at all while no player is registered.
  EXPECT_EQ(w->transform()->position(), before);
  system->RegisterPlayer(player);
  Step();
  EXPECT_NE(w->transform()->position(), before);
}

TEST_F(EnemyProjectileSystemTest, APlayerDestroyedMeanwhileIsDroppedAndDestroyedProjectilesLeave) {
  MovePlayer({50, 0, 0});
  auto* keep = Throw("keep", {0, 2, 0}, {0, 0, 1}, 10.f);
  auto* lost = Throw("lost", {0, 2, 0}, {0, 0, 1}, 10.f);
  eng::Object::DestroyImmediate(lost->gameObject());  // a pool clear under a flying weapon
  Step();
  EXPECT_EQ(system->Count(), 1);
  // The entry is dropped without a call to Dispose, unlike a projectile that ends by a hit or
  // after its wait.
  EXPECT_EQ(journal, std::vector<std::string>{});  // its components are gone with it
  eng::Object::DestroyImmediate(player->gameObject());
  Step();
  EXPECT_EQ(system->PlayerTarget(), nullptr);
  // The surviving projectile stays registered although the player is gone.
  EXPECT_EQ(system->Count(), 1);
  (void)keep;
}

TEST_F(EnemyProjectileSystemTest, TheSixtyFifthProjectileGrowsTheContainersTo128) {
  MovePlayer({50, 0, 0});
  // Fills the starting capacity exactly; one more throw has to double it, and the entries already
  // there must still be counted.
  for (int i = 0; i < 64; ++i) Throw("p", {0, 2, 0}, {0, 0, 1}, 10.f);
  EXPECT_EQ(system->Capacity(), 64);
  Throw("p65", {0, 2, 0}, {0, 0, 1}, 10.f);
  EXPECT_EQ(system->Count(), 65);
  EXPECT_EQ(system->Capacity(), 128);
  EXPECT_GE(system->ReferenceCapacity(), 128);
}

// Calls the static Step directly with handmade data, so the size of a frame can be chosen freely
// and no system state is involved.
TEST_F(EnemyProjectileSystemTest, TheReachPreTestRejectsASweepThatEndsTooFarAway) {
  // One long frame: the sweep from prev to pos crosses the player, but pos lies beyond the reach.
  eng::GameObject* go = eng::GameObject::Create("Probe");
  eng::TransformSlot slot{go->transform(), nullptr};
  eng::TransformAccess access(slot);
  ProjectileData d;
  d.Flags = ProjectileFlags::Active;
  d.P0 = {0, 1, 0};
  // With the control point exactly halfway, the curve is a straight line at constant speed: z = 20
  // * s.
  d.P1 = {0, 1, 10};
  d.P2 = {0, 1, 20};
  d.Duration = 1.f;
  d.Size = {0.3f, 0.3f};
  d.Damage = 5;
  // Shares the Wheel bit with PlayerMask below, so the outcome of the cases rests on distance and
  // not on the masks.
  d.TargetMaskBits = EntityTypeBit(EntityType::Wheel);
  ProjectilePlayerSnapshot p;
  p.PlayerPosition = {0, 0, 10};
  p.PlayerMask = EntityTypeBit(EntityType::Wheel);
  p.PlayerColliderData.Type = ShapeType::Cylinder;
  p.PlayerColliderData.Size = {1, 1, 0};
  struct Case {
    const char* name;
    float last, now;
    bool hit;
  };
  // The player is at z 10 and the reach is 3.3. From 0.3 to 0.6 the sweep ends at z 12, 2 away,
  // and hits. From 0.2 to 0.8 it runs from z 4 to z 16 across the player, but ends 6 away and is
  // rejected.
  const Case cases[] = {
      {"ends at the player", 0.4f, 0.5f, true},
      {"ends within the reach (0.3 + 2 + 1)", 0.3f, 0.6f, true},
      {"crosses the player, ends 6 past it", 0.2f, 0.8f, false},
      {"not started yet (s = 0)", -0.5f, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectileResultInfo r = EnemyProjectileSystem::Step(d, access, c.now, c.last, p);
    EXPECT_EQ(r.HasHit, c.hit);
    EXPECT_EQ(r.Damage, c.hit ? 5 : 0);
    // The latest time used is 0.8 of a flight of 1, so no case reaches the end.
    EXPECT_FALSE(r.MovementFinished);
  }
  // A flight of no time, stepped in the frame it was thrown: at its end, finished, no bad numbers.
  ProjectileData instant = d;
  // With now equal to StartTime, elapsed / Duration would be 0 / 0; the step has to treat this
  // flight as complete and place it at P2.
  instant.Duration = 0.f;
  instant.StartTime = 1.f;
  const ProjectileResultInfo r = EnemyProjectileSystem::Step(instant, access, 1.f, 1.f, p);
  EXPECT_TRUE(r.MovementFinished);
  EXPECT_EQ(go->transform()->position(), d.P2);

  ProjectileData waiting = d;
  waiting.Flags = ProjectileFlags::Waiting;
  waiting.WaitEndTime = 2.f;
  EXPECT_FALSE(EnemyProjectileSystem::Step(waiting, access, 1.9f, 1.8f, p).IsExpired);
  // The end time itself counts as expired: 1.9 still waits, 2.0 does not.
  EXPECT_TRUE(EnemyProjectileSystem::Step(waiting, access, 2.f, 1.9f, p).IsExpired);
}

}  // namespace
