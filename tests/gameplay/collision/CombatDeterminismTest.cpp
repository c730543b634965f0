// One scripted stretch of road (targets of every shape, crowds launched every few frames,
// hits that close targets) run with 1, 2, 4 and 8 workers: one hash of everything the
// systems produced must come out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatDoubles.h"
#include "gameplay/collision/CombatSystem.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace combat_test;

// Closes itself on its second hit, so which blows land depends on the order in which hits are
// dispatched, and a changed order can alter later frames as well.
class ClosingTarget : public TestTarget {
 public:
  int hits = 0;
  void OnHit(IAttacker* source) override {
    TestTarget::OnHit(source);
    if (++hits >= 2) active = false;
  }
};

// A running hash: each byte is mixed in by xor and then multiply, so the order of the bytes counts
// as well as their values.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    // Takes the raw bytes, so floats must agree bit for bit. T must hold no padding or pointers,
    // whose bytes could differ between equal runs.
    Bytes(&v, sizeof v);
  }
};

class CombatDeterminismTest : public testing_support::HeadlessWorld {
 protected:
  std::uint64_t RunScene(int workers) {
    eng::JobSystem::SetWorkerCount(workers);
    // The fixture has already built a world before the test body starts. It is taken down and
    // rebuilt under the new worker count, and the instances are fetched after that.
    TearDown();
    SetUp();
    Journal().clear();
    CollisionSystem* collision = CollisionSystem::Instance();
    CombatSystem* combat = CombatSystem::Instance();
    // The fixed seed gives each run the same scene as long as the draws keep their order. Braced
    // lists evaluate left to right, so x is drawn before z.
    std::mt19937 rng(20261230u);
    std::uniform_real_distribution<float> lane(-6.f, 6.f);
    std::uniform_real_distribution<float> road(2.f, 200.f);
    std::uniform_int_distribution<int> shape(0, 2);
    std::vector<IHitable*> targets;
    std::vector<eng::Transform*> transforms;
    for (int i = 0; i < 1200; ++i) {
      eng::GameObject* go = eng::GameObject::Create("t");
      // Rows of road items share their z, so ties in the sort matter.
      go->transform()->SetPosition({lane(rng), 0.f, std::round(road(rng))});
      ClosingTarget* t = go->AddComponent<ClosingTarget>();
      t->label = "t" + std::to_string(i);
      t->collider.Type = static_cast<ShapeType>(shape(rng));
      // For i = 7 this gives 0.4 + 0.1 * 2 = 0.6 and 0.3 + 0.1 * 1 = 0.4.
      t->collider.Size = {0.4f + 0.1f * static_cast<float>(i % 5), 0.5f, 0.3f + 0.1f * static_cast<float>(i % 3)};
      t->category = i % 4 == 0 ? EntityType::Obstacle : EntityType::Enemy;
      targets.push_back(t);
      transforms.push_back(t->transform());
    }
    CollisionSystem::RegisterBatch(&targets, &transforms);
    std::uniform_real_distribution<float> speed(20.f, 60.f);
    std::vector<eng::GameObject*> units;
    Hash hash;
    for (int frame = 0; frame < 90; ++frame) {
      // Frames 0, 3, ... 87 launch 40 units each, 1200 in all, starting between z 0 and z 43.5, so
      // new actors join while earlier ones are still in play.
      if (frame % 3 == 0) {
        for (int k = 0; k < 40; ++k) {
          eng::GameObject* go = eng::GameObject::Create("u");
          go->transform()->SetPosition({lane(rng), 0.f, static_cast<float>(frame) * 0.5f});
          TestMover* m = go->AddComponent<TestMover>();
          m->label = "m";
          m->speed = speed(rng);
          m->maxDistance = 60.f;
          TestAttacker* a = go->AddComponent<TestAttacker>();
          a->label = "u" + std::to_string(frame) + "." + std::to_string(k);
          a->mask = EntityTypeBit(EntityType::Enemy) | (k % 2 ? EntityTypeBit(EntityType::Obstacle) : 0u);
          a->size = {0.3f + 0.05f * static_cast<float>(k % 4), 1.f};
          CapabilityPack pack;
          pack.Mover.Reset(m);
          pack.Attacker.Reset(a);
          if (k % 5 == 0) {
            TestJumper* j = go->AddComponent<TestJumper>();
            j->label = "j";
            j->mask = EntityTypeBit(EntityType::Obstacle);
            pack.Jumper.Reset(j);
          }
          CombatSystem::Register(go->transform(), pack, pack.Flags());
          units.push_back(go);
        }
      }
      Step();
      collision->ManualUpdate();
      combat->ManualUpdate();
      // Hashing the order in each frame exposes an unstable tie even when no hit depends on it.
      for (std::int32_t i : collision->SortedIndices()) hash.Add(i);
      hash.Add(combat->ActorCount());
    }
    for (const std::string& s : Journal()) hash.Bytes(s.data(), s.size());
    for (eng::GameObject* u : units) hash.Add(u->transform()->position());
    // Has to be EXPECT: a fatal ASSERT returns without a value and does not compile in a function
    // that returns the hash.
    EXPECT_GT(Journal().size(), 100u);  // the scene does hit things
    eng::JobSystem::SetWorkerCount(-1);
    return hash.h;
  }
};

TEST_F(CombatDeterminismTest, SameHashForAnyWorkerCount) {
  const std::uint64_t one = RunScene(1);
  for (int workers : {2, 4, 8}) EXPECT_EQ(RunScene(workers), one) << workers << " workers";
}

}  // namespace
