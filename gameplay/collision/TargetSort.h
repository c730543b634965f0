#pragma once
// Sorting the collision system's targets by road z. The sort works on two flat arrays, the
// key (the slot's z) and the registration index; the other arrays follow by index afterwards,
// which moves them exactly as swapping all four together would.
//
// Up to 255 targets: one quicksort with a median of three and an explicit stack. Above: the
// bitonic network over the next power of two, padded with keys that sort last. The network is
// fixed, so equal keys end in the same order whichever form runs it:
//   - ParallelSortManager::ScheduleBitonicSort: one parallel job per phase, chained;
//   - ParallelSortManager::RunBitonicRegion: one phased job whose threads meet between the
//     phases that cross blocks (phases inside a block run without meeting);
//   - ParallelSortTargetsJob: every phase in one job.
#include <cstdint>
#include <limits>
#include <span>

#include "engine/jobs/JobHandle.h"

struct SortKeys {
  std::span<float> Keys;
  std::span<std::int32_t> Indices;
};

// The key of a slot: its z, with anything not below the padding key (NaN, +inf, the largest
// float) just under it, so padding can never sort in front of a target.
inline float TargetSortKey(float z) {
  constexpr float kBelowPadding = 3.4028233e38f;
  return z < kBelowPadding ? z : kBelowPadding;
}
inline constexpr float kPaddingKey = std::numeric_limits<float>::max();

// The quicksort over slots 0..Count-1.
struct SortTargetsJob {
  SortKeys Data;
  int Count = 0;
  void Execute();
};

// The whole padded network in one job; Data holds a power-of-two count of slots.
struct ParallelSortTargetsJob {
  SortKeys Data;
  void Execute();
};

enum class BitonicForm { Phased, Region, SingleJob };

class ParallelSortManager {
 public:
  // The smallest power of two not below n (n >= 1).
  static int PaddedLength(int n);
  // Phases of the network over m slots: log2(m) * (log2(m) + 1) / 2.
  static int PhaseCount(int m);
  // One compare-swap phase (j, k) over pairs [pairBegin, pairEnd) of m / 2.
  static void RunPhase(float* keys, std::int32_t* indices, int j, int k, int pairBegin, int pairEnd);

  // Chains one parallel job per phase over Data (a power-of-two count) and returns the last.
  static eng::JobHandle ScheduleBitonicSort(SortKeys data, eng::JobHandle dependsOn = {});
  // Runs the network as one phased job sized for `participants` threads and returns when it
  // is done.
  static void RunBitonicRegion(SortKeys data, int participants);
};
