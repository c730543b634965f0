// Jobs over transforms: writes, destroyed transforms, parents as they stood, main-thread guard.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/TransformAccessArray.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

using namespace eng;
using testing_support::ExpectNear;

namespace {

class TransformJobs : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    JobSystem::SetWorkerCount(3);
    inlineBelow_ = JobSystem::InlineBelow();
    JobSystem::SetInlineBelow(0);  // these jobs must run on the workers, however small
  }
  void TearDown() override {
    JobSystem::SetInlineBelow(inlineBelow_);
    JobSystem::SetWorkerCount(-1);
    HeadlessWorld::TearDown();
  }
  int inlineBelow_ = 0;
};

void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f);
}

}  // namespace

TEST_F(TransformJobs, RunsOfChildrenSharingAParentEachReadTheirOwnParentsPose) {
  // Runs of one parent, a parent coming back after another, a root between them, and a
  // parent that moves between two jobs: each child must see its own parent's pose as it stood.
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({10.f, 0.f, 0.f});
  GameObject* b = GameObject::Create("b");
  b->transform()->SetPosition({0.f, 0.f, 50.f});
  b->transform()->SetEulerAngles({0.f, 90.f, 0.f});
  struct Row {
    GameObject* parent;
    Vector3 local;
  };
  const std::vector<Row> rows = {{a, {1.f, 0.f, 0.f}}, {a, {2.f, 0.f, 0.f}}, {a, {3.f, 0.f, 0.f}},
                                 {b, {1.f, 0.f, 0.f}}, {b, {2.f, 0.f, 0.f}}, {nullptr, {7.f, 0.f, 0.f}},
                                 {a, {4.f, 0.f, 0.f}}, {b, {3.f, 0.f, 0.f}}};
  TransformAccessArray array(8);
  std::vector<GameObject*> children;
  for (const Row& r : rows) {
    children.push_back(GameObject::Create("child", r.parent ? r.parent->transform() : nullptr));
    children.back()->transform()->SetLocalPosition(r.local);
    array.Add(children.back()->transform());
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<Vector3> seen(rows.size());
    JobSystem::ScheduleParallel(array, 1, [&](int i, TransformAccess& t) { seen[i] = t.position(); }).Complete();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectNear(seen[i], children[i]->transform()->position());
    }
    a->transform()->SetPosition({-20.f, 5.f, 0.f});  // the second round reads the moved parent
  }
  // b is turned 90 degrees about y: its local +x is world -z.
  ExpectNear(children[3]->transform()->position(), {0.f, 0.f, 49.f});
  ExpectNear(children[6]->transform()->position(), {-16.f, 5.f, 0.f});
}

TEST_F(TransformJobs, JobsWritePositionsAndRotationsAndSkipDestroyedTransforms) {
  // Roots, and children of a moved, turned and scaled parent.
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({10.f, 0.f, -4.f});
  holder->transform()->SetEulerAngles({0.f, 90.f, 0.f});
  holder->transform()->SetLocalScale({2.f, 2.f, 2.f});
  std::vector<GameObject*> objs;
  TransformAccessArray array(4);
  for (int i = 0; i < 8; ++i) {
    objs.push_back(GameObject::Create("item" + std::to_string(i), i % 2 ? holder->transform() : nullptr));
    array.Add(objs.back()->transform());
  }
  EXPECT_EQ(array.length(), 8);
  EXPECT_GE(array.capacity(), 8);
  Object::DestroyImmediate(objs[5]);
  EXPECT_EQ(array.InvalidIndices(), std::vector<int>{5});

  std::vector<std::atomic<int>> visits(8);
  auto target = [](int i) { return Vector3(static_cast<float>(i), 2.f * i, -3.f * i); };
  auto turn = [](int i) { return QuatFromEuler({0.f, 10.f * i, 5.f}); };
  JobHandle h = JobSystem::ScheduleParallel(array, 2, [&](int i, TransformAccess& t) {
    visits[i]++;
    t.SetPosition(target(i));
    t.SetRotation(turn(i));
    ExpectNear(t.position(), target(i));  // the item reads back what it wrote
  });
  h.Complete();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    if (i == 5) {
      EXPECT_EQ(visits[i].load(), 0);
      EXPECT_EQ(array[i], nullptr);
      continue;
    }
    EXPECT_EQ(visits[i].load(), 1);
    ExpectNear(objs[i]->transform()->position(), target(i));
    ExpectSameRotation(objs[i]->transform()->rotation(), turn(i));
  }

  // Local writes, and reads of the schedule-time pose.
  objs[1]->transform()->SetLocalPosition({1.f, 0.f, 0.f});
  std::vector<Vector3> seen(8);
  JobSystem::ScheduleParallel(array, 64, [&](int i, TransformAccess& t) {
    seen[i] = t.position();
    t.SetLocalPosition(t.localPosition() + Vector3(0.f, 1.f, 0.f));
    t.SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
  }).Complete();
  // holder: at (10,0,-4), turned 90 degrees about y, scale 2: local +x is world -z, doubled.
  ExpectNear(seen[1], {10.f, 0.f, -6.f});
  ExpectNear(objs[1]->transform()->position(), {10.f, 2.f, -6.f});
  ExpectSameRotation(objs[1]->transform()->rotation(), holder->transform()->rotation());
  ExpectNear(objs[2]->transform()->position(), target(2) + Vector3(0.f, 1.f, 0.f));
}

TEST_F(TransformJobs, ChildrenArePlacedAgainstTheirParentsAsTheyStoodAtScheduleTime) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  parent->transform()->SetPosition({5.f, 0.f, 0.f});
  TransformAccessArray array(2);
  array.Add(parent->transform());
  array.Add(child->transform());
  // The parent moves by +100 in x while the child is set to world (5, 1, 0).
  JobSystem::ScheduleParallel(array, 1, [](int i, TransformAccess& t) {
    if (i == 0) t.SetPosition(t.position() + Vector3(100.f, 0.f, 0.f));
    else t.SetPosition({5.f, 1.f, 0.f});
  }).Complete();
  ExpectNear(parent->transform()->position(), {105.f, 0.f, 0.f});
  ExpectNear(child->transform()->localPosition(), {0.f, 1.f, 0.f});  // against the old parent
  ExpectNear(child->transform()->position(), {105.f, 1.f, 0.f});
}

TEST_F(TransformJobs, MainThreadChangesWhileATransformJobRunsWaitForIt) {
  GameObject* go = GameObject::Create("mover");
  GameObject* other = GameObject::Create("other");
  TransformAccessArray array(1);
  array.Add(go->transform());
  // `hold` keeps the job running until the main thread has looked (a loaded machine can
  // stall the main thread past any fixed time); otherwise it runs for 20 ms.
  std::atomic<bool> started{false}, finished{false}, hold{false};
  auto schedule = [&] {
    return JobSystem::ScheduleParallel(array, 1, [&](int, TransformAccess& t) {
      started = true;
      const auto begin = std::chrono::steady_clock::now();
      const auto until = begin + std::chrono::milliseconds(20);
      while ((hold && std::chrono::steady_clock::now() < begin + std::chrono::seconds(30)) ||
             std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
      t.SetPosition({1.f, 1.f, 1.f});
      finished = true;
    });
  };
  // A transform outside the job is not held up.
  hold = true;
  JobHandle h = schedule();
  while (!started) std::this_thread::yield();
  other->transform()->SetPosition({3.f, 3.f, 3.f});
  EXPECT_FALSE(finished);
  hold = false;
  h.Complete();
  // Once completed, changes go through at once.
  go->transform()->SetPosition({2.f, 2.f, 2.f});
  ExpectNear(go->transform()->position(), {2.f, 2.f, 2.f});
#ifdef NDEBUG
  // Release builds complete the job first, so the main thread's value is the one that stays.
  finished = started = false;
  h = schedule();
  while (!started) std::this_thread::yield();
  go->transform()->SetPosition({9.f, 9.f, 9.f});
  EXPECT_TRUE(finished);
  ExpectNear(go->transform()->position(), {9.f, 9.f, 9.f});
  finished = started = false;
  h = schedule();
  while (!started) std::this_thread::yield();
  go->transform()->SetParent(other->transform());
  EXPECT_TRUE(finished);
  h.Complete();
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        JobHandle j = schedule();
        while (!started) std::this_thread::yield();
        go->transform()->SetPosition({9.f, 9.f, 9.f});
      },
      "complete the job first");
#endif
}

TEST_F(TransformJobs, DestroyingATransformUnderARunningJobWaitsForTheJob) {
#ifndef NDEBUG
  GTEST_SKIP() << "debug builds assert here, as the guard test shows";
#endif
  GameObject* go = GameObject::Create("doomed");
  TransformAccessArray array(1);
  array.Add(go->transform());
  std::atomic<bool> started{false}, finished{false};
  JobHandle h = JobSystem::ScheduleParallel(array, 1, [&](int, TransformAccess& t) {
    started = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
    t.SetPosition({1.f, 1.f, 1.f});
    finished = true;
  });
  while (!started) std::this_thread::yield();
  Object::DestroyImmediate(go);  // the job writes the transform until it is done
  EXPECT_TRUE(finished);
  h.Complete();
  EXPECT_FALSE(array.IsValid(0));
}

TEST_F(TransformJobs, MainThreadReadsOfATransformAJobWritesWaitForIt) {
  // Each read of a pose the job writes: in release builds the read completes the job first and
  // sees its value; debug builds stop at the read.
  struct ReadCase {
    const char* name;
    std::function<Vector3(Transform*)> read;
  };
  const std::vector<ReadCase> reads = {
      {"localPosition", [](Transform* t) { return t->localPosition(); }},
      {"position", [](Transform* t) { return t->position(); }},
      {"localToWorldMatrix", [](Transform* t) { return Vector3(t->localToWorldMatrix()[3]); }},
      {"TransformPoint", [](Transform* t) { return t->TransformPoint(Vector3(0.f)); }},
  };
  GameObject* go = GameObject::Create("mover");
  TransformAccessArray array(1);
  array.Add(go->transform());
  std::atomic<bool> started{false}, finished{false};
  // The job runs for 20 ms after it starts, so a read that does not wait sees the old value.
  auto schedule = [&](Vector3 to) {
    started = finished = false;
    return JobSystem::ScheduleParallel(array, 1, [&, to](int, TransformAccess& t) {
      started = true;
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
      while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
      t.SetPosition(to);
      finished = true;
    });
  };
#ifdef NDEBUG
  float k = 1.f;
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.name);
    JobHandle h = schedule(Vector3(k));
    while (!started) std::this_thread::yield();
    const Vector3 seen = c.read(go->transform());
    EXPECT_TRUE(finished) << "the read did not wait for the job";
    ExpectNear(seen, Vector3(k));
    h.Complete();
    k += 1.f;
  }
  // A transform outside the job reads without waiting.
  GameObject* other = GameObject::Create("other");
  std::atomic<bool> hold{true};
  started = false;
  JobHandle held = JobSystem::ScheduleParallel(array, 1, [&](int, TransformAccess&) {
    started = true;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (hold && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
  });
  while (!started) std::this_thread::yield();
  ExpectNear(other->transform()->position(), Vector3(0.f));
  EXPECT_FALSE(held.IsCompleted());
  hold = false;
  held.Complete();
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          JobHandle j = schedule(Vector3(1.f));
          while (!started) std::this_thread::yield();
          c.read(go->transform());
        },
        "read while a job writes it");
  }
#endif
}
