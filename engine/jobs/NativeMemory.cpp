/*
 * Serves Temp requests from a per-thread stack of chunks and the other kinds from the heap, with a
 * header in front of each heap block that links it into a shared registry. Free takes the same two
 * routes, and ReportLeaks walks the links to name what is still alive. Blocks waiting for a job
 * sit in a queue that is emptied by later heap allocations and by EndFrame, which then resets the
 * calling thread's arena.
 */
#include "engine/jobs/NativeMemory.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/jobs/JobFrameHooks.h"
#include "engine/jobs/JobSystem.h"

namespace eng {

namespace {

// ---------------------------------------------------------------- scratch arena (one per thread)
// Temporary memory is freed in the call that made it, so the arena works as a stack: freeing
// the top rewinds it, and a hole left by an out-of-order free is taken back when everything
// above it is gone.
class ScratchArena {
 public:
  static constexpr std::size_t kChunk = 256 * 1024;

  void* Allocate(std::size_t bytes, std::size_t alignment) {
    // Taken before current_ can move to another chunk, so that freeing this entry rewinds to the
    // exact earlier position, padding included.
    const std::size_t chunkBefore = current_, offsetBefore = offset_;
    auto take = [&](std::size_t start) {
      void* p = chunks_[current_].data.get() + start;
      entries_.push_back({p, chunkBefore, offsetBefore, false});
      offset_ = start + bytes;
      ++live_;
      return p;
    };
    if (!chunks_.empty()) {
      auto base = reinterpret_cast<std::uintptr_t>(chunks_[current_].data.get());
      // The address is rounded up, not the offset, because the chunk's base may be less aligned
      // than the request. With a base that is a multiple of 16, offset 10 and alignment 16 give
      // start 16; 20 bytes then move offset_ to 36, and freeing them restores 10. The mask needs a
      // power-of-two alignment.
      const std::size_t start = ((base + offset_ + alignment - 1) & ~(alignment - 1)) - base;
      if (start + bytes <= chunks_[current_].size) return take(start);
    }
    // Chunks after the current one are unused: take one big enough, or add one.
    for (std::size_t k = chunks_.empty() ? 0 : current_ + 1; k < chunks_.size(); ++k) {
      // Adding the whole alignment covers the worst padding at the chunk's start. Chunks passed
      // over as too small stay idle until frees or Reset move current_ back below them.
      if (chunks_[k].size >= bytes + alignment) {
        current_ = k;
        offset_ = 0;
        return take(AlignedStart(alignment));
      }
    }
    const std::size_t size = std::max(kChunk, bytes + alignment);
    // Growing the vector moves the Chunk records but not their buffers, so pointers already handed
    // out stay valid.
    chunks_.push_back(Chunk{std::make_unique<unsigned char[]>(size), size});
    current_ = chunks_.size() - 1;
    offset_ = 0;
    return take(AlignedStart(alignment));
  }

  std::size_t AlignedStart(std::size_t alignment) const {
    auto base = reinterpret_cast<std::uintptr_t>(chunks_[current_].data.get());
    return ((base + alignment - 1) & ~(alignment - 1)) - base;
  }

  void Free(void* p) {
    // Searching from the newest entry finds the block at once when frees run in reverse order. A
    // pointer with no live entry, such as one from before a Reset, marks nothing.
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].ptr == p && !entries_[i].freed) {
        entries_[i].freed = true;
        --live_;
        break;
      }
    }
    // If A, B and C are allocated and B is freed first, nothing moves. Freeing C then pops C and B
    // together, and the offset returns to the end of A.
    while (!entries_.empty() && entries_.back().freed) {
      current_ = entries_.back().chunk;
      offset_ = entries_.back().offsetBefore;
      entries_.pop_back();
    }
  }

  int live() const { return live_; }

  // Every pointer the arena handed out becomes invalid here, whether it was freed or not.
  void Reset() {
    entries_.clear();
    live_ = 0;
    current_ = 0;
    offset_ = 0;
    // Keep one chunk as large as everything this frame needed.
    std::size_t total = 0;
    for (auto& c : chunks_) total += c.size;
    if (chunks_.size() > 1) {
      chunks_.clear();
      // Chunks of 256 KiB and 300 KiB become one of 556 KiB, so a similar next frame fits without
      // adding chunks.
      chunks_.push_back(Chunk{std::make_unique<unsigned char[]>(total), total});
    }
  }

  std::size_t capacity() const {
    std::size_t total = 0;
    for (auto& c : chunks_) total += c.size;
    return total;
  }

 private:
  struct Chunk {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
  };
  struct Entry {
    void* ptr;
    std::size_t chunk;
    std::size_t offsetBefore;
    bool freed;
  };
  std::vector<Chunk> chunks_;
  std::vector<Entry> entries_;
  std::size_t current_ = 0;
  std::size_t offset_ = 0;
  int live_ = 0;
};

// Temp memory must be freed on the thread that allocated it, as another thread's arena has no
// entry for it.
thread_local ScratchArena tlsScratch;

// ---------------------------------------------------------------- tracked heap blocks
struct alignas(64) BlockHeader {
  BlockHeader* prev;
  BlockHeader* next;
  std::size_t bytes;
  const char* label;
  Allocator kind;
  unsigned offset;  // from the start of the malloc'd block to the user pointer
};

struct Registry {
  // Guards the block list and both counters. The deferred queue is used without it, which is why
  // that queue must stay on the main thread.
  std::mutex mutex;
  BlockHeader* head = nullptr;
  int persistent = 0;
  int tempJob = 0;
  struct Deferred {
    void* p;
    Allocator kind;
    JobHandle job;
  };
  std::vector<Deferred> deferred;  // main thread
};

Registry& Reg() {
  static Registry* r = new Registry;  // outlives every static owner of native memory
  return *r;
}

// Valid only for heap blocks; scratch pointers have no header.
BlockHeader* HeaderOf(void* p) { return reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(p) - sizeof(BlockHeader)); }

}  // namespace

void* NativeMemory::Allocate(std::size_t bytes, std::size_t alignment, Allocator kind, const char* label) {
  alignment = std::max<std::size_t>(alignment, alignof(std::max_align_t));
  if (!JobSystem::InsideJob()) JobFrameHooks::EnsureForCurrentWorld();
  // Asking for at least one byte gives each live scratch block its own address, which
  // ScratchArena::Free needs to tell entries apart.
  if (kind == Allocator::Temp) return tlsScratch.Allocate(std::max<std::size_t>(bytes, 1), alignment);
  CollectDeferred();
  // The header sits right before the user pointer; both stay aligned, and the size is a
  // multiple of the alignment as aligned_alloc requires.
  alignment = std::max(alignment, alignof(BlockHeader));
  const std::size_t lead = ((sizeof(BlockHeader) + alignment - 1) / alignment) * alignment;
  // For 100 bytes at alignment 64, lead is 64 and the total 164 rounds up to 192. At alignment
  // 128, lead is 128 and the header fills its second half.
  auto* raw = static_cast<unsigned char*>(std::aligned_alloc(alignment, ((lead + bytes + alignment - 1) / alignment) * alignment));
  if (!raw) throw std::bad_alloc();
  unsigned char* user = raw + lead;
  auto* h = reinterpret_cast<BlockHeader*>(user - sizeof(BlockHeader));
  h->bytes = bytes;
  h->label = label ? label : "native memory";
  h->kind = kind;
  h->offset = static_cast<unsigned>(lead);
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  h->prev = nullptr;
  h->next = r.head;
  if (r.head) r.head->prev = h;
  r.head = h;
  (kind == Allocator::Persistent ? r.persistent : r.tempJob)++;
  return user;
}

void NativeMemory::Free(void* p, Allocator kind) {
  if (!p) return;
  if (kind == Allocator::Temp) {
    tlsScratch.Free(p);
    return;
  }
  // From here on `kind` no longer matters: the counter to lower comes from the header, so it
  // matches the one raised at allocation.
  BlockHeader* h = HeaderOf(p);
  Registry& r = Reg();
  {
    std::lock_guard lock(r.mutex);
    if (h->prev) h->prev->next = h->next; else r.head = h->next;
    if (h->next) h->next->prev = h->prev;
    (h->kind == Allocator::Persistent ? r.persistent : r.tempJob)--;
  }
  // The user pointer lies `offset` bytes into the block, and std::free needs the start that
  // aligned_alloc returned.
  std::free(static_cast<unsigned char*>(p) - h->offset);
}

void NativeMemory::FreeAfter(void* p, Allocator kind, JobHandle job) {
  if (!p) return;
  if (job.IsCompleted()) {
    Free(p, kind);
    return;
  }
  assert(kind != Allocator::Temp && "temporary memory cannot outlive its call");
  Reg().deferred.push_back({p, kind, job});
}

void NativeMemory::CollectDeferred() {
  // Heap allocations made inside a job also get here, and must not touch the unlocked queue.
  if (JobSystem::InsideJob()) return;
  auto& d = Reg().deferred;
  if (d.empty()) return;
  std::vector<Registry::Deferred> ready;
  auto keep = std::remove_if(d.begin(), d.end(), [&](const Registry::Deferred& e) {
    if (!e.job.IsCompleted()) return false;
    // Copied out because remove_if leaves unspecified values behind the kept entries, so they
    // could not be freed from there.
    ready.push_back(e);
    return true;
  });
  d.erase(keep, d.end());
  for (auto& e : ready) Free(e.p, e.kind);
}

int NativeMemory::LiveCount(Allocator kind) {
  if (kind == Allocator::Temp) return tlsScratch.live();
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  return kind == Allocator::Persistent ? r.persistent : r.tempJob;
}

int NativeMemory::ReportLeaks() {
  // Blocks still queued in `deferred` are counted too, since they stay linked until Free runs.
  Registry& r = Reg();
  std::vector<std::string> lines;
  {
    std::lock_guard lock(r.mutex);
    for (BlockHeader* h = r.head; h; h = h->next)
      lines.push_back(fmt::format("native memory leak: {} ({} bytes, {})", h->label, h->bytes,
                                  h->kind == Allocator::Persistent ? "persistent" : "job lifetime"));
  }
  // Logging waits until the registry lock is released, so the logger never runs while it is held.
  for (auto& l : lines) Log::Warning("{}", l);
  return static_cast<int>(lines.size());
}

void NativeMemory::EndFrame() {
  // Only heap blocks are collected here; the scratch warning and reset concern the calling
  // thread's arena alone.
  CollectDeferred();
  if (tlsScratch.live() > 0)
    Log::Warning("{} temporary native allocation(s) outlived their frame", tlsScratch.live());
  tlsScratch.Reset();
}

std::size_t NativeMemory::ScratchCapacity() { return tlsScratch.capacity(); }

}  // namespace eng
