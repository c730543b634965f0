#include "gameplay/collision/CollisionSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
  queryZCells_ = eng::NativeList<std::int32_t>(kInitialCapacity, Allocator::Persistent, "CollisionSystem.queryZCells");
  // Registrations may come while the wheel's sweep still reads: they complete it quietly.
  queryPositions_.fence().DeclareReaderFence();
  queryMasks_.fence().DeclareReaderFence();
  queryColliders_.fence().DeclareReaderFence();
  sortedIndices_.fence().DeclareReaderFence();
  queryNearZ_.fence().DeclareReaderFence();
  queryMinX_.fence().DeclareReaderFence();
  queryMaxX_.fence().DeclareReaderFence();
  queryZCells_.fence().DeclareReaderFence();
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
  queryZCells_.Dispose();
}

void CollisionSystem::AddSortedReader(const eng::JobHandle& job) {
  queryPositions_.fence().AddReader(job);
  queryMasks_.fence().AddReader(job);
  queryColliders_.fence().AddReader(job);
  sortedIndices_.fence().AddReader(job);
  queryNearZ_.fence().AddReader(job);
  queryMinX_.fence().AddReader(job);
  queryMaxX_.fence().AddReader(job);
  queryZCells_.fence().AddReader(job);
}

void CollisionSystem::CompleteSortedReaders() {
  queryPositions_.fence().BeforeWrite();
  queryMasks_.fence().BeforeWrite();
  queryColliders_.fence().BeforeWrite();
  sortedIndices_.fence().BeforeWrite();
  queryNearZ_.fence().BeforeWrite();
  queryMinX_.fence().BeforeWrite();
  queryMaxX_.fence().BeforeWrite();
  queryZCells_.fence().BeforeWrite();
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
  orderKept_ = false;
  livePointersFresh_ = false;
}

void CollisionSystem::RemoveAt(int index) {
  transforms_.RemoveAtSwapBack(index);
  positions_.RemoveAtSwapBack(index);
  masks_.RemoveAtSwapBack(index);
  colliders_.RemoveAtSwapBack(index);
  targets_[static_cast<std::size_t>(index)] = targets_.back();
  targets_.pop_back();
  orderKept_ = false;
  livePointersFresh_ = false;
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
  queryZCells_.Clear();
  orderKept_ = false;
  livePointersFresh_ = false;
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

bool CollisionSystem::PruneGone() {
  // Only a change of the World's objects (a destroy, an activation) can make an entry stale.
  const eng::World& w = eng::World::Current();
  if (prunedInWorld_ == w.serial() && prunedAtVersion_ == w.objectsVersion()) return false;
  for (int i = static_cast<int>(targets_.size()) - 1; i >= 0; --i)
    if (!targets_[static_cast<std::size_t>(i)].Live() || !transforms_.IsValid(i)) RemoveAt(i);
  prunedInWorld_ = w.serial();
  prunedAtVersion_ = w.objectsVersion();
  return true;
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
  // A walk may have dropped entries, and no pointer taken before it is known to live.
  if (PruneGone()) livePointersFresh_ = false;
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
  if (sortKeys_.size() != static_cast<std::size_t>(m)) orderKept_ = false;
  sortKeys_.resize(static_cast<std::size_t>(m));
  sortSlots_.resize(static_cast<std::size_t>(m));
  const auto t2 = Clock::now();

  ReadPositions(n);
  const auto t3 = Clock::now();

  // The same slots as the last fill: masks and colliders change only with a registration, so
  // only what follows the positions can differ.
  const bool sameSlots = SortSlots(n);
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
    // Whether a z changed in [begin, end).
    auto gather = [=](int begin, int end) {
      bool zMoved = false;
      if (sameSlots) {
        for (int s = begin; s < end; ++s) {
          const auto k = static_cast<std::size_t>(s);
          if ((s & 3) == 0 && s + 64 < end) {
            __builtin_prefetch(&qPos[k + 64], 1);
            __builtin_prefetch(&qNearZ[k + 64], 1);
            __builtin_prefetch(&qMinX[k + 64], 1);
            __builtin_prefetch(&qMaxX[k + 64], 1);
          }
          const eng::Vector3 p = pos[static_cast<std::size_t>(slots[s])];
          const float sx = qCol[k].Size.x;
          zMoved |= std::memcmp(&qPos[k].z, &p.z, sizeof(float)) != 0;
          Keep(qPos[k], p);
          Keep(qNearZ[k], p.z - sx);
          Keep(qMinX[k], p.x - sx);
          Keep(qMaxX[k], p.x + sx);
        }
        return zMoved;
      }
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
      return true;
    };
    // A few microseconds for thousands of slots: waking workers would cost more.
    bool zMoved = true;
    if (n <= kGatherInlineMax) {
      zMoved = gather(0, n);
    } else {
      eng::JobHandle h = eng::JobSystem::ScheduleBatch(n, 1024, [gather](int begin, int end) { gather(begin, end); });
      eng::JobSystem::Complete(h);
    }
    if (zMoved || queryZCells_.length() == 0) BuildZIndex(n);
  }
  const auto t5 = Clock::now();
  timings_.Keys = Micros(t1, t2);
  timings_.Positions = Micros(t2, t3);
  timings_.Sort = Micros(t3, t4);
  timings_.Gather = Micros(t4, t5);
}

void CollisionSystem::BuildZIndex(int n) {
  std::span<const eng::Vector3> pos = queryPositions_.AsReadOnly();
  const float first = pos[0].z;
  const float last = pos[static_cast<std::size_t>(n) - 1].z;
  // Between a first and a last z that are numbers below the padding key, the sort left every
  // z ascending; otherwise there is no index and lower bounds search every slot.
  if (!(std::isfinite(first) && last < TargetSortKey(kPaddingKey))) {
    queryZCells_.Clear();
    return;
  }
  // About two slots a cell: a lower bound then takes a probe or two.
  const int cells = std::clamp(n / 2, 1, 1 << 16);
  float perUnit = last > first ? static_cast<float>(cells) / (last - first) : 0.f;
  if (!std::isfinite(perUnit)) perUnit = 0.f;
  zOrigin_ = first;
  zCellsPerUnit_ = perUnit;
  const int entries = cells + 1;
  if (queryZCells_.length() != entries) queryZCells_.Resize(entries, eng::NativeArrayOptions::ClearMemory);
  std::span<std::int32_t> out = queryZCells_.AsArray();
  int c = 0;
  for (int s = 0; s < n; ++s) {
    const int cell = CollisionLib::ZCell(pos[static_cast<std::size_t>(s)].z, first, perUnit, cells);
    for (; c <= cell; ++c) Keep(out[static_cast<std::size_t>(c)], static_cast<std::int32_t>(s));
  }
  for (; c < entries; ++c) Keep(out[static_cast<std::size_t>(c)], static_cast<std::int32_t>(n));
}

void CollisionSystem::ReadPositions(int n) {
  std::span<eng::Vector3> out = positions_.AsArray();
  // A transform destroyed since the walk keeps its last position (it is dropped at the next).
  if (n <= kPositionsInlineMax) {
    // Reading a position costs a few nanoseconds: below this count, waking workers costs more
    // than the whole loop (measured on the collision benchmark). Resolving each handle would
    // cost as much again, so the pointers the last walk found alive are read directly.
    if (!livePointersFresh_) {
      livePointers_.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) livePointers_[static_cast<std::size_t>(i)] = transforms_[i];
      livePointersFresh_ = true;
    }
    const eng::Transform* const* live = livePointers_.data();
    for (int i = 0; i < n; ++i)
      if (const eng::Transform* t = live[i]) out[static_cast<std::size_t>(i)] = t->position();
    return;
  }
  eng::JobHandle h = eng::JobSystem::ScheduleParallel(
      transforms_, 256, [out](int i, eng::TransformAccess& t) { out[static_cast<std::size_t>(i)] = t.position(); });
  eng::JobSystem::Complete(h);
  transforms_.CompleteJob();
}

bool CollisionSystem::KeepLastOrder(int n, bool& moved) {
  const float* frameKeys = lastKeys_.data();
  float* keys = sortKeys_.data();
  std::int32_t* slots = sortSlots_.data();
  for (int s = 0; s < n; ++s) keys[s] = frameKeys[slots[s]];
  // Targets that passed a neighbour move back into place; many moves mean a new order, which
  // the full sort finds faster.
  int moves = n;
  moved = false;
  for (int a = 1; a < n; ++a) {
    if (!(keys[a - 1] > keys[a])) continue;
    moved = true;
    const float key = keys[a];
    const std::int32_t slot = slots[a];
    int b = a - 1;
    for (; b >= 0 && keys[b] > key; --b) {
      if (--moves < 0) return false;
      keys[b + 1] = keys[b];
      slots[b + 1] = slots[b];
    }
    keys[b + 1] = key;
    slots[b + 1] = slot;
  }
  // Equal keys end in the order the network gives them, which only the network knows.
  for (int s = 1; s < n; ++s)
    if (!(keys[s - 1] < keys[s])) return false;
  return true;
}

bool CollisionSystem::SortSlots(int n) {
  std::span<const eng::Vector3> pos = positions_.AsReadOnly();
  const auto count = static_cast<std::size_t>(n);
  frameKeys_.resize(count);
  for (std::size_t i = 0; i < count; ++i) frameKeys_[i] = TargetSortKey(pos[i].z);
  // The same keys in the same registrations: a sort would repeat the last order, ties and all.
  if (orderKept_ && lastKeys_.size() == count && std::memcmp(lastKeys_.data(), frameKeys_.data(), count * sizeof(float)) == 0)
    return true;
  lastKeys_.swap(frameKeys_);
  bool moved = true;
  if (orderKept_ && KeepLastOrder(n, moved)) return !moved;
  float* keys = sortKeys_.data();
  std::int32_t* slots = sortSlots_.data();
  const int m = static_cast<int>(sortKeys_.size());
  for (int i = 0; i < n; ++i) {
    keys[i] = lastKeys_[static_cast<std::size_t>(i)];
    slots[i] = i;
  }
  for (int i = n; i < m; ++i) {
    keys[i] = kPaddingKey;
    slots[i] = -1;
  }
  Sort(n);
  orderKept_ = true;
  return false;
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
