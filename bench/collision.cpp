// The collision core against Box2D 2.4's dynamic AABB tree, on the game's workload: 2,000 hit
// targets along the road (a quarter of them swinging side to side) and 1,000 launched actors
// sweeping their cylinders each frame for the nearest hit.
//
//   ours:   CollisionSystem::ManualUpdate (positions from transforms, z sort) + the combat
//           sweep job (actors moved and swept over the sorted arrays, visited in road order)
//   Box2D:  every target's proxy moved (MoveProxy, with its fat-AABB margin and the
//           frame-to-frame displacement its own bodies pass) from flat position arrays, then
//           one tree query per actor over the same workers, the same narrow phase and the same
//           nearest-hit choice. Three setups: as it comes; with the workers woken before its
//           queries, as ours are; and that with one RebuildBottomUp() after the proxies are
//           made. The ratio printed is against the best of the three.
//
// Both pipelines hash their hits (actor, target) per frame; the hashes must match, and
// --workers 1 and --workers 8 print the same hash. --workers N runs the main thread and N - 1
// job workers. Also printed: ManualUpdate split into its steps at 255 .. 10,000 targets for
// each form of the network, the whole combat step at 100 .. 10,000 actors, and each query
// alone in ns per call.
#include <benchmark/benchmark.h>

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/TransformAccessArray.h"
#include "gameplay/collision/CollisionLib.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/collision/CombatDoubles.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using Clock = std::chrono::steady_clock;

int gThreads = 8;
constexpr float kDt = 1.f / 60.f;
constexpr float kTargetHalfWidth = 0.6f;  // one half-width: the sorted walk's stop rule then equals a skip
const Vector2 kActorSize{0.4f, 1.f};
const std::uint32_t kEnemy = EntityTypeBit(EntityType::Enemy);

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

std::unique_ptr<eng::World> MakeWorld() {
  eng::WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-collision";
  cfg.fixedStep = kDt;
  cfg.clock = std::make_shared<eng::ManualClock>();
  return std::make_unique<eng::World>(cfg);
}

struct TargetSpec {
  Vector3 base;
  ColliderData collider;
  bool swings = false;
  float phase = 0.f;
};

// Road items: a quarter swing +-1.5 side to side; spheres, boxes and cylinders by turns.
std::vector<TargetSpec> MakeTargets(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> lane(-6.f, 6.f);
  std::uniform_real_distribution<float> road(0.f, std::max(50.f, 0.25f * static_cast<float>(n)));
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  std::vector<TargetSpec> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TargetSpec& t = out[static_cast<std::size_t>(i)];
    t.base = {lane(rng), 0.f, road(rng)};
    t.collider.Type = static_cast<ShapeType>(i % 3);
    t.collider.Size = {kTargetHalfWidth, 0.5f + unit(rng), 0.3f + 0.7f * unit(rng)};
    t.collider.CategoryBits = kEnemy;
    t.swings = i % 4 == 0;
    t.phase = 6.2831853f * unit(rng);
  }
  return out;
}

Vector3 TargetAt(const TargetSpec& t, int frame) {
  if (!t.swings) return t.base;
  return {t.base.x + 1.5f * std::sin(t.phase + 0.1f * static_cast<float>(frame)), t.base.y, t.base.z};
}

std::vector<CombatActorData> MakeActors(int n, float roadLength, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> lane(-6.f, 6.f);
  std::uniform_real_distribution<float> road(0.f, std::max(1.f, roadLength - 30.f));
  std::vector<CombatActorData> out(static_cast<std::size_t>(n));
  for (CombatActorData& a : out) {
    a.Flags = CapabilityFlags::Move | CapabilityFlags::Attack;
    a.StartPosition = {lane(rng), 0.f, road(rng)};
    a.Direction = {0.f, 0.f, 1.f};
    a.Speed = 16.7f;
    a.StartTime = 0.f;
    a.Duration = 1e6f;
    a.Size = kActorSize;
    a.Damage = 50;
    a.TargetMaskBits = kEnemy;
  }
  return out;
}

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
  h ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// ---------------------------------------------------------------- our pipeline

class OurScene {
 public:
  OurScene(int targets, int actors) : specs_(MakeTargets(targets, 7u)) {
    world_ = MakeWorld();
    system_ = CollisionSystem::Instance();
    std::vector<IHitable*> hitables;
    std::vector<eng::Transform*> transforms;
    for (std::size_t i = 0; i < specs_.size(); ++i) {
      eng::GameObject* go = eng::GameObject::Create("target");
      go->transform()->SetPosition(specs_[i].base);
      combat_test::TestTarget* t = go->AddComponent<combat_test::TestTarget>();
      t->collider = specs_[i].collider;
      t->category = EntityType::Enemy;
      targetTransforms_.push_back(go->transform());
      hitables.push_back(t);
      transforms.push_back(go->transform());
    }
    CollisionSystem::RegisterBatch(&hitables, &transforms);
    actorData_ = MakeActors(actors, std::max(50.f, 0.25f * static_cast<float>(targets)), 11u);
    actorTransforms_ = std::make_unique<eng::TransformAccessArray>(actors);
    for (const CombatActorData& a : actorData_) {
      eng::GameObject* go = eng::GameObject::Create("actor");
      go->transform()->SetPosition(a.StartPosition);
      actorTransforms_->Add(go->transform());
    }
    results_.resize(actorData_.size());
  }

  // Outside the timing: the game moves its items and a frame begins.
  void PrepareFrame(int frame) {
    for (std::size_t i = 0; i < specs_.size(); ++i)
      if (specs_[i].swings) targetTransforms_[i]->SetPosition(TargetAt(specs_[i], frame));
    world_->Step();
  }

  // Sync and sort, then the sweep of every actor.
  void Run(int frame, double* syncUs, double* sweepUs) {
    const auto t0 = Clock::now();
    // As the combat step does: the workers wake during the sync.
    eng::JobSystem::WakeWorkers();
    system_->ManualUpdate();
    const auto t1 = Clock::now();
    UnifiedCombatJob job;
    job.CurrentTime = static_cast<float>(frame % 120) * kDt;
    job.LastTime = job.CurrentTime - kDt;
    job.ActorData = actorData_;
    job.Targets = system_->Sorted();
    job.Results = results_;
    // As the combat step does: the actors in road order.
    order_.Build(job.ActorData, job.CurrentTime);
    eng::JobHandle h = CombatSystem::ScheduleSweep(job, *actorTransforms_, order_.Order());
    eng::JobSystem::Complete(h);
    actorTransforms_->CompleteJob();
    const auto t2 = Clock::now();
    if (syncUs) *syncUs += Micros(t0, t1);
    if (sweepUs) *sweepUs += Micros(t1, t2);
    const CollisionSystem::SyncTimings& st = system_->LastTimings();
    split_.Prune += st.Prune;
    split_.Keys += st.Keys;
    split_.Positions += st.Positions;
    split_.Sort += st.Sort;
    split_.Gather += st.Gather;
  }
  // The sync's steps summed over every Run.
  const CollisionSystem::SyncTimings& SyncSplit() const { return split_; }

  // Hits as (actor, registration index of the target).
  std::uint64_t HitHash(std::uint64_t h, int* hits) const {
    std::span<const std::int32_t> idx = system_->SortedIndices();
    for (std::size_t a = 0; a < results_.size(); ++a) {
      const int target = results_[a].HasHit ? idx[static_cast<std::size_t>(results_[a].TargetIndex)] : -1;
      h = Mix(h, static_cast<std::int64_t>(a) * 100003 + target);
      if (target >= 0 && hits) ++*hits;
    }
    return h;
  }

  CollisionSystem* system() { return system_; }
  const std::vector<TargetSpec>& specs() const { return specs_; }
  const std::vector<CombatActorData>& actors() const { return actorData_; }

 private:
  std::unique_ptr<eng::World> world_;
  CollisionSystem* system_ = nullptr;
  std::vector<TargetSpec> specs_;
  std::vector<eng::Transform*> targetTransforms_;
  std::vector<CombatActorData> actorData_;
  std::unique_ptr<eng::TransformAccessArray> actorTransforms_;
  std::vector<CollisionResultInfo> results_;
  ActorSweepOrder order_;
  CollisionSystem::SyncTimings split_;
};

// ---------------------------------------------------------------- Box2D's pipeline

enum class Box2DSetup { Plain = 1, Woken = 2, Rebuilt = 3 };
constexpr Box2DSetup kBox2DSetups[] = {Box2DSetup::Plain, Box2DSetup::Woken, Box2DSetup::Rebuilt};
const char* Box2DName(Box2DSetup s) {
  switch (s) {
    case Box2DSetup::Plain: return "Box2D";
    case Box2DSetup::Woken: return "Box2D, workers woken";
    case Box2DSetup::Rebuilt: return "Box2D, woken, RebuildBottomUp";
  }
  return "Box2D";
}

class Box2DScene {
 public:
  Box2DScene(const std::vector<TargetSpec>& specs, const std::vector<CombatActorData>& actors, Box2DSetup setup)
      : specs_(specs), actors_(actors), setup_(setup) {
    const int n = static_cast<int>(specs_.size());
    positions_.resize(specs_.size());
    proxies_.resize(specs_.size());
    for (int i = 0; i < n; ++i) {
      positions_[static_cast<std::size_t>(i)] = specs_[static_cast<std::size_t>(i)].base;
      proxies_[static_cast<std::size_t>(i)] = tree_.CreateProxy(Footprint(i), reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    }
    // A tree built by insertion is less balanced than one built whole, once.
    if (setup_ == Box2DSetup::Rebuilt) tree_.RebuildBottomUp();
    previous_ = positions_;
    best_.resize(actors_.size());
    actorPositions_.resize(actors_.size());
  }

  void PrepareFrame(int frame) {
    // The peer's best setup: positions in a flat array, no transforms to read.
    previous_.swap(positions_);
    for (std::size_t i = 0; i < specs_.size(); ++i) positions_[i] = TargetAt(specs_[i], frame);
  }

  void Run(int frame, double* moveUs, double* queryUs) {
    const auto t0 = Clock::now();
    // The same early wake as ours: the workers are spinning when the queries come.
    if (setup_ != Box2DSetup::Plain) eng::JobSystem::WakeWorkers();
    for (std::size_t i = 0; i < specs_.size(); ++i) {
      if (!specs_[i].swings) continue;  // a proxy that did not move is not touched
      // What a body passes: how far it moved since the last frame.
      const b2Vec2 displacement(positions_[i].x - previous_[i].x, positions_[i].z - previous_[i].z);
      tree_.MoveProxy(proxies_[i], Footprint(static_cast<int>(i)), displacement);
    }
    const auto t1 = Clock::now();
    const float now = static_cast<float>(frame % 120) * kDt;
    const float last = now - kDt;
    const Box2DScene* self = this;
    eng::JobHandle h = eng::JobSystem::ScheduleBatch(static_cast<int>(actors_.size()), CombatSystem::kBatchSize,
                                                     [self, now, last](int begin, int end) {
                                                       for (int i = begin; i < end; ++i) self->Sweep(i, now, last);
                                                     });
    eng::JobSystem::Complete(h);
    const auto t2 = Clock::now();
    if (moveUs) *moveUs += Micros(t0, t1);
    if (queryUs) *queryUs += Micros(t1, t2);
  }

  std::uint64_t HitHash(std::uint64_t h, int* hits) const {
    for (std::size_t a = 0; a < best_.size(); ++a) {
      h = Mix(h, static_cast<std::int64_t>(a) * 100003 + best_[a]);
      if (best_[a] >= 0 && hits) ++*hits;
    }
    return h;
  }

 private:
  // Where the target can be met, as the sorted sweep places it (its near side).
  b2AABB Footprint(int i) const {
    const Vector3 q = positions_[static_cast<std::size_t>(i)];
    const ColliderData& c = specs_[static_cast<std::size_t>(i)].collider;
    const float e = c.Type == ShapeType::Box ? c.Size.z : c.Size.x;
    b2AABB box;
    box.lowerBound.Set(q.x - c.Size.x, q.z - 2.f * e);
    box.upperBound.Set(q.x + c.Size.x, q.z);
    return box;
  }

  struct Query {
    const Box2DScene* scene;
    Vector3 start, d;
    float lenSq;
    Vector2 size;
    std::uint32_t mask;
    int best = -1;
    float bestDistSq = CollisionLib::kFarAway;
    float bestZ = 0.f;
    bool QueryCallback(std::int32_t proxyId) {
      const int i = static_cast<int>(reinterpret_cast<std::intptr_t>(scene->tree_.GetUserData(proxyId)));
      const ColliderData& c = scene->specs_[static_cast<std::size_t>(i)].collider;
      if ((c.CategoryBits & mask) == 0) return true;
      const Vector3 q = scene->positions_[static_cast<std::size_t>(i)];
      const float e = c.Type == ShapeType::Box ? c.Size.z : c.Size.x;
      const Vector3 n(q.x, q.y, q.z - e);
      const Vector3 aim(n.x, n.y + c.Size.y, n.z);
      const Vector3 diff = aim - start;
      const float dot = d.x * diff.x + d.y * diff.y + d.z * diff.z;
      const float s = lenSq < 0.001f ? 0.f : CollisionLib::Max(0.f, CollisionLib::Min(1.f, dot / lenSq));
      const Vector3 p = start + d * s;
      if (!CollisionLib::CheckCylinderCollision(p, size, n, c)) return true;
      const Vector3 gap = n - p;
      const float distSq = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z;
      // Nearest first; among equals the nearer road position, then the earlier registration.
      if (distSq < bestDistSq || (distSq == bestDistSq && (q.z < bestZ || (q.z == bestZ && i < best)))) {
        bestDistSq = distSq;
        bestZ = q.z;
        best = i;
      }
      return true;
    }
  };

  void Sweep(int i, float now, float last) const {
    const CombatActorData& a = actors_[static_cast<std::size_t>(i)];
    const float t = CollisionLib::Min(now - a.StartTime, a.Duration);
    const Vector3 end = a.StartPosition + a.Direction * a.Speed * t;
    actorPositions_[static_cast<std::size_t>(i)] = end;
    const float t0 = CollisionLib::Min(CollisionLib::Max(0.f, last - a.StartTime), a.Duration);
    const Vector3 start = a.StartPosition + a.Direction * a.Speed * t0;
    Query q{this, start, end - start, 0.f, a.Size, a.TargetMaskBits};
    q.lenSq = q.d.x * q.d.x + q.d.y * q.d.y + q.d.z * q.d.z;
    b2AABB box;
    box.lowerBound.Set(std::min(start.x, end.x) - a.Size.x, std::min(start.z, end.z) - a.Size.x);
    box.upperBound.Set(std::max(start.x, end.x) + a.Size.x, std::max(start.z, end.z) + a.Size.x);
    tree_.Query(&q, box);
    best_[static_cast<std::size_t>(i)] = q.best;
  }

  const std::vector<TargetSpec>& specs_;
  const std::vector<CombatActorData>& actors_;
  Box2DSetup setup_;
  b2DynamicTree tree_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> previous_;
  std::vector<std::int32_t> proxies_;
  mutable std::vector<int> best_;
  mutable std::vector<Vector3> actorPositions_;
};

// ---------------------------------------------------------------- the comparison

struct PipelineFigures {
  double oursUs = 0, oursSyncUs = 0, oursSweepUs = 0;
  std::map<int, double> box2dUs, box2dMoveUs, box2dQueryUs;  // by setup
};
std::map<std::string, PipelineFigures> gPipelines;

void BM_Pipeline(benchmark::State& state) {
  const int targets = static_cast<int>(state.range(0));
  const int actors = static_cast<int>(state.range(1));
  const int setup = static_cast<int>(state.range(2));
  const bool box2d = setup != 0;
  OurScene ours(targets, actors);
  std::unique_ptr<Box2DScene> peer;
  if (box2d) peer = std::make_unique<Box2DScene>(ours.specs(), ours.actors(), static_cast<Box2DSetup>(setup));
  double a = 0, b = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    if (box2d) {
      peer->PrepareFrame(frame);
      const auto s = Clock::now();
      peer->Run(frame, &a, &b);
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - s).count());
    } else {
      ours.PrepareFrame(frame);
      const auto s = Clock::now();
      ours.Run(frame, &a, &b);
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - s).count());
    }
  }
  const double it = static_cast<double>(state.iterations());
  PipelineFigures& f = gPipelines[std::to_string(targets) + "/" + std::to_string(actors)];
  if (box2d) {
    f.box2dMoveUs[setup] = a / it;
    f.box2dQueryUs[setup] = b / it;
    f.box2dUs[setup] = (a + b) / it;
    state.counters["move_us"] = a / it;
    state.counters["query_us"] = b / it;
  } else {
    f.oursSyncUs = a / it;
    f.oursSweepUs = b / it;
    f.oursUs = (a + b) / it;
    state.counters["sync_us"] = f.oursSyncUs;
    state.counters["sweep_us"] = f.oursSweepUs;
    const CollisionSystem::SyncTimings& st = ours.SyncSplit();
    state.counters["positions_us"] = st.Positions / it;
    state.counters["keys_us"] = st.Keys / it;
    state.counters["sort_us"] = st.Sort / it;
    state.counters["gather_us"] = st.Gather / it;
  }
  state.SetLabel(box2d ? Box2DName(static_cast<Box2DSetup>(setup)) : "ours");
}
BENCHMARK(BM_Pipeline)
    ->ArgNames({"targets", "actors", "box2d"})
    ->Args({2000, 1000, 0})
    ->Args({2000, 1000, 1})
    ->Args({2000, 1000, 2})
    ->Args({2000, 1000, 3})
    ->Args({10000, 1000, 0})
    ->Args({10000, 1000, 1})
    ->Args({10000, 1000, 2})
    // No RebuildBottomUp at 10,000 targets: its greedy pairing compares every pair of nodes for
    // each merge (cubic in the proxies), so the one rebuild ran for more than 12 minutes; nobody
    // would rebuild a tree of that size this way.
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// ManualUpdate split into its steps, per form of the network.
void BM_ManualUpdate(benchmark::State& state) {
  const int targets = static_cast<int>(state.range(0));
  const auto form = static_cast<BitonicForm>(state.range(1));
  OurScene scene(targets, 0);
  scene.system()->SetBitonicForm(form);
  CollisionSystem::SyncTimings sum;
  int frame = 0;
  for (auto _ : state) {
    scene.PrepareFrame(++frame);
    const auto s = Clock::now();
    scene.system()->ManualUpdate();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - s).count());
    const auto& t = scene.system()->LastTimings();
    sum.Prune += t.Prune;
    sum.Positions += t.Positions;
    sum.Keys += t.Keys;
    sum.Sort += t.Sort;
    sum.Gather += t.Gather;
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["prune_us"] = sum.Prune / it;
  state.counters["positions_us"] = sum.Positions / it;
  state.counters["keys_us"] = sum.Keys / it;
  state.counters["sort_us"] = sum.Sort / it;
  state.counters["gather_us"] = sum.Gather / it;
  const char* names[] = {"phased chain", "region", "single job"};
  state.SetLabel(targets <= CollisionSystem::kQuicksortMax ? "quicksort" : names[static_cast<int>(form)]);
}
BENCHMARK(BM_ManualUpdate)
    ->ArgNames({"targets", "form"})
    ->Args({255, 1})
    ->Args({256, 0})
    ->Args({256, 1})
    ->Args({256, 2})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({2000, 2})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The whole combat step (sweep, dispatch, removal) over 2,000 targets that are closed, so the
// actors find hits that the dispatch skips and every actor stays in play.
void BM_CombatStep(benchmark::State& state) {
  const int actors = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  CollisionSystem* collision = CollisionSystem::Instance();
  CombatSystem* combat = CombatSystem::Instance();
  const std::vector<TargetSpec> specs = MakeTargets(2000, 7u);
  for (const TargetSpec& s : specs) {
    eng::GameObject* go = eng::GameObject::Create("target");
    go->transform()->SetPosition(s.base);
    combat_test::TestTarget* t = go->AddComponent<combat_test::TestTarget>();
    t->collider = s.collider;
    t->active = false;
    collision->AddTarget(t, go->transform());
  }
  std::mt19937 rng(5u);
  std::uniform_real_distribution<float> lane(-6.f, 6.f);
  std::uniform_real_distribution<float> road(0.f, 450.f);
  for (int i = 0; i < actors; ++i) {
    eng::GameObject* go = eng::GameObject::Create("unit");
    go->transform()->SetPosition({lane(rng), 0.f, road(rng)});
    combat_test::TestMover* m = go->AddComponent<combat_test::TestMover>();
    m->speed = 16.7f;
    m->maxDistance = 1e6f;
    combat_test::TestAttacker* a = go->AddComponent<combat_test::TestAttacker>();
    a->size = kActorSize;
    CapabilityPack pack;
    pack.Mover.Reset(m);
    pack.Attacker.Reset(a);
    CombatSystem::Register(go->transform(), pack, pack.Flags());
  }
  world->Step();
  collision->ManualUpdate();
  CombatSystem::StepTimings sum;
  for (auto _ : state) {
    const auto s = Clock::now();
    combat->ManualUpdate();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - s).count());
    const auto& t = combat->LastTimings();
    sum.Job += t.Job;
    sum.Dispatch += t.Dispatch;
    sum.Removal += t.Removal;
  }
  if (combat->ActorCount() != actors) state.SkipWithError("actors left the step");
  const double it = static_cast<double>(state.iterations());
  state.counters["job_us"] = sum.Job / it;
  state.counters["dispatch_us"] = sum.Dispatch / it;
  state.counters["removal_us"] = sum.Removal / it;
}
BENCHMARK(BM_CombatStep)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each query alone over the 2,000 sorted targets, from starts spread along the road.
void BM_Query(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  OurScene scene(2000, 0);
  scene.PrepareFrame(1);
  scene.system()->ManualUpdate();
  const SortedTargets targets = scene.system()->Sorted();
  std::mt19937 rng(3u);
  std::uniform_real_distribution<float> lane(-6.f, 6.f);
  std::uniform_real_distribution<float> road(0.f, 480.f);
  std::vector<Vector3> starts(1024);
  for (Vector3& s : starts) s = {lane(rng), 0.5f, road(rng)};
  std::vector<std::int32_t> hits;
  hits.reserve(256);
  std::size_t k = 0;
  std::int64_t sink = 0;
  for (auto _ : state) {
    const Vector3 s = starts[k++ & 1023];
    hits.clear();
    switch (which) {
      case 0: sink += CollisionLib::QueryBestSweptCollision(s, s + Vector3(0, 0, 0.3f), kActorSize, kEnemy, targets); break;
      case 1: CollisionLib::QueryAllSweptCollisions(kEnemy, targets, s, s + Vector3(0, 0, 0.3f), {1.5f, 1.f}, hits); break;
      case 2: sink += CollisionLib::QueryLinecastCollision(s, s + Vector3(0.5f, 0, 12.f), kEnemy, targets); break;
      case 3: CollisionLib::QueryTargetsAhead(kEnemy, 5, targets, s, 15.f, 6.f, hits); break;
      case 4: CollisionLib::QueryTargetsInBox(kEnemy, targets, s, {3.f, 1.f, 4.f}, hits); break;
    }
    sink += static_cast<std::int64_t>(hits.size());
  }
  benchmark::DoNotOptimize(sink);
  const char* names[] = {"QueryBestSweptCollision", "QueryAllSweptCollisions (wheel-wide)", "QueryLinecastCollision (12 m)",
                         "QueryTargetsAhead (15 m, 5)", "QueryTargetsInBox (6 x 8)"};
  state.SetLabel(names[which]);
}
BENCHMARK(BM_Query)->DenseRange(0, 4)->Unit(benchmark::kNanosecond);

// Runs our pipeline and each Box2D setup over the same frames and hashes every hit.
void PrintHitHashes() {
  OurScene ours(2000, 1000);
  std::vector<std::unique_ptr<Box2DScene>> peers;
  for (Box2DSetup s : kBox2DSetups) peers.push_back(std::make_unique<Box2DScene>(ours.specs(), ours.actors(), s));
  std::uint64_t a = 0;
  std::vector<std::uint64_t> b(peers.size(), 0);
  int hitsA = 0;
  std::vector<int> hitsB(peers.size(), 0), mismatchedFrames(peers.size(), 0);
  for (int frame = 1; frame <= 240; ++frame) {
    ours.PrepareFrame(frame);
    ours.Run(frame, nullptr, nullptr);
    const std::uint64_t fa = ours.HitHash(0, &hitsA);
    a = Mix(a, static_cast<std::int64_t>(fa));
    for (std::size_t p = 0; p < peers.size(); ++p) {
      peers[p]->PrepareFrame(frame);
      peers[p]->Run(frame, nullptr, nullptr);
      const std::uint64_t fb = peers[p]->HitHash(0, &hitsB[p]);
      if (fa != fb) ++mismatchedFrames[p];
      b[p] = Mix(b[p], static_cast<std::int64_t>(fb));
    }
  }
  std::printf("hit hash over 240 frames, 2000 targets, 1000 actors: ours %016llx (%d hits)\n", static_cast<unsigned long long>(a),
              hitsA);
  for (std::size_t p = 0; p < peers.size(); ++p)
    std::printf("  %-30s %016llx: %s (%d hits, %d frames differ)\n", Box2DName(kBox2DSetups[p]),
                static_cast<unsigned long long>(b[p]), a == b[p] ? "same hits" : "HITS DIFFER", hitsB[p], mismatchedFrames[p]);
}

void PrintSummary() {
  for (const auto& [name, f] : gPipelines) {
    if (f.oursUs <= 0 || f.box2dUs.empty()) continue;
    std::printf("targets/actors %s: ours %.1f us (sync+sort %.1f, sweep %.1f)\n", name.c_str(), f.oursUs, f.oursSyncUs, f.oursSweepUs);
    int best = 0;
    for (const auto& [setup, us] : f.box2dUs)
      if (best == 0 || us < f.box2dUs.at(best)) best = setup;
    for (const auto& [setup, us] : f.box2dUs)
      std::printf("  %-30s %.1f us (move %.1f, query %.1f): %.2fx the best Box2D setup, %.2fx ours\n",
                  Box2DName(static_cast<Box2DSetup>(setup)), us, f.box2dMoveUs.at(setup), f.box2dQueryUs.at(setup),
                  us / f.box2dUs.at(best), us / f.oursUs);
    std::printf("  best Box2D setup (%s) / ours = %.2fx\n", Box2DName(static_cast<Box2DSetup>(best)), f.box2dUs.at(best) / f.oursUs);
  }
  std::printf("  (at 10000 targets Box2D runs without RebuildBottomUp: the rebuild is cubic in the proxies)\n");
  std::printf("goals: at least 2x against the best Box2D setup, and 2000 targets with 1000 actors in at most 150 us on 8 cores\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  bool hashOnly = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc) {
      gThreads = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--hash-only") == 0) {
      hashOnly = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rc = static_cast<int>(rest.size());
  benchmark::Initialize(&rc, rest.data());
  eng::JobSystem::SetWorkerCount(gThreads - 1);
  std::printf("workers: %d threads (the main thread and %d job workers); hardware threads: %u; the machine may be shared, so figures vary\n",
              gThreads, gThreads - 1, std::thread::hardware_concurrency());
  PrintHitHashes();
  if (!hashOnly) {
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
  }
  benchmark::Shutdown();
  return 0;
}
