#pragma once
// A list of transforms for parallel jobs, and the view each work item gets of its transform.
//
// When a job over the list is scheduled, every live transform's world pose, local pose and
// parent matrices are taken as they stand; each item reads those and writes only its own
// transform, so children are placed against their parents as they stood at schedule time and
// no item reads another's transform. A transform destroyed after it was added is skipped (the
// job never sees it) and reads as invalid here. Until the job is completed the main thread must
// not change those transforms, re-parent them, or read their position or rotation (local or
// world, matrices included): a read races with the job's writes as a change does. Either one
// asserts in debug builds and completes the job first in release builds. Once completed, the
// transforms read back what the job wrote.
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/jobs/ContainerFence.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/MathTypes.h"

namespace eng {

// A parent's pose as it stood when the job was scheduled.
struct ParentPose {
  Matrix4x4 toWorld{1.f};
  Matrix4x4 toParent{1.f};
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

// What a job knows of one transform.
struct TransformSlot {
  Transform* target = nullptr;  // null: destroyed, skipped
  const ParentPose* parent = nullptr;  // null for a root
};

// One work item's transform. Its own local values are read from the transform (no one else
// touches it while the job runs); world values go through the schedule-time parent pose.
class TransformAccess {
 public:
  explicit TransformAccess(const TransformSlot& slot) : t_(slot.target), p_(slot.parent) {}

  Vector3 localPosition() const { return t_->localPosition_; }
  Quaternion localRotation() const { return t_->localRotation_; }
  Vector3 position() const { return p_ ? Vector3(p_->toWorld * Vector4(t_->localPosition_, 1.f)) : t_->localPosition_; }
  Quaternion rotation() const { return p_ ? glm::normalize(p_->rotation * t_->localRotation_) : t_->localRotation_; }

  void SetPosition(const Vector3& p) { t_->localPosition_ = p_ ? Vector3(p_->toParent * Vector4(p, 1.f)) : p; }
  void SetRotation(const Quaternion& q) {
    t_->localRotation_ = p_ ? glm::normalize(glm::inverse(p_->rotation) * q) : glm::normalize(q);
  }
  void SetLocalPosition(const Vector3& p) { t_->localPosition_ = p; }
  void SetLocalRotation(const Quaternion& q) { t_->localRotation_ = glm::normalize(q); }

 private:
  Transform* t_;
  const ParentPose* p_;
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
  static void OnGuardedRead(const Transform* t);
  static void CompleteJobsTouching(const Transform* t, bool read);
  void Retire();

  std::vector<Ref<Transform>> refs_;
  std::vector<TransformSlot> slots_;
  std::vector<ParentPose> parents_;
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
        const TransformSlot& s = slots[static_cast<std::size_t>(i)];
        if (!s.target) return;
        TransformAccess access(s);
        fn(i, access);
      },
      dependsOn);
  transforms.EndSchedule(h);
  return h;
}

}  // namespace eng
