#pragma once
// A handle to a scheduled job. An empty handle, or one whose job was recycled after it was
// completed, reads as completed.
#include <cstdint>

namespace eng {

struct JobNode;

class JobHandle {
 public:
  JobHandle() = default;

  // Waits for the job (the calling thread helps with queued work) and rethrows what the job,
  // or a job it depended on, threw. Main thread only; calling it inside a job asserts.
  void Complete();
  bool IsCompleted() const;
  bool IsEmpty() const { return node_ == nullptr; }

  bool operator==(const JobHandle& o) const { return node_ == o.node_ && generation_ == o.generation_; }

 private:
  friend class JobSystem;
  JobHandle(JobNode* node, std::uint32_t generation) : node_(node), generation_(generation) {}
  JobNode* node_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
