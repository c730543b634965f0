#pragma once
// A list of transforms for parallel jobs, and the view each work item gets of its transform.
//
// When a job over the list is scheduled, every live transform's world pose, local pose and
// parent matrices are taken as they stand; each item reads those and writes only its own
// transform, so children are placed against their parents as they stood at schedule time and
// no item reads another's transform. A transform destroyed after it was added is skipped (the
// job never sees it) and reads as invalid here. Until the job is completed the main thread must
// not change those transforms or re-parent them: doing so asserts in debug builds and completes
// the job first in release builds. Once completed, the transforms read back what the job wrote.
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/jobs/ContainerFence.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/MathTypes.h"

namespace eng {

// What a job knows of one transform.
struct TransformSlot {
  Transform* target = nullptr;  // null: destroyed, skipped
  bool hasParent = false;
  Matrix4x4 parentToWorld{1.f};
  Matrix4x4 worldToParent{1.f};
  Quaternion parentRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 position{0.f};
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 localPosition{0.f};
  Quaternion localRotation{1.f, 0.f, 0.f, 0.f};
};

// One work item's transform: reads come from the schedule-time pose, writes go to the transform.
class TransformAccess {
 public:
  explicit TransformAccess(TransformSlot& slot) : s_(&slot) {}

  Vector3 position() const { return s_->position; }
  Quaternion rotation() const { return s_->rotation; }
  Vector3 localPosition() const { return s_->localPosition; }
  Quaternion localRotation() const { return s_->localRotation; }

  void SetPosition(const Vector3& p) {
    s_->position = p;
    s_->localPosition = s_->hasParent ? Vector3(s_->worldToParent * Vector4(p, 1.f)) : p;
    s_->target->localPosition_ = s_->localPosition;
  }
  void SetRotation(const Quaternion& q) {
    s_->rotation = glm::normalize(q);
    s_->localRotation = s_->hasParent ? glm::normalize(glm::inverse(s_->parentRotation) * q) : s_->rotation;
    s_->target->localRotation_ = s_->localRotation;
  }
  void SetLocalPosition(const Vector3& p) {
    s_->localPosition = p;
    s_->position = s_->hasParent ? Vector3(s_->parentToWorld * Vector4(p, 1.f)) : p;
    s_->target->localPosition_ = p;
  }
  void SetLocalRotation(const Quaternion& q) {
    s_->localRotation = glm::normalize(q);
    s_->rotation = s_->hasParent ? glm::normalize(s_->parentRotation * s_->localRotation) : s_->localRotation;
    s_->target->localRotation_ = s_->localRotation;
  }

 private:
  TransformSlot* s_;
};

class TransformAccessArray {
 public:
  explicit TransformAccessArray(int capacity = 0);
  ~TransformAccessArray();
  TransformAccessArray(const TransformAccessArray&) = delete;
  TransformAccessArray& operator=(const TransformAccessArray&) = delete;

  int length() const { return static_cast<int>(refs_.size()); }
  int capacity() const { return static_cast<int>(refs_.capacity()); }
  void SetCapacity(int capacity);
  void Add(Transform* t);
  // The last transform moves into `index`.
  void RemoveAtSwapBack(int index);
  void Clear();
  // Null when the transform was destroyed.
  Transform* operator[](int index) const;
  bool IsValid(int index) const { return (*this)[index] != nullptr; }
  // Indices whose transform was destroyed, ascending.
  std::vector<int> InvalidIndices() const;

  ContainerFence& fence() { return fence_; }
  // The last job scheduled over these transforms.
  const JobHandle& job() const { return job_; }

  // Main thread: completes the job over these transforms and lifts its guard.
  void CompleteJob();

  // Takes the schedule-time poses and guards the transforms; used by JobSystem.
  std::span<TransformSlot> BeginJob();
  void EndSchedule(const JobHandle& job);

  // Guards lifted for every array whose job has completed (the frame fence calls it).
  static void RetireCompleted();

 private:
  static void OnGuardedWrite(Transform* t);
  void Retire();

  std::vector<Ref<Transform>> refs_;
  std::vector<TransformSlot> slots_;
  JobHandle job_;
  bool guarded_ = false;
  ContainerFence fence_;
};

// `fn(index, TransformAccess&)` for every live transform of the array, in blocks of `batchSize`.
template <typename F>
JobHandle JobSystem::ScheduleParallel(TransformAccessArray& transforms, int batchSize, F&& fn, JobHandle dependsOn) {
  std::span<TransformSlot> slots = transforms.BeginJob();
  JobHandle h = ScheduleParallel(
      static_cast<int>(slots.size()), batchSize,
      [slots, fn = std::forward<F>(fn)](int i) mutable {
        TransformSlot& s = slots[static_cast<std::size_t>(i)];
        if (!s.target) return;
        TransformAccess access(s);
        fn(i, access);
      },
      dependsOn);
  transforms.EndSchedule(h);
  return h;
}

}  // namespace eng
