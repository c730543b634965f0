#include "gameplay/collision/CollisionSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Writes only a value that changed. The sweep jobs of the last frame read the sorted arrays on
// the workers, so their lines sit in the workers' caches: a write takes the line back from
// them, while an unchanged line (most of them, as the order and most targets hold from one
// frame to the next) stays shared.
template <typename T>
inline void Keep(T& slot, const T& value) {
  if (std::memcmp(&slot, &value, sizeof(T)) != 0) slot = value;
}

}  // namespace

void CollisionSystem::Register(IHitable* target, eng::Transform* transform) {
  if (CollisionSystem* s = Instance()) s->AddTarget(target, transform);
}

void CollisionSystem::Unregister(IHitable* target) {
  if (CollisionSystem* s = Instance()) s->RemoveTarget(target);
}

void CollisionSystem::RegisterBatch(const std::vector<IHitable*>* targets,
                                    const std::vector<eng::Transform*>* transforms) {
  if (CollisionSystem* s = Instance()) s->AddTargetsBatch(targets, transforms);
}

void CollisionSystem::UnregisterAll() {
  if (CollisionSystem* s = Instance()) s->RemoveAllTargets();
}

void CollisionSystem::Awake() {
  MonoSingleton::Awake();
  if (!IsRegisteredInstance()) return;
  CreateContainers();
}

void CollisionSystem::OnDestroy() { DisposeContainers(); }

void CollisionSystem::CreateContainers() {
  using eng::Allocator;
  transforms_.SetCapacity(kInitialCapacity);
  positions_ = eng::NativeList<eng::Vector3>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.positions");
  masks_ = eng::NativeList<std::uint32_t>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.masks");
  colliders_ = eng::NativeList<ColliderData>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.colliders");
  queryPositions_ = eng::NativeList<eng::Vector3>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryPositions");
  queryMasks_ = eng::NativeList<std::uint32_t>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryMasks");
  queryColliders_ = eng::NativeList<ColliderData>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryColliders");
  sortedIndices_ = eng::NativeList<std::int32_t>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.sortedIndices");
  queryNearZ_ = eng::NativeList<float>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryNearZ");
  queryMinX_ = eng::NativeList<float>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryMinX");
  queryMaxX_ = eng::NativeList<float>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryMaxX");
  // Registrations may come while the wheel's sweep still reads: they complete it quietly.
  queryPositions_.fence().DeclareReaderFence();
  queryMasks_.fence().DeclareReaderFence();
  queryColliders_.fence().DeclareReaderFence();
  sortedIndices_.fence().DeclareReaderFence();
  queryNearZ_.fence().DeclareReaderFence();
  queryMinX_.fence().DeclareReaderFence();
  queryMaxX_.fence().DeclareReaderFence();
  transforms_.fence().DeclareReaderFence();
  sortKeys_.reserve(2048);
  sortSlots_.reserve(2048);
}

void CollisionSystem::DisposeContainers() {
  CompleteSortedReaders();
  targets_.clear();
  transforms_.Clear();
  positions_.Dispose();
  masks_.Dispose();
  colliders_.Dispose();
  queryPositions_.Dispose();
  queryMasks_.Dispose();
  queryColliders_.Dispose();
  sortedIndices_.Dispose();
  queryNearZ_.Dispose();
  queryMinX_.Dispose();
  queryMaxX_.Dispose();
}

void CollisionSystem::AddSortedReader(const eng::JobHandle& job) {
  queryPositions_.fence().AddReader(job);
  queryMasks_.fence().AddReader(job);
  queryColliders_.fence().AddReader(job);
  sortedIndices_.fence().AddReader(job);
  queryNearZ_.fence().AddReader(job);
  queryMinX_.fence().AddReader(job);
  queryMaxX_.fence().AddReader(job);
}

void CollisionSystem::CompleteSortedReaders() {
  queryPositions_.fence().BeforeWrite();
  queryMasks_.fence().BeforeWrite();
  queryColliders_.fence().BeforeWrite();
  sortedIndices_.fence().BeforeWrite();
  queryNearZ_.fence().BeforeWrite();
  queryMinX_.fence().BeforeWrite();
  queryMaxX_.fence().BeforeWrite();
}

void CollisionSystem::AddTarget(IHitable* target, eng::Transform* transform) {
  if (target == nullptr || transform == nullptr || !positions_.IsCreated()) return;
  CompleteSortedReaders();
  Entry e;
  e.Target.Reset(target);
  const eng::Component* c = e.Target.component();
  if (c == nullptr) return;  // not a scene component: the registry could not follow its life
  e.Hitable = target;
  e.Owner = c->gameObject();
  e.Spawn = c->gameObject()->SpawnGeneration();
  targets_.push_back(std::move(e));
  transforms_.Add(transform);
  positions_.Add(transform->position());
  masks_.Add(EntityTypeBit(target->EntityType()));
  colliders_.Add(target->GetColliderData());
  isDirty_ = true;
}

void CollisionSystem::RemoveAt(int index) {
  transforms_.RemoveAtSwapBack(index);
  positions_.RemoveAtSwapBack(index);
  masks_.RemoveAtSwapBack(index);
  colliders_.RemoveAtSwapBack(index);
  targets_[static_cast<std::size_t>(index)] = targets_.back();
  targets_.pop_back();
}

void CollisionSystem::RemoveTarget(IHitable* target) {
  if (target == nullptr) return;
  const eng::Component* c = dynamic_cast<const eng::Component*>(target);
  const auto it = std::find_if(targets_.begin(), targets_.end(), [c](const Entry& e) { return e.Target.component() == c; });
  if (it == targets_.end()) return;
  CompleteSortedReaders();
  RemoveAt(static_cast<int>(it - targets_.begin()));
  isDirty_ = true;
}

void CollisionSystem::AddTargetsBatch(const std::vector<IHitable*>* targets,
                                      const std::vector<eng::Transform*>* transforms) {
  if (targets == nullptr || transforms == nullptr || targets->size() != transforms->size()) return;
  if (!positions_.IsCreated()) return;
  const int needed = positions_.length() + static_cast<int>(targets->size());
  if (positions_.capacity() < needed) {
    positions_.SetCapacity(needed);
    masks_.SetCapacity(needed);
    colliders_.SetCapacity(needed);
  }
  for (std::size_t i = 0; i < targets->size(); ++i) AddTarget((*targets)[i], (*transforms)[i]);
}

void CollisionSystem::RemoveAllTargets() {
  if (!positions_.IsCreated()) return;
  CompleteSortedReaders();
  targets_.clear();
  transforms_.Clear();
  transforms_.SetCapacity(kInitialCapacity);
  positions_.Clear();
  masks_.Clear();
  colliders_.Clear();
  queryPositions_.Clear();
  queryMasks_.Clear();
  queryColliders_.Clear();
  sortedIndices_.Clear();
  queryNearZ_.Clear();
  queryMinX_.Clear();
  queryMaxX_.Clear();
}

void CollisionSystem::EnsureDataIsReady() {
  if (eng::Time::frameCount() != lastSyncFrame_ || isDirty_) ManualUpdate();
}

IHitable* CollisionSystem::GetTargetBySortedIndex(int sortedIndex) const {
  if (sortedIndex < 0 || sortedIndex >= sortedIndices_.length()) return nullptr;
  const std::int32_t index = sortedIndices_[sortedIndex];
  if (index < 0 || index >= static_cast<int>(targets_.size())) return nullptr;
  const Entry& e = targets_[static_cast<std::size_t>(index)];
  // The handle says whether the component still lives; then the pointer taken with it holds.
  if (!e.Live() || e.Target.component() == nullptr) return nullptr;
  return e.Hitable;
}

void CollisionSystem::PruneGone() {
  // Only a change of the World's objects (a destroy, an activation) can make an entry stale.
  const eng::World& w = eng::World::Current();
  if (prunedInWorld_ == w.serial() && prunedAtVersion_ == w.objectsVersion()) return;
  for (int i = static_cast<int>(targets_.size()) - 1; i >= 0; --i)
    if (!targets_[static_cast<std::size_t>(i)].Live() || !transforms_.IsValid(i)) RemoveAt(i);
  prunedInWorld_ = w.serial();
  prunedAtVersion_ = w.objectsVersion();
}

void CollisionSystem::ManualUpdate() {
  if (eng::Time::frameCount() == lastSyncFrame_ && !isDirty_) return;
  if (!positions_.IsCreated()) return;
  lastSyncFrame_ = eng::Time::frameCount();
  isDirty_ = false;
  ++syncCount_;
  // Everything below rewrites what the sweeps read.
  CompleteSortedReaders();
  const auto t0 = Clock::now();
  PruneGone();
  const int n = static_cast<int>(targets_.size());
  const auto t1 = Clock::now();
  timings_ = {};
  timings_.Prune = Micros(t0, t1);
  if (n == 0) return;
  // Workers woken now are spinning when the parallel steps come.
  if (n > kPositionsInlineMax || n > kGatherInlineMax || (n > kQuicksortMax && bitonicForm_ != BitonicForm::SingleJob))
    eng::JobSystem::WakeWorkers();

  if (queryPositions_.length() != n) {
    // Cleared: the fill below reads each slot before it writes it.
    queryPositions_.Resize(n, eng::NativeArrayOptions::ClearMemory);
    queryMasks_.Resize(n, eng::NativeArrayOptions::ClearMemory);
    queryColliders_.Resize(n, eng::NativeArrayOptions::ClearMemory);
    sortedIndices_.Resize(n, eng::NativeArrayOptions::ClearMemory);
    queryNearZ_.Resize(n, eng::NativeArrayOptions::ClearMemory);
    queryMinX_.Resize(n, eng::NativeArrayOptions::ClearMemory);
    queryMaxX_.Resize(n, eng::NativeArrayOptions::ClearMemory);
  }
  // Keys and indices, padded to the network's length above the quicksort's range.
  const int m = n > kQuicksortMax ? ParallelSortManager::PaddedLength(n) : n;
  sortKeys_.resize(static_cast<std::size_t>(m));
  sortSlots_.resize(static_cast<std::size_t>(m));
  const auto t2 = Clock::now();

  // One job over the transforms writes each position with its sort key and index (the index
  // job folded in). Destroyed transforms were pruned; the job skips any that died since.
  {
    std::span<eng::Vector3> out = positions_.AsArray();
    float* keys = sortKeys_.data();
    std::int32_t* slots = sortSlots_.data();
    // What a transform that the job skips (destroyed since the prune) keeps: its last position.
    for (int i = 0; i < n; ++i) {
      keys[i] = TargetSortKey(out[static_cast<std::size_t>(i)].z);
      slots[i] = i;
    }
    if (n <= kPositionsInlineMax) {
      // Reading a position costs a few nanoseconds: below this count, waking workers costs more
      // than the whole loop (measured on the collision benchmark).
      for (int i = 0; i < n; ++i) {
        const eng::Transform* t = transforms_[i];
        if (t == nullptr) continue;
        const eng::Vector3 p = t->position();
        out[static_cast<std::size_t>(i)] = p;
        keys[i] = TargetSortKey(p.z);
      }
    } else {
      eng::JobHandle h = eng::JobSystem::ScheduleParallel(transforms_, 256, [out, keys](int i, eng::TransformAccess& t) {
        const eng::Vector3 p = t.position();
        out[static_cast<std::size_t>(i)] = p;
        keys[i] = TargetSortKey(p.z);
      });
      eng::JobSystem::Complete(h);
      transforms_.CompleteJob();
    }
    for (int i = n; i < m; ++i) {
      keys[i] = kPaddingKey;
      slots[i] = -1;
    }
  }
  const auto t3 = Clock::now();

  Sort(n);
  const auto t4 = Clock::now();

  // The sorted arrays follow the sorted indices; padding stays behind slot n.
  {
    std::span<const eng::Vector3> pos = positions_.AsReadOnly();
    std::span<const std::uint32_t> msk = masks_.AsReadOnly();
    std::span<const ColliderData> col = colliders_.AsReadOnly();
    std::span<eng::Vector3> qPos = queryPositions_.AsArray();
    std::span<std::uint32_t> qMsk = queryMasks_.AsArray();
    std::span<ColliderData> qCol = queryColliders_.AsArray();
    std::span<std::int32_t> qIdx = sortedIndices_.AsArray();
    std::span<float> qNearZ = queryNearZ_.AsArray();
    std::span<float> qMinX = queryMinX_.AsArray();
    std::span<float> qMaxX = queryMaxX_.AsArray();
    const std::int32_t* slots = sortSlots_.data();
    auto gather = [=](int begin, int end) {
      for (int s = begin; s < end; ++s) {
        const auto k = static_cast<std::size_t>(s);
        const auto i = static_cast<std::size_t>(slots[s]);
        const eng::Vector3 p = pos[i];
        const float sx = col[i].Size.x;
        Keep(qPos[k], p);
        Keep(qMsk[k], msk[i]);
        Keep(qCol[k], col[i]);
        Keep(qIdx[k], slots[s]);
        Keep(qNearZ[k], p.z - sx);
        Keep(qMinX[k], p.x - sx);
        Keep(qMaxX[k], p.x + sx);
      }
    };
    // A few microseconds for thousands of slots: waking workers would cost more.
    if (n <= kGatherInlineMax) {
      gather(0, n);
    } else {
      eng::JobHandle h = eng::JobSystem::ScheduleBatch(n, 1024, gather);
      eng::JobSystem::Complete(h);
    }
  }
  const auto t5 = Clock::now();
  timings_.Keys = Micros(t1, t2);
  timings_.Positions = Micros(t2, t3);
  timings_.Sort = Micros(t3, t4);
  timings_.Gather = Micros(t4, t5);
}

void CollisionSystem::Sort(int n) {
  SortKeys data{std::span<float>(sortKeys_), std::span<std::int32_t>(sortSlots_)};
  if (n <= kQuicksortMax) {
    // One job the caller would only wait for: it runs here.
    SortTargetsJob{data, n}.Execute();
    return;
  }
  switch (bitonicForm_) {
    case BitonicForm::Phased: {
      eng::JobHandle h = ParallelSortManager::ScheduleBitonicSort(data);
      eng::JobSystem::Complete(h);
      break;
    }
    case BitonicForm::Region:
      ParallelSortManager::RunBitonicRegion(data, eng::JobSystem::WorkerCount() + 1);
      break;
    case BitonicForm::SingleJob:
      ParallelSortTargetsJob{data}.Execute();
      break;
  }
}
