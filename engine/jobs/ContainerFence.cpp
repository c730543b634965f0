#include "engine/jobs/ContainerFence.h"

#include <algorithm>
#include <cassert>

#include "engine/jobs/JobSystem.h"

namespace eng {

void ContainerFence::AddReader(const JobHandle& job) {
  if (job.IsEmpty() || job.IsCompleted()) return;
  // Finished readers are dropped so the list stays as long as the jobs in flight.
  readers_.erase(std::remove_if(readers_.begin(), readers_.end(), [](const JobHandle& h) { return h.IsCompleted(); }),
                 readers_.end());
  readers_.push_back(job);
}

void ContainerFence::AddWriter(const JobHandle& job) {
  // One writer at a time: a new writer was scheduled after (or depending on) the last one.
  writer_ = job.IsCompleted() ? JobHandle{} : job;
}

void ContainerFence::CompleteForWrite() {
  for (const JobHandle& h : readers_) {
    if (!h.IsCompleted()) {
      assert(declared_ && "a container was changed while a job reads it and no reader fence was declared");
      JobSystem::Wait(h);
    }
  }
  readers_.clear();
  CompleteWriter();
}

void ContainerFence::CompleteWriter() {
  JobSystem::Wait(writer_);
  writer_ = {};
}

}  // namespace eng
