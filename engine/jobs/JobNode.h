#pragma once
// The scheduler's record of one job. Pooled; a generation tells a live job from a recycled one.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>

namespace eng {

struct JobNode;

// One edge "this node waits for another"; it lives in the waiting node and is pushed onto the
// list of the node it waits for.
struct JobLink {
  JobNode* waiter = nullptr;
  JobLink* next = nullptr;
};

struct alignas(64) JobNode {
  using RunFn = void (*)(void* payload, int begin, int end);
  using DestroyFn = void (*)(void* payload);
  using RunPhaseFn = void (*)(void* payload, int phase, int begin, int end);
  static constexpr std::size_t kInlinePayload = 192;
  static constexpr int kMaxLinks = 4;
  // The loop's blocks are split into contiguous ranges, one per thread, each with its own
  // counter: a thread takes its own range's blocks first (the same slice of the data in every
  // phase of a chain, so it stays in that core's cache), then helps with the others.
  static constexpr int kMaxRanges = 16;

  // ---- set on the main thread before the node is published, read-only afterwards
  RunFn run = nullptr;
  DestroyFn destroy = nullptr;
  void* payload = nullptr;
  int count = 0;  // work items; 0 for a node that only joins dependencies
  int batch = 1;
  int ranges = 1;
  int phases = 0;  // > 0: a phased loop, whose blocks of one phase all finish before the next starts
  RunPhaseFn runPhase = nullptr;
  std::uint32_t generation = 1;
  bool observed = false;  // main thread: Complete saw its outcome
  bool live = false;      // main thread: scheduled and not yet recycled
  bool recyclable = false;  // main thread: scratch of the sweep
  int linksUsed = 0;
  JobLink links[kMaxLinks];
  std::atomic<int> errorState{0};  // 0 none, 1 being written, 2 set
  std::exception_ptr error;
  alignas(16) unsigned char storage[kInlinePayload];

  // ---- shared between threads, each on its own line
  struct alignas(64) Range {
    std::atomic<int> next{0};  // next block to claim
    int end = 0;               // one past the range's last block
  };
  Range range[kMaxRanges];
  alignas(64) std::atomic<int> unfinished{0};  // items not yet run
  std::atomic<int> waitCount{0};               // dependencies not finished, +1 while scheduling
  alignas(64) std::atomic<std::uint32_t> done{0};  // futex word: 1 once finished
  std::atomic<int> waiters{0};
  std::atomic<JobLink*> dependents{nullptr};

  // A phased loop. Each thread that joins owns one block (in join order) and runs it in every
  // phase, so a block's slice of the data stays in one core's cache; blocks without an owner,
  // and blocks whose owner is late, are run by a thread that waits for them. A block's own line
  // holds how many of its phases have been taken, which only its owner touches while all goes
  // well. The barrier is a counter of finished blocks over all phases, written only by threads
  // that finish a block, and a word on its own line that the thread finishing a phase's last
  // block advances: the waiters spin on that word, not on the counter the others write. Kept
  // with the node when it is recycled, so a phased loop allocates only when it has more blocks
  // than any before it on this node.
  struct alignas(64) PhaseBlock {
    std::atomic<int> claimed{0};  // phases of this block taken by a thread
  };
  std::unique_ptr<PhaseBlock[]> phaseBlock;
  int phaseBlocks = 0;  // blocks in each phase
  int blockCapacity = 0;
  alignas(64) std::atomic<int> joined{0};  // threads that joined the loop
  alignas(64) std::atomic<int> blocksFinished{0};
  alignas(64) std::atomic<int> phasesDone{0};  // phase p may start once this reaches p

  static JobLink* Closed() { return reinterpret_cast<JobLink*>(std::uintptr_t{1}); }
  bool Failed() const { return errorState.load(std::memory_order_acquire) == 2; }
  // First failure wins; later ones are dropped.
  void SetError(std::exception_ptr e) {
    int expected = 0;
    if (errorState.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
      error = std::move(e);
      errorState.store(2, std::memory_order_release);
    }
  }
};

}  // namespace eng
