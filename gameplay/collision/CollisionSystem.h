#pragma once
// The registry of every hit target of a run, in flat parallel arrays (registration order),
// with a second set of arrays sorted by road z that every sweep and query reads. The level
// driver calls ManualUpdate once a frame; readers call EnsureDataIsReady first, so the sort
// runs at most once a frame unless a registration made the data dirty.
//
// The registry holds handles: a target whose object was destroyed (a pool clear at a level
// load) is never reached through it, reads as none, and is dropped at the next sync, as is an
// entry kept from an earlier pooled life of a re-spawned target. A target that is only
// despawned stays registered and reports itself inactive.
//
// Jobs that read the sorted arrays (the wheel's sweep, which runs between the wheel's update
// and late update) announce themselves with AddSortedReader: every registration, removal and
// rewrite of the sorted arrays first completes them.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeList.h"
#include "engine/jobs/TransformAccessArray.h"
#include "engine/math/MathTypes.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/collision/CollisionLib.h"
#include "gameplay/collision/TargetSort.h"
#include "gameplay/components/ColliderData.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/InterfaceRef.h"

class CollisionSystem : public MonoSingleton<CollisionSystem> {
 public:
  static constexpr int kInitialCapacity = 2000;
  // Up to this many targets the quicksort runs; above, the bitonic network.
  static constexpr int kQuicksortMax = 255;
  // Up to this many targets positions are read on the calling thread; above, by a parallel job.
  // Scheduling a transform job resolves every handle on the calling thread, which is most of
  // the loop's cost, so below this the job only adds the workers' wake-up (measured on the
  // collision benchmark at 2,000 and 10,000 targets).
  static constexpr int kPositionsInlineMax = 1 << 16;
  // Up to this many targets the sorted arrays are filled on the calling thread: a copy of a few
  // nanoseconds a slot. Filled by the workers, the arrays' inputs would sit in the workers'
  // caches, and the next frame's position step on this thread would wait for them (measured on
  // the collision benchmark's pipeline at 2,000 targets).
  static constexpr int kGatherInlineMax = 1 << 16;

  // Entry points on the live instance; nothing without one.
  static void Register(IHitable* target, eng::Transform* transform);
  static void Unregister(IHitable* target);
  static void RegisterBatch(const std::vector<IHitable*>* targets, const std::vector<eng::Transform*>* transforms);
  static void UnregisterAll();

  void AddTarget(IHitable* target, eng::Transform* transform);
  // The first occurrence only; nothing when absent.
  void RemoveTarget(IHitable* target);
  // Nothing when a list is missing or the counts differ.
  void AddTargetsBatch(const std::vector<IHitable*>* targets, const std::vector<eng::Transform*>* transforms);
  void RemoveAllTargets();

  void EnsureDataIsReady();
  void ManualUpdate();

  std::span<const eng::Vector3> QueryPositions() const { return queryPositions_.AsReadOnly(); }
  std::span<const std::uint32_t> QueryMasks() const { return queryMasks_.AsReadOnly(); }
  std::span<const ColliderData> QueryColliders() const { return queryColliders_.AsReadOnly(); }
  std::span<const std::int32_t> SortedIndices() const { return sortedIndices_.AsReadOnly(); }
  SortedTargets Sorted() const {
    return {QueryPositions(), QueryMasks(), QueryColliders(), queryNearZ_.AsReadOnly(), queryMinX_.AsReadOnly(),
            queryMaxX_.AsReadOnly(), queryZCells_.AsReadOnly(), zOrigin_, zCellsPerUnit_};
  }

  // None for an index out of range, a padding or stale slot, or a target that is gone.
  IHitable* GetTargetBySortedIndex(int sortedIndex) const;

  // A job that reads the sorted arrays until it completes.
  void AddSortedReader(const eng::JobHandle& job);

  int TargetCount() const { return static_cast<int>(targets_.size()); }
  int LastSyncFrame() const { return lastSyncFrame_; }
  bool IsDirty() const { return isDirty_; }
  // Times the sync ran since creation.
  int SyncCount() const { return syncCount_; }

  // Which form runs the bitonic network (all give one order). The single job is the default:
  // the fastest on the collision benchmark at 2,000 and 10,000 targets.
  void SetBitonicForm(BitonicForm form) { bitonicForm_ = form; }
  BitonicForm GetBitonicForm() const { return bitonicForm_; }

  // Where the last sync spent its time, in microseconds: dropping gone entries, sizing the
  // arrays, the position job (with the sort keys), the sort, filling the sorted arrays.
  struct SyncTimings {
    double Prune = 0, Keys = 0, Positions = 0, Sort = 0, Gather = 0;
  };
  const SyncTimings& LastTimings() const { return timings_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    InterfaceRef<IHitable> Target;
    IHitable* Hitable = nullptr;  // what Target resolves to while its component lives
    eng::Ref<eng::GameObject> Owner;  // the target's object, for its pooled life
    std::uint32_t Spawn = 0;
    bool Live() const {
      const eng::GameObject* go = Owner.Get();
      return go != nullptr && go->SpawnGeneration() == Spawn;
    }
  };

  void CompleteSortedReaders();
  void RemoveAt(int index);
  // Whether it walked the entries (the World's objects changed since the last walk).
  bool PruneGone();
  void ReadPositions(int n);
  // Sorts keys and slots for n targets; the last frame's order is kept when it still holds.
  // True when the slots are those of the last sync, unmoved.
  bool SortSlots(int n);
  // The last order with this frame's keys (lastKeys_), when they are all distinct and still ascending
  // after a few neighbour moves: the only order a full sort could give. `moved`: whether a
  // target had to move.
  bool KeepLastOrder(int n, bool& moved);
  void Sort(int n);
  void BuildZIndex(int n);
  void CreateContainers();
  void DisposeContainers();

  std::vector<Entry> targets_;
  eng::TransformAccessArray transforms_{0};
  eng::NativeList<eng::Vector3> positions_;
  eng::NativeList<std::uint32_t> masks_;
  eng::NativeList<ColliderData> colliders_;
  eng::NativeList<eng::Vector3> queryPositions_;
  eng::NativeList<std::uint32_t> queryMasks_;
  eng::NativeList<ColliderData> queryColliders_;
  eng::NativeList<std::int32_t> sortedIndices_;
  // The swept queries' quick rejection per sorted slot (SortedTargets).
  eng::NativeList<float> queryNearZ_;
  eng::NativeList<float> queryMinX_;
  eng::NativeList<float> queryMaxX_;
  // The sorted positions' z index (SortedTargets::ZCells); empty when a z is not a number.
  eng::NativeList<std::int32_t> queryZCells_;
  float zOrigin_ = 0.f;
  float zCellsPerUnit_ = 0.f;
  // The sort's key and index arrays, padded to a power of two; kept between frames.
  std::vector<float> sortKeys_;
  std::vector<std::int32_t> sortSlots_;
  // sortSlots_ holds the last full order of these registrations (none changed since).
  bool orderKept_ = false;
  // The keys that order was made for, by registration, and this frame's.
  std::vector<float> lastKeys_;
  std::vector<float> frameKeys_;
  // The transforms as the last walk of the entries found them alive: valid until the World's
  // objects change (PruneGone then walks again) or a registration changes.
  std::vector<const eng::Transform*> livePointers_;
  bool livePointersFresh_ = false;

  int lastSyncFrame_ = -1;
  bool isDirty_ = false;
  int syncCount_ = 0;
  std::uint64_t prunedAtVersion_ = 0;
  std::uint64_t prunedInWorld_ = 0;
  BitonicForm bitonicForm_ = BitonicForm::SingleJob;
  SyncTimings timings_;
};
