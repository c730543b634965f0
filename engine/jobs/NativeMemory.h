#pragma once
// Memory of native containers by lifetime:
//   Temp        freed within the call that made it; taken from a per-frame scratch arena
//   TempJob     lives as long as the jobs that use it (a few frames at most); heap
//   Persistent  lives until its owner frees it; heap, and reported at shutdown if never freed
// Allocation and freeing are main-thread operations; jobs only use the memory.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/jobs/JobHandle.h"

namespace eng {

enum class Allocator { Temp, TempJob, Persistent };
enum class NativeArrayOptions { ClearMemory, UninitializedMemory };

class NativeMemory {
 public:
  static void* Allocate(std::size_t bytes, std::size_t alignment, Allocator kind, const char* label);
  static void Free(void* p, Allocator kind);
  // Frees once `job` has completed (checked at every frame fence and on later allocations).
  static void FreeAfter(void* p, Allocator kind, JobHandle job);

  // Live allocations of a kind (Temp: not yet freed this frame).
  static int LiveCount(Allocator kind);
  // Logs every Persistent and TempJob allocation still alive ("native memory leak: ...") and
  // answers how many there were.
  static int ReportLeaks();
  // End of frame: temporary memory still alive is reported and the scratch arena is reset.
  static void EndFrame();
  // Bytes the scratch arena holds (it grows to the largest frame's need, then stays).
  static std::size_t ScratchCapacity();
  // Frees what FreeAfter queued for completed jobs.
  static void CollectDeferred();
};

}  // namespace eng
