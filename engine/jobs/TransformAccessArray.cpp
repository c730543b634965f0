#include "engine/jobs/TransformAccessArray.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
// Arrays whose transforms are guarded by a job not yet retired (main thread).
std::vector<TransformAccessArray*>& Guarded() {
  static std::vector<TransformAccessArray*> arrays;
  return arrays;
}
}  // namespace

TransformAccessArray::TransformAccessArray(int capacity) { refs_.reserve(static_cast<std::size_t>(std::max(0, capacity))); }

TransformAccessArray::~TransformAccessArray() {
  CompleteJob();
  fence_.BeforeWrite();
}

void TransformAccessArray::SetCapacity(int capacity) {
  CompleteJob();
  fence_.BeforeWrite();
  refs_.reserve(static_cast<std::size_t>(std::max(0, capacity)));
}

void TransformAccessArray::Add(Transform* t) {
  CompleteJob();
  fence_.BeforeWrite();
  refs_.emplace_back(t);
}

void TransformAccessArray::RemoveAtSwapBack(int index) {
  assert(index >= 0 && index < length());
  if (index < 0 || index >= length()) return;
  CompleteJob();
  fence_.BeforeWrite();
  refs_[static_cast<std::size_t>(index)] = refs_.back();
  refs_.pop_back();
}

void TransformAccessArray::Clear() {
  CompleteJob();
  fence_.BeforeWrite();
  refs_.clear();
}

Transform* TransformAccessArray::operator[](int index) const {
  if (index < 0 || index >= length()) return nullptr;
  return refs_[static_cast<std::size_t>(index)].Get();
}

std::vector<int> TransformAccessArray::InvalidIndices() const {
  std::vector<int> out;
  for (int i = 0; i < length(); ++i)
    if (!IsValid(i)) out.push_back(i);
  return out;
}

void TransformAccessArray::CompleteJob() {
  if (!job_.IsEmpty()) JobSystem::Wait(job_);
  job_ = {};
  Retire();
}

std::span<TransformSlot> TransformAccessArray::BeginJob() {
  CompleteJob();
  Transform::jobWriteHook = &TransformAccessArray::OnGuardedWrite;
  Transform::jobReadHook = &TransformAccessArray::OnGuardedRead;
  slots_.resize(refs_.size());
  parents_.clear();
  // Room for a parent per transform, so the poses' addresses hold while they are added (the
  // vector keeps its capacity from frame to frame). Neighbours that share a parent (a crowd under
  // one root) share its pose: the matrix and its inverse are worked out once per run of them.
  parents_.reserve(refs_.size());
  const Transform* lastParent = nullptr;
  for (std::size_t i = 0; i < refs_.size(); ++i) {
    Transform* t = refs_[i].Get();
    slots_[i] = TransformSlot{t, nullptr};
    Transform* p = t ? t->parent() : nullptr;
    if (p == nullptr) continue;
    if (p != lastParent) {
      lastParent = p;
      ParentPose& pose = parents_.emplace_back();
      pose.toWorld = p->localToWorldMatrix();
      pose.toParent = glm::inverse(pose.toWorld);
      pose.rotation = p->rotation();
    }
    slots_[i].parent = &parents_.back();
  }
  guarded_ = true;
  Transform::jobsWritingTransforms.fetch_add(1, std::memory_order_relaxed);
  Guarded().push_back(this);
  return slots_;
}

void TransformAccessArray::EndSchedule(const JobHandle& job) { job_ = job; }

void TransformAccessArray::Retire() {
  if (!guarded_) return;
  guarded_ = false;
  Transform::jobsWritingTransforms.fetch_sub(1, std::memory_order_relaxed);
  auto& g = Guarded();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void TransformAccessArray::RetireCompleted() {
  auto arrays = Guarded();
  for (TransformAccessArray* a : arrays)
    if (a->job_.IsCompleted()) a->CompleteJob();
}

void TransformAccessArray::OnGuardedWrite(Transform* t) { CompleteJobsTouching(t, false); }

void TransformAccessArray::OnGuardedRead(const Transform* t) {
  // A job may read transforms outside its own list (its own items go through TransformAccess);
  // only the main thread waits here.
  if (JobSystem::InsideJob()) return;
  CompleteJobsTouching(t, true);
}

void TransformAccessArray::CompleteJobsTouching(const Transform* t, [[maybe_unused]] bool read) {
  auto arrays = Guarded();
  for (TransformAccessArray* a : arrays) {
    if (a->job_.IsCompleted()) {
      a->CompleteJob();
      continue;
    }
    const bool touches = std::any_of(a->slots_.begin(), a->slots_.end(), [t](const TransformSlot& s) { return s.target == t; });
    if (!touches) continue;
    if (read)
      assert(false && "a transform was read while a job writes it; complete the job first");
    else
      assert(false && "a transform was changed while a job writes it; complete the job first");
    a->CompleteJob();
  }
}

}  // namespace eng
