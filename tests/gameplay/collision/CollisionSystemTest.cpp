// The target registry: the z sort in all its forms, registration and removal, the once-a-frame
// sync, lookups of sorted slots, destroyed and re-spawned targets, a registration while a
// sweep still reads, and the designers' collision matrix.
#include "gameplay/collision/CollisionSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"
#include "gameplay/collision/CollisionMatrixConfig.h"
#include "gameplay/collision/MultiCollisionJob.h"
#include "gameplay/collision/TargetSort.h"
#include "support/HeadlessWorld.h"
#include "gameplay/collision/CombatDoubles.h"

namespace {

using combat_test::TestTarget;

class CollisionSystemTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    system = CollisionSystem::Instance();
  }
  TestTarget* Target(float x, float z, const char* label = "target") {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition({x, 0.f, z});
    TestTarget* t = go->AddComponent<TestTarget>();
    t->label = label;
    return t;
  }
  TestTarget* Add(float x, float z, const char* label = "target") {
    TestTarget* t = Target(x, z, label);
    system->AddTarget(t, t->transform());
    return t;
  }
  std::vector<float> SortedZ() const {
    std::vector<float> z;
    for (const auto& p : system->QueryPositions()) z.push_back(p.z);
    return z;
  }
  CollisionSystem* system = nullptr;
};

// The network exactly as written: for every slot i its partner i ^ j, compared when i < l.
void ReferenceNetwork(std::vector<float>& k, std::vector<std::int32_t>& ix) {
  const int m = static_cast<int>(k.size());
  for (int kk = 2; kk <= m; kk <<= 1)
    for (int j = kk >> 1; j > 0; j >>= 1)
      for (int i = 0; i < m; ++i) {
        const int l = i ^ j;
        if (i >= l) continue;
        const bool swap = (i & kk) == 0 ? k[i] > k[l] : k[i] <= k[l];
        if (swap) {
          std::swap(k[i], k[l]);
          std::swap(ix[i], ix[l]);
        }
      }
}

// Keys with many ties, so that the order of equal keys shows.
std::vector<float> TiedKeys(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(0, n / 8 + 1);
  std::vector<float> z(static_cast<std::size_t>(n));
  for (float& v : z) v = static_cast<float>(d(rng)) * 0.5f;
  return z;
}

TEST(TargetSort, EveryBitonicFormGivesThePhasedNetworksOrder) {
  eng::JobSystem::SetWorkerCount(3);
  for (int n : {256, 300, 512, 2000, 3001}) {
    SCOPED_TRACE(n);
    const int m = ParallelSortManager::PaddedLength(n);
    std::vector<float> base = TiedKeys(n, static_cast<unsigned>(n));
    base.resize(static_cast<std::size_t>(m), kPaddingKey);
    std::vector<std::int32_t> baseIx(static_cast<std::size_t>(m), -1);
    std::iota(baseIx.begin(), baseIx.begin() + n, 0);

    std::vector<float> refK = base;
    std::vector<std::int32_t> refI = baseIx;
    ReferenceNetwork(refK, refI);
    ASSERT_TRUE(std::is_sorted(refK.begin(), refK.end()));

    auto check = [&](const char* form, auto run) {
      std::vector<float> k = base;
      std::vector<std::int32_t> ix = baseIx;
      run(SortKeys{k, ix});
      EXPECT_EQ(ix, refI) << form;
    };
    check("phased", [](SortKeys d) {
      eng::JobHandle h = ParallelSortManager::ScheduleBitonicSort(d);
      eng::JobSystem::Complete(h);
    });
    check("single job", [](SortKeys d) { ParallelSortTargetsJob{d}.Execute(); });
    for (int p : {1, 2, 4, 8, 16})
      check("region", [p](SortKeys d) { ParallelSortManager::RunBitonicRegion(d, p); });
  }
  EXPECT_EQ(ParallelSortManager::PhaseCount(2048), 66);
  EXPECT_EQ(ParallelSortManager::PaddedLength(300), 512);
  EXPECT_EQ(ParallelSortManager::PaddedLength(256), 256);
  EXPECT_EQ(ParallelSortManager::PaddedLength(1), 1);
  eng::JobSystem::SetWorkerCount(-1);
}

TEST(TargetSort, QuicksortOrdersTiesAndRunsUnderSixteenInOrder) {
  // Sixteen or fewer: the insertion sort alone, which keeps equal keys in order.
  std::vector<float> k{3, 1, 3, 1, 2};
  std::vector<std::int32_t> ix{0, 1, 2, 3, 4};
  SortTargetsJob{{k, ix}, 5}.Execute();
  EXPECT_EQ(ix, (std::vector<std::int32_t>{1, 3, 4, 0, 2}));
  for (int n : {17, 64, 200, 255}) {
    std::vector<float> keys = TiedKeys(n, 7u + static_cast<unsigned>(n));
    std::vector<std::int32_t> idx(static_cast<std::size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    const std::vector<float> original = keys;
    SortTargetsJob{{keys, idx}, n}.Execute();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << n;
    for (int s = 0; s < n; ++s) EXPECT_EQ(keys[static_cast<std::size_t>(s)], original[static_cast<std::size_t>(idx[static_cast<std::size_t>(s)])]);
    std::sort(idx.begin(), idx.end());
    for (int s = 0; s < n; ++s) ASSERT_EQ(idx[static_cast<std::size_t>(s)], s);
  }
}

// 255 runs the quicksort, 256 the network without padding, 300 the network over 512 slots.
TEST_F(CollisionSystemTest, SortedArraysAtTheSortBoundaries) {
  for (int n : {255, 256, 300}) {
    SCOPED_TRACE(n);
    system->RemoveAllTargets();
    const std::vector<float> z = TiedKeys(n, 11u);
    for (int i = 0; i < n; ++i) Add(static_cast<float>(i % 7), z[static_cast<std::size_t>(i)]);
    for (BitonicForm form : {BitonicForm::Region, BitonicForm::Phased, BitonicForm::SingleJob}) {
      system->SetBitonicForm(form);
      system->ManualUpdate();
      ASSERT_EQ(static_cast<int>(system->QueryPositions().size()), n);
      const std::vector<float> sorted = SortedZ();
      EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
      std::vector<std::int32_t> idx(system->SortedIndices().begin(), system->SortedIndices().end());
      for (int s = 0; s < n; ++s) {
        const int i = idx[static_cast<std::size_t>(s)];
        ASSERT_GE(i, 0);  // no padding slot came back
        EXPECT_EQ(system->QueryPositions()[static_cast<std::size_t>(s)].z, z[static_cast<std::size_t>(i)]);
        EXPECT_EQ(system->QueryPositions()[static_cast<std::size_t>(s)].x, static_cast<float>(i % 7));
        EXPECT_EQ(system->QueryMasks()[static_cast<std::size_t>(s)], EntityTypeBit(EntityType::Enemy));
      }
      std::sort(idx.begin(), idx.end());
      for (int s = 0; s < n; ++s) ASSERT_EQ(idx[static_cast<std::size_t>(s)], s);
      Step();
    }
  }
}

// The sync keeps the last frame's order while it still holds. Whatever the targets did since,
// the sorted slots must be those a sort of this frame's keys in registration order gives:
// equal keys too, whose order only the sort itself decides.
TEST_F(CollisionSystemTest, KeptOrderIsTheOrderAFreshSortGives) {
  struct Move {
    const char* what;
    void (*apply)(std::vector<TestTarget*>&, std::mt19937&);
  };
  const Move moves[] = {
      {"nothing", [](std::vector<TestTarget*>&, std::mt19937&) {}},
      {"sideways only",
       [](std::vector<TestTarget*>& ts, std::mt19937& rng) {
         std::uniform_real_distribution<float> dx(-1.f, 1.f);
         for (TestTarget* t : ts) t->transform()->SetPosition(t->transform()->position() + eng::Vector3(dx(rng), 0, 0));
       }},
      {"a few pass their neighbours",
       [](std::vector<TestTarget*>& ts, std::mt19937& rng) {
         std::uniform_int_distribution<std::size_t> pick(0, ts.size() - 1);
         for (int i = 0; i < 10; ++i) {
           TestTarget* t = ts[pick(rng)];
           t->transform()->SetPosition(t->transform()->position() + eng::Vector3(0, 0, 0.7f));
         }
       }},
      {"two meet at one z",
       [](std::vector<TestTarget*>& ts, std::mt19937&) {
         ts[3]->transform()->SetPosition({1.f, 0.f, ts[40]->transform()->position().z});
         ts[90]->transform()->SetPosition({2.f, 0.f, ts[7]->transform()->position().z});
       }},
      {"they part again",
       [](std::vector<TestTarget*>& ts, std::mt19937&) {
         ts[3]->transform()->SetPosition(ts[3]->transform()->position() + eng::Vector3(0, 0, 0.01f));
         ts[90]->transform()->SetPosition(ts[90]->transform()->position() + eng::Vector3(0, 0, 0.01f));
       }},
      {"zero of both signs",
       [](std::vector<TestTarget*>& ts, std::mt19937&) {
         ts[5]->transform()->SetPosition({0.f, 0.f, 0.f});
         ts[6]->transform()->SetPosition({0.f, 0.f, -0.f});
       }},
      {"everything anew",
       [](std::vector<TestTarget*>& ts, std::mt19937& rng) {
         std::uniform_real_distribution<float> road(0.f, 30.f);
         for (TestTarget* t : ts) t->transform()->SetPosition({0.f, 0.f, road(rng)});
       }},
      {"ties everywhere",
       [](std::vector<TestTarget*>& ts, std::mt19937& rng) {
         std::uniform_int_distribution<int> lane(0, 9);
         for (TestTarget* t : ts) t->transform()->SetPosition({0.f, 0.f, static_cast<float>(lane(rng))});
       }},
      {"sideways with the ties kept",
       [](std::vector<TestTarget*>& ts, std::mt19937&) {
         for (TestTarget* t : ts) t->transform()->SetPosition(t->transform()->position() + eng::Vector3(0.5f, 0, 0));
       }},
      {"ties parted in reverse",
       [](std::vector<TestTarget*>& ts, std::mt19937&) {
         for (std::size_t i = 0; i < ts.size(); ++i)
           ts[i]->transform()->SetPosition(ts[i]->transform()->position() + eng::Vector3(0, 0, 1e-3f * static_cast<float>(ts.size() - i)));
       }},
  };
  for (int n : {200, 300}) {
    SCOPED_TRACE(n);
    system->RemoveAllTargets();
    std::mt19937 rng(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> road(0.f, 100.f);
    std::vector<TestTarget*> targets;
    for (int i = 0; i < n; ++i) targets.push_back(Add(0.f, road(rng)));
    // Twice through, so each move also starts from the order the one before it left.
    for (int round = 0; round < 2; ++round)
      for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.apply(targets, rng);
        Step();
        system->ManualUpdate();
        const int m = n > CollisionSystem::kQuicksortMax ? ParallelSortManager::PaddedLength(n) : n;
        std::vector<float> keys(static_cast<std::size_t>(m), kPaddingKey);
        std::vector<std::int32_t> slots(static_cast<std::size_t>(m), -1);
        for (int i = 0; i < n; ++i) {
          keys[static_cast<std::size_t>(i)] = TargetSortKey(targets[static_cast<std::size_t>(i)]->transform()->position().z);
          slots[static_cast<std::size_t>(i)] = i;
        }
        if (n > CollisionSystem::kQuicksortMax) ReferenceNetwork(keys, slots);
        else SortTargetsJob{{keys, slots}, n}.Execute();
        slots.resize(static_cast<std::size_t>(n));
        const std::vector<std::int32_t> got(system->SortedIndices().begin(), system->SortedIndices().end());
        ASSERT_EQ(got, slots);
      }
  }
}

TEST_F(CollisionSystemTest, SweepsAnswerTheSameWithTheSyncsQuickRejectionArrays) {
  // The sync adds per-slot bounds the swept queries scan eight at a time; after moves and
  // removals they must still follow the sorted slots.
  std::mt19937 rng(9u);
  std::uniform_real_distribution<float> lane(-6.f, 6.f), road(0.f, 80.f), size(0.2f, 1.5f);
  std::vector<TestTarget*> targets;
  for (int i = 0; i < 300; ++i) {
    TestTarget* t = Target(lane(rng), road(rng));
    t->collider.Type = static_cast<ShapeType>(i % 3);
    t->collider.Size = {size(rng), 1.f, size(rng)};
    system->AddTarget(t, t->transform());
    targets.push_back(t);
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    system->ManualUpdate();
    const SortedTargets with = system->Sorted();
    ASSERT_EQ(with.NearZ.size(), with.Positions.size());
    const SortedTargets without{with.Positions, with.Masks, with.Colliders};
    int differ = 0, hits = 0;
    for (int q = 0; q < 500; ++q) {
      const eng::Vector3 start{lane(rng), 0.f, road(rng)};
      const eng::Vector3 end = start + eng::Vector3(0.f, 0.f, 1.f);
      const int a = CollisionLib::QueryBestSweptCollision(start, end, {0.4f, 1.f}, ~0u, with);
      differ += a != CollisionLib::QueryBestSweptCollision(start, end, {0.4f, 1.f}, ~0u, without);
      hits += a >= 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(hits, 50);
    // Move some, drop some: the next sync rewrites every slot.
    for (int i = 0; i < 40; ++i) targets[static_cast<std::size_t>(i)]->transform()->SetPosition({lane(rng), 0.f, road(rng)});
    for (int i = 0; i < 25; ++i) {
      system->RemoveTarget(targets.back());
      targets.pop_back();
    }
    Step();
  }
}

// The sync's z index narrows each lower bound to a cell or two. Over every shape of road, each
// query must answer as the plain search over the same sorted arrays does, at thresholds on and
// beside every target's z and outside the road; a road with a z that is not a number gets no
// index. The index follows the targets as they move.
TEST_F(CollisionSystemTest, QueriesAnswerTheSameThroughTheZIndex) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Road {
    const char* what;
    std::vector<float> z;
    bool indexed;
  };
  std::mt19937 rng(33u);
  auto spread = [&](int n, float lo, float hi) {
    std::uniform_real_distribution<float> d(lo, hi);
    std::vector<float> z(static_cast<std::size_t>(n));
    for (float& v : z) v = d(rng);
    return z;
  };
  std::vector<float> clustered;
  for (int i = 0; i < 300; ++i) clustered.push_back(static_cast<float>(i % 5 == 0 ? 400 + i : i / 30));
  const Road roads[] = {
      {"one target", {7.f}, true},
      {"all at one z", std::vector<float>(40, 3.f), true},
      {"behind the start", spread(200, -80.f, -2.f), true},
      {"clusters and a long tail", clustered, true},
      {"the whole float range", {-3e38f, -1.f, 0.f, -0.f, 1.f, 2e38f, 3e38f}, true},
      {"random road", spread(2000, 0.f, 500.f), true},
      {"a far-out target", {1.f, 2.f, 3.4028233e38f}, false},
      {"not a number", {1.f, nan, 2.f}, false},
      {"minus infinity", {-inf, 1.f}, false},
  };
  std::uniform_real_distribution<float> lane(-6.f, 6.f);
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    system->RemoveAllTargets();
    std::vector<TestTarget*> targets;
    for (float z : road.z) targets.push_back(Add(lane(rng), z));
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      system->ManualUpdate();
      const SortedTargets with = system->Sorted();
      EXPECT_EQ(with.ZCells.size() >= 2, road.indexed);
      SortedTargets without = with;
      without.ZCells = {};
      std::vector<float> thresholds{-inf, inf, nan, -1e30f, 1e30f};
      for (const eng::Vector3& p : with.Positions)
        for (float t : {p.z, std::nextafter(p.z, -inf), std::nextafter(p.z, inf), p.z - 2.4f, p.z + 0.5f})
          thresholds.push_back(t);
      int differ = 0;
      std::vector<std::int32_t> a, b;
      for (float t : thresholds) {
        differ += CollisionLib::IndexedLowerBoundZ(with, t) != CollisionLib::IndexedLowerBoundZ(without, t);
        if (!std::isfinite(t) || std::fabs(t) > 1e6f) continue;
        const eng::Vector3 start{lane(rng), 0.f, t};
        const eng::Vector3 end = start + eng::Vector3(0.2f, 0.f, 1.f);
        differ += CollisionLib::QueryBestSweptCollision(start, end, {0.4f, 1.f}, ~0u, with) !=
                  CollisionLib::QueryBestSweptCollision(start, end, {0.4f, 1.f}, ~0u, without);
        differ += CollisionLib::QueryLinecastCollision(start, end, ~0u, with) !=
                  CollisionLib::QueryLinecastCollision(start, end, ~0u, without);
        a.clear();
        b.clear();
        CollisionLib::QueryAllSweptCollisions(~0u, with, start, end, {1.5f, 1.f}, a);
        CollisionLib::QueryAllSweptCollisions(~0u, without, start, end, {1.5f, 1.f}, b);
        CollisionLib::QueryTargetsAhead(~0u, 3, with, start, 15.f, 6.f, a);
        CollisionLib::QueryTargetsAhead(~0u, 3, without, start, 15.f, 6.f, b);
        CollisionLib::QueryTargetsInBox(~0u, with, start, {3.f, 1.f, 4.f}, a);
        CollisionLib::QueryTargetsInBox(~0u, without, start, {3.f, 1.f, 4.f}, b);
        differ += a != b;
      }
      EXPECT_EQ(differ, 0);
      // Every target moves up the road: the next sync must rebuild the index.
      for (TestTarget* t : targets) t->transform()->SetPosition(t->transform()->position() + eng::Vector3(0.f, 0.f, 3.f));
      Step();
    }
  }
}

// The sync rewrites only the sorted slots whose values changed: after moves that reorder the
// slots, removals that move registrations, and a shrink and a regrowth of the arrays, every
// sorted array must still describe the target its slot names.
TEST_F(CollisionSystemTest, EverySortedArrayFollowsItsTargetFromFrameToFrame) {
  std::mt19937 rng(21u);
  std::uniform_real_distribution<float> lane(-6.f, 6.f), road(0.f, 60.f), size(0.2f, 1.5f);
  std::vector<TestTarget*> targets;
  auto add = [&](int count) {
    for (int i = 0; i < count; ++i) {
      TestTarget* t = Target(lane(rng), road(rng));
      t->collider.Type = static_cast<ShapeType>(i % 3);
      t->collider.Size = {size(rng), 1.f, size(rng)};
      t->category = i % 2 == 0 ? EntityType::Enemy : EntityType::Obstacle;
      system->AddTarget(t, t->transform());
      targets.push_back(t);
    }
  };
  add(300);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    system->ManualUpdate();
    const SortedTargets sorted = system->Sorted();
    const auto idx = system->SortedIndices();
    ASSERT_EQ(static_cast<int>(idx.size()), static_cast<int>(targets.size()));
    int wrong = 0;
    for (std::size_t s = 0; s < idx.size(); ++s) {
      IHitable* h = system->GetTargetBySortedIndex(static_cast<int>(s));
      const auto* t = dynamic_cast<TestTarget*>(h);
      ASSERT_NE(t, nullptr);
      const eng::Vector3 p = t->transform()->position();
      const ColliderData& c = t->collider;
      wrong += sorted.Positions[s] != p || sorted.Masks[s] != EntityTypeBit(t->category) ||
               sorted.Colliders[s].Size != c.Size || sorted.Colliders[s].Type != c.Type || sorted.NearZ[s] != p.z - c.Size.x ||
               sorted.MinX[s] != p.x - c.Size.x || sorted.MaxX[s] != p.x + c.Size.x;
    }
    EXPECT_EQ(wrong, 0);
    // Reorder most slots, drop some from the middle (swap-back moves the last registrations).
    for (std::size_t i = 0; i < targets.size(); i += 2) targets[i]->transform()->SetPosition({lane(rng), 0.f, road(rng)});
    for (int i = 0; i < 20; ++i) {
      const std::size_t k = static_cast<std::size_t>(i * 7) % targets.size();
      system->RemoveTarget(targets[k]);
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (round == 1) add(120);  // back above the last length: new slots
    Step();
  }
}

TEST_F(CollisionSystemTest, TargetsFarOutOrNotANumberStayInFrontOfThePadding) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 297; ++i) Add(0, static_cast<float>(i));
  Add(0, nan);
  Add(0, inf);
  Add(0, std::numeric_limits<float>::max());
  system->ManualUpdate();
  std::vector<std::int32_t> idx(system->SortedIndices().begin(), system->SortedIndices().end());
  ASSERT_EQ(idx.size(), 300u);
  EXPECT_EQ(std::count(idx.begin(), idx.end(), -1), 0);
  for (int s = 0; s < 297; ++s) EXPECT_EQ(idx[static_cast<std::size_t>(s)], s);
  std::vector<std::int32_t> tail(idx.begin() + 297, idx.end());
  std::sort(tail.begin(), tail.end());
  EXPECT_EQ(tail, (std::vector<std::int32_t>{297, 298, 299}));
}

TEST_F(CollisionSystemTest, RegisteredTwiceAppearsTwiceAndRemovalTakesTheFirst) {
  TestTarget* a = Add(0, 1, "a");
  TestTarget* b = Add(0, 2, "b");
  system->AddTarget(a, a->transform());
  system->ManualUpdate();
  ASSERT_EQ(system->TargetCount(), 3);
  std::vector<IHitable*> found;
  for (int s = 0; s < 3; ++s) found.push_back(system->GetTargetBySortedIndex(s));
  EXPECT_EQ(std::count(found.begin(), found.end(), static_cast<IHitable*>(a)), 2);

  system->RemoveTarget(a);  // index 0: the last entry (a again) moves into it
  EXPECT_TRUE(system->IsDirty());
  system->ManualUpdate();
  ASSERT_EQ(system->TargetCount(), 2);
  EXPECT_EQ(system->GetTargetBySortedIndex(0), static_cast<IHitable*>(a));
  EXPECT_EQ(system->GetTargetBySortedIndex(1), static_cast<IHitable*>(b));
  system->RemoveTarget(Target(0, 0));  // never registered
  EXPECT_EQ(system->TargetCount(), 2);
}

TEST_F(CollisionSystemTest, SyncsOnceAFrameUnlessARegistrationMadeItDirty) {
  Add(0, 1);
  Step();
  system->ManualUpdate();
  const int after = system->SyncCount();
  system->ManualUpdate();
  system->EnsureDataIsReady();
  EXPECT_EQ(system->SyncCount(), after);
  Add(0, 2);
  system->EnsureDataIsReady();
  EXPECT_EQ(system->SyncCount(), after + 1);
  EXPECT_EQ(system->QueryPositions().size(), 2u);
  Step();
  system->EnsureDataIsReady();
  EXPECT_EQ(system->SyncCount(), after + 2);
}

TEST_F(CollisionSystemTest, SlotLookupAnswersNoneOutsideAndForStaleSlots) {
  TestTarget* a = Add(0, 1, "a");
  Add(0, 2, "b");
  system->ManualUpdate();
  EXPECT_EQ(system->GetTargetBySortedIndex(-1), nullptr);
  EXPECT_EQ(system->GetTargetBySortedIndex(2), nullptr);
  EXPECT_EQ(system->GetTargetBySortedIndex(0), static_cast<IHitable*>(a));
  // Removed and not synced yet: slot 1 names registration index 1, which is gone.
  system->RemoveTarget(a);
  EXPECT_EQ(system->GetTargetBySortedIndex(1), nullptr);
  // No targets: the sorted arrays keep what they held, and no slot finds a target.
  system->RemoveAllTargets();
  system->ManualUpdate();
  EXPECT_EQ(system->GetTargetBySortedIndex(0), nullptr);
}

TEST_F(CollisionSystemTest, BatchNeedsTwoListsOfOneLength) {
  TestTarget* a = Target(0, 1);
  TestTarget* b = Target(0, 2);
  const std::vector<IHitable*> targets{a, b};
  const std::vector<eng::Transform*> one{a->transform()};
  const std::vector<eng::Transform*> two{a->transform(), b->transform()};
  CollisionSystem::RegisterBatch(&targets, &one);
  CollisionSystem::RegisterBatch(nullptr, &two);
  EXPECT_EQ(system->TargetCount(), 0);
  CollisionSystem::RegisterBatch(&targets, &two);
  EXPECT_EQ(system->TargetCount(), 2);
  CollisionSystem::UnregisterAll();
  EXPECT_EQ(system->TargetCount(), 0);
}

TEST_F(CollisionSystemTest, DestroyedTargetReadsAsNoneAndIsDroppedAtTheNextSync) {
  Add(0, 1, "a");
  TestTarget* b = Add(0, 2, "b");
  Add(0, 3, "c");
  system->ManualUpdate();
  eng::GameObject::DestroyImmediate(b->gameObject());  // a pool clear at a level load
  EXPECT_EQ(system->GetTargetBySortedIndex(1), nullptr);
  Step();
  system->ManualUpdate();
  EXPECT_EQ(system->TargetCount(), 2);
  EXPECT_EQ(SortedZ(), (std::vector<float>{1, 3}));
}

TEST_F(CollisionSystemTest, DespawnedTargetStaysButAReSpawnedOneCountsOnce) {
  TestTarget* a = Add(0, 1, "a");
  TestTarget* b = Add(0, 2, "b");
  system->ManualUpdate();
  // Despawned: deactivated and inactive, still registered.
  b->gameObject()->SetActive(false);
  b->active = false;
  Step();
  system->ManualUpdate();
  ASSERT_EQ(system->TargetCount(), 2);
  EXPECT_FALSE(system->GetTargetBySortedIndex(1)->IsActive());
  // Taken again from its pool and registered again (as pickups do): the entry of its earlier
  // life goes, so it is not hit twice.
  b->gameObject()->BumpSpawnGeneration();
  b->gameObject()->SetActive(true);
  b->active = true;
  EXPECT_EQ(system->GetTargetBySortedIndex(1), nullptr);
  system->AddTarget(b, b->transform());
  Step();
  system->ManualUpdate();
  EXPECT_EQ(system->TargetCount(), 2);
  EXPECT_EQ(system->GetTargetBySortedIndex(0), static_cast<IHitable*>(a));
  EXPECT_EQ(system->GetTargetBySortedIndex(1), static_cast<IHitable*>(b));
}

TEST_F(CollisionSystemTest, RegistrationWaitsForTheSweepThatReadsTheSortedArrays) {
  eng::JobSystem::SetWorkerCount(2);
  for (int i = 0; i < 300; ++i) Add(0, static_cast<float>(i));
  system->ManualUpdate();
  // A sweep held back behind another job, as the wheel's is between its update and late update.
  std::atomic<bool> release{false};
  eng::JobHandle gate = eng::JobSystem::Schedule([&release] {
    while (!release.load()) std::this_thread::yield();
  });
  std::vector<std::int32_t> hits;
  MultiCollisionJob sweep;
  sweep.StartPos = {0, 0, 10};
  sweep.EndPos = {0, 0, 12};
  sweep.Size = {0.5f, 1.f};
  sweep.TargetMaskBits = EntityTypeBit(EntityType::Enemy);
  sweep.HitIndices = &hits;
  eng::JobHandle h = sweep.Schedule(*system, gate);
  std::thread opener([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.store(true);
  });
  TestTarget* late = Add(0, 11.f, "pickup");  // a currency pickup appearing mid-frame
  EXPECT_TRUE(eng::JobSystem::IsCompleted(h));
  opener.join();
  eng::JobSystem::Complete(h);
  // The sweep saw the arrays as they were: the old road's targets at 10 to 13 only.
  EXPECT_EQ(hits, (std::vector<std::int32_t>{10, 11, 12, 13}));
  system->EnsureDataIsReady();
  EXPECT_EQ(system->TargetCount(), 301);
  bool seen = false;
  for (int s = 0; s < 301; ++s) seen = seen || system->GetTargetBySortedIndex(s) == static_cast<IHitable*>(late);
  EXPECT_TRUE(seen);
  eng::JobSystem::SetWorkerCount(-1);
}

// The wheel's pattern inside real frames: its sweep is scheduled in Update and completed in
// LateUpdate, and a pickup that appears in another Update between the two registers safely.
class Sweeper : public eng::Component {
 public:
  std::vector<std::vector<std::int32_t>> frames;
  void Update() override {
    hits_.clear();
    MultiCollisionJob job;
    job.StartPos = {0, 0, 0};
    job.EndPos = {0, 0, 30};
    job.Size = {0.5f, 1.f};
    job.TargetMaskBits = EntityTypeBit(EntityType::Enemy);
    job.HitIndices = &hits_;
    pending_ = job.Schedule(*CollisionSystem::Instance());
  }
  void LateUpdate() override {
    eng::JobSystem::Complete(pending_);
    frames.push_back(hits_);
  }

 private:
  std::vector<std::int32_t> hits_;
  eng::JobHandle pending_;
};

class Dropper : public eng::Component {
 public:
  TestTarget* pickup = nullptr;
  void Update() override {
    if (pickup == nullptr || dropped_) return;
    dropped_ = true;
    CollisionSystem::Register(pickup, pickup->transform());
  }

 private:
  bool dropped_ = false;
};

TEST_F(CollisionSystemTest, SweepAcrossUpdateAndLateUpdateWithARegistrationBetween) {
  eng::JobSystem::SetWorkerCount(2);
  Add(0, 10, "a");
  Add(0, 20, "b");
  eng::GameObject* wheel = eng::GameObject::Create("Wheel");
  Sweeper* sweeper = wheel->AddComponent<Sweeper>();
  eng::GameObject* drops = eng::GameObject::Create("Drops");
  Dropper* dropper = drops->AddComponent<Dropper>();
  Step();  // Start runs for both
  dropper->pickup = Target(0, 5, "coin");
  Step();
  Step();
  ASSERT_GE(sweeper->frames.size(), 2u);
  // The frame of the drop: the sweep read the road as it was; the next one sees the coin
  // first along the road.
  const std::size_t n = sweeper->frames.size();
  EXPECT_EQ(sweeper->frames[n - 2], (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(sweeper->frames[n - 1], (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(system->GetTargetBySortedIndex(0), static_cast<IHitable*>(dropper->pickup));
  eng::JobSystem::SetWorkerCount(-1);
}

TEST(CollisionMatrixConfig, MasksFromTheDesignersTable) {
  CollisionMatrixConfig m;
  m.Matrix = {
      {EntityType::Character, {EntityType::Enemy, EntityType::None, EntityType::All, EntityType::Boss}},
      {EntityType::Wheel, {EntityType::Obstacle}},
      {EntityType::Wheel, {EntityType::Currency}},  // a later row replaces an earlier one
      {EntityType::All, {EntityType::Enemy}},       // never stored
      {EntityType::None, {EntityType::Enemy}},
  };
  int changed = 0;
  const auto id = CollisionMatrixConfig::OnMatrixChanged.Add(kUnowned, [&] { ++changed; });
  m.Initialize();
  EXPECT_EQ(m.LookupTable().size(), 29u);
  EXPECT_EQ(m.GetTargetMask(EntityType::Character), EntityTypeBit(EntityType::Enemy) | EntityTypeBit(EntityType::Boss));
  EXPECT_EQ(m.GetTargetMask(EntityType::Wheel), EntityTypeBit(EntityType::Currency));
  EXPECT_EQ(m.GetTargetMask(EntityType::All), 0xFFFFFFFFu);
  EXPECT_EQ(m.GetTargetMask(EntityType::None), 0u);
  EXPECT_EQ(m.GetTargetMask(EntityType::Pet), 0u);
  EXPECT_EQ(m.GetTargetMask(static_cast<EntityType>(-3)), 0u);
  EXPECT_EQ(m.GetTargetMask(static_cast<EntityType>(40)), 0u);
  EXPECT_EQ(changed, 0);
  m.Matrix.push_back({EntityType::Pet, {EntityType::Enemy}});
  EXPECT_EQ(m.GetTargetMask(EntityType::Pet), 0u);  // the table is not rebuilt on its own
  m.ForceRebuild();
  EXPECT_EQ(m.GetTargetMask(EntityType::Pet), EntityTypeBit(EntityType::Enemy));
  EXPECT_EQ(changed, 1);
  CollisionMatrixConfig::OnMatrixChanged.Remove(id);
}

}  // namespace
