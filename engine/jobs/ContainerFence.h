#pragma once
// The jobs that use a container right now. Jobs reach a container's memory through the spans
// they were given; the container's own methods run on the main thread, and every one that
// writes, resizes or removes first completes the jobs reading (and writing) it. Reads wait for
// a job writing it.
//
// A container whose owner expects main-thread writes while its readers may still run (a
// registration during a sweep) declares a reader fence: the write then completes the readers
// quietly. Without the declaration a write that meets a running reader is a programming error:
// it asserts in debug builds and completes the readers in release builds.
#include <vector>

#include "engine/jobs/JobHandle.h"

namespace eng {

class ContainerFence {
 public:
  void AddReader(const JobHandle& job);
  void AddWriter(const JobHandle& job);
  void DeclareReaderFence(bool declared = true) { declared_ = declared; }
  bool readerFenceDeclared() const { return declared_; }
  // Jobs recorded and possibly still running.
  bool Busy() const { return !readers_.empty() || !writer_.IsEmpty(); }

  void BeforeWrite() {
    if (Busy()) [[unlikely]] CompleteForWrite();
  }
  void BeforeRead() {
    if (!writer_.IsEmpty()) [[unlikely]] CompleteWriter();
  }

 private:
  void CompleteForWrite();
  void CompleteWriter();
  std::vector<JobHandle> readers_;
  JobHandle writer_;
  bool declared_ = false;
};

}  // namespace eng
