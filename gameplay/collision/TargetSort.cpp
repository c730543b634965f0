#include "gameplay/collision/TargetSort.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/jobs/JobSystem.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "gameplay/collision/CpuFeatures.h"
#if DOVALETH_HAVE_AVX2_PATHS
#include <immintrin.h>
#endif

namespace {

inline void Swap(float* k, std::int32_t* ix, int a, int b) {
  std::swap(k[a], k[b]);
  std::swap(ix[a], ix[b]);
}

// Pair p compares slot i = p + (p & ~(j - 1)) with i + j; a run of pairs inside one block of 2j
// slots shares its direction: `run(ascending, keysA, indicesA, keysB, indicesB, length)`.
template <typename Run>
inline void ForEachRun(float* keys, std::int32_t* indices, int j, int k, int pairBegin, int pairEnd, Run run) {
  for (int p = pairBegin; p < pairEnd;) {
    const int runEnd = std::min(pairEnd, (p | (j - 1)) + 1);
    const int i = p + (p & ~(j - 1));
    run((i & k) == 0, keys + i, indices + i, keys + i + j, indices + i + j, runEnd - p);
    p = runEnd;
  }
}

// Slots [t, len) of a run, one at a time.
template <bool Ascending>
inline void CompareSwapTail(float* __restrict ka, std::int32_t* __restrict ia, float* __restrict kb,
                            std::int32_t* __restrict ib, int t, int len) {
  for (; t < len; ++t) {
    const float x = ka[t];
    const float y = kb[t];
    const std::int32_t xi = ia[t];
    const std::int32_t yi = ib[t];
    const bool s = Ascending ? (x > y) : (x <= y);
    ka[t] = s ? y : x;
    kb[t] = s ? x : y;
    ia[t] = s ? yi : xi;
    ib[t] = s ? xi : yi;
  }
}

// Ascending runs swap when the first key is greater; descending runs when it is not greater,
// so equal keys are exchanged there (the network's own rule). Keys are never NaN here
// (TargetSortKey), so the vector compares decide exactly as the scalar ones.
template <bool Ascending>
void CompareSwapRun(float* __restrict ka, std::int32_t* __restrict ia, float* __restrict kb,
                    std::int32_t* __restrict ib, int len) {
  int t = 0;
#if defined(__SSE2__)
  for (; t + 4 <= len; t += 4) {
    const __m128 x = _mm_loadu_ps(ka + t);
    const __m128 y = _mm_loadu_ps(kb + t);
    const __m128i xi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ia + t));
    const __m128i yi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ib + t));
    const __m128 m = Ascending ? _mm_cmpgt_ps(x, y) : _mm_cmple_ps(x, y);
    const __m128i mi = _mm_castps_si128(m);
    _mm_storeu_ps(ka + t, _mm_or_ps(_mm_and_ps(m, y), _mm_andnot_ps(m, x)));
    _mm_storeu_ps(kb + t, _mm_or_ps(_mm_and_ps(m, x), _mm_andnot_ps(m, y)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ia + t), _mm_or_si128(_mm_and_si128(mi, yi), _mm_andnot_si128(mi, xi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ib + t), _mm_or_si128(_mm_and_si128(mi, xi), _mm_andnot_si128(mi, yi)));
  }
#endif
  CompareSwapTail<Ascending>(ka, ia, kb, ib, t, len);
}

#if defined(__SSE2__)
// Phases with partners 1 or 2 apart, four slots at a time in registers: the partner comes
// from a shuffle, the lower slot of each pair decides, and the upper one follows it.
template <int J>
void ShortPhase(float* keys, std::int32_t* indices, int k, int slotBegin, int slotEnd) {
  for (int s = slotBegin; s < slotEnd; s += 4) {
    const __m128 v = _mm_loadu_ps(keys + s);
    const __m128i vi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + s));
    __m128 p;
    __m128i pi;
    if constexpr (J == 1) {
      p = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1));
      pi = _mm_shuffle_epi32(vi, _MM_SHUFFLE(2, 3, 0, 1));
    } else {
      p = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2));
      pi = _mm_shuffle_epi32(vi, _MM_SHUFFLE(1, 0, 3, 2));
    }
    // Ascending lanes: the pair's first slot has bit k clear.
    const bool up0 = (s & k) == 0;
    const bool up2 = ((s + 2) & k) == 0;
    const __m128 dir = _mm_castsi128_ps(_mm_set_epi32(up2 ? -1 : 0, up2 ? -1 : 0, up0 ? -1 : 0, up0 ? -1 : 0));
    const __m128 decide = _mm_or_ps(_mm_and_ps(dir, _mm_cmpgt_ps(v, p)), _mm_andnot_ps(dir, _mm_cmple_ps(v, p)));
    __m128 m;
    if constexpr (J == 1) m = _mm_shuffle_ps(decide, decide, _MM_SHUFFLE(2, 2, 0, 0));
    else m = _mm_shuffle_ps(decide, decide, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128i mi = _mm_castps_si128(m);
    _mm_storeu_ps(keys + s, _mm_or_ps(_mm_and_ps(m, p), _mm_andnot_ps(m, v)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(indices + s), _mm_or_si128(_mm_and_si128(mi, pi), _mm_andnot_si128(mi, vi)));
  }
}
#endif

#if DOVALETH_HAVE_AVX2_PATHS
// The same compare-swaps eight slots at a time, for processors that have AVX2 (chosen at run
// time: the build targets the baseline). Ordered compares: keys are never NaN here.

template <bool Ascending>
DOVALETH_TARGET_AVX2 void CompareSwapRun8(float* __restrict ka, std::int32_t* __restrict ia, float* __restrict kb,
                                   std::int32_t* __restrict ib, int len) {
  int t = 0;
  for (; t + 8 <= len; t += 8) {
    const __m256 x = _mm256_loadu_ps(ka + t);
    const __m256 y = _mm256_loadu_ps(kb + t);
    const __m256 xi = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ia + t)));
    const __m256 yi = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ib + t)));
    const __m256 m = Ascending ? _mm256_cmp_ps(x, y, _CMP_GT_OQ) : _mm256_cmp_ps(x, y, _CMP_LE_OQ);
    _mm256_storeu_ps(ka + t, _mm256_blendv_ps(x, y, m));
    _mm256_storeu_ps(kb + t, _mm256_blendv_ps(y, x, m));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(ia + t), _mm256_castps_si256(_mm256_blendv_ps(xi, yi, m)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(ib + t), _mm256_castps_si256(_mm256_blendv_ps(yi, xi, m)));
  }
  CompareSwapTail<Ascending>(ka, ia, kb, ib, t, len);
}

// Partners 1, 2 or 4 apart inside eight slots; [slotBegin, slotEnd) in whole groups of eight.
template <int J>
DOVALETH_TARGET_AVX2 void ShortPhase8(float* keys, std::int32_t* indices, int k, int slotBegin, int slotEnd) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i kBit = _mm256_set1_epi32(k);
  for (int s = slotBegin; s < slotEnd; s += 8) {
    const __m256 v = _mm256_loadu_ps(keys + s);
    const __m256 vi = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices + s)));
    __m256 p;
    __m256 pi;
    if constexpr (J == 1) {
      p = _mm256_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1));
      pi = _mm256_permute_ps(vi, _MM_SHUFFLE(2, 3, 0, 1));
    } else if constexpr (J == 2) {
      p = _mm256_permute_ps(v, _MM_SHUFFLE(1, 0, 3, 2));
      pi = _mm256_permute_ps(vi, _MM_SHUFFLE(1, 0, 3, 2));
    } else {
      p = _mm256_permute2f128_ps(v, v, 0x01);
      pi = _mm256_permute2f128_ps(vi, vi, 0x01);
    }
    // A slot's run ascends when bit k of the slot is clear (k is above J: the pair agrees).
    const __m256i slot = _mm256_add_epi32(_mm256_set1_epi32(s), lanes);
    const __m256 up = _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(slot, kBit), _mm256_setzero_si256()));
    const __m256 decide = _mm256_blendv_ps(_mm256_cmp_ps(v, p, _CMP_LE_OQ), _mm256_cmp_ps(v, p, _CMP_GT_OQ), up);
    // The lower slot of each pair decides for both.
    __m256 m;
    if constexpr (J == 1) m = _mm256_permute_ps(decide, _MM_SHUFFLE(2, 2, 0, 0));
    else if constexpr (J == 2) m = _mm256_permute_ps(decide, _MM_SHUFFLE(1, 0, 1, 0));
    else m = _mm256_permute2f128_ps(decide, decide, 0x00);
    _mm256_storeu_ps(keys + s, _mm256_blendv_ps(v, p, m));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(indices + s), _mm256_castps_si256(_mm256_blendv_ps(vi, pi, m)));
  }
}

DOVALETH_TARGET_AVX2 void RunPhaseAvx2(float* keys, std::int32_t* indices, int j, int k, int pairBegin, int pairEnd) {
  if (j <= 4) {
    if (j == 1) ShortPhase8<1>(keys, indices, k, pairBegin * 2, pairEnd * 2);
    else if (j == 2) ShortPhase8<2>(keys, indices, k, pairBegin * 2, pairEnd * 2);
    else ShortPhase8<4>(keys, indices, k, pairBegin * 2, pairEnd * 2);
    return;
  }
  ForEachRun(keys, indices, j, k, pairBegin, pairEnd, [](bool up, float* ka, std::int32_t* ia, float* kb, std::int32_t* ib, int len) {
    if (up) CompareSwapRun8<true>(ka, ia, kb, ib, len);
    else CompareSwapRun8<false>(ka, ia, kb, ib, len);
  });
}
#endif

int Log2(int m) {
  int l = 0;
  while ((1 << l) < m) ++l;
  return l;
}

void InsertionSort(float* k, std::int32_t* ix, int left, int right) {
  for (int a = left + 1; a <= right; ++a) {
    const float key = k[a];
    const std::int32_t id = ix[a];
    int b = a - 1;
    while (b >= left && k[b] > key) {
      k[b + 1] = k[b];
      ix[b + 1] = ix[b];
      --b;
    }
    k[b + 1] = key;
    ix[b + 1] = id;
  }
}

int Partition(float* k, std::int32_t* ix, int left, int right) {
  const int mid = left + (right - left) / 2;
  if (k[left] > k[mid]) Swap(k, ix, left, mid);
  if (k[left] > k[right]) Swap(k, ix, left, right);
  if (k[right] < k[mid]) Swap(k, ix, mid, right);
  const float pivot = k[mid];
  Swap(k, ix, mid, right - 1);
  int i = left;
  int j = right - 1;
  for (;;) {
    while (k[++i] < pivot) {
    }
    while (pivot < k[--j]) {
    }
    if (i >= j) break;
    Swap(k, ix, i, j);
  }
  Swap(k, ix, i, right - 1);
  return i;
}

}  // namespace

void SortTargetsJob::Execute() {
  if (Count <= 1) return;
  float* k = Data.Keys.data();
  std::int32_t* ix = Data.Indices.data();
  struct Range {
    int left, right;
  };
  // Taking the smaller part next keeps the stack below log2(Count) + 1 entries.
  Range stack[64];
  int top = 0;
  stack[top++] = {0, Count - 1};
  while (top > 0) {
    const Range r = stack[--top];
    if (r.left >= r.right) continue;
    if (r.right - r.left <= 15) {
      InsertionSort(k, ix, r.left, r.right);
      continue;
    }
    const int p = Partition(k, ix, r.left, r.right);
    const Range lower{r.left, p - 1};
    const Range upper{p + 1, r.right};
    const int lowerSize = p - r.left;
    const int upperSize = r.right - p;
    assert(top + 2 <= 64);
    if (lowerSize < upperSize) {
      if (upperSize >= 2) stack[top++] = upper;
      if (lowerSize >= 2) stack[top++] = lower;
    } else {
      if (lowerSize >= 2) stack[top++] = lower;
      if (upperSize >= 2) stack[top++] = upper;
    }
  }
}

int ParallelSortManager::PaddedLength(int n) {
  // Smear the bits of n - 1 to the right, then add one.
  auto v = static_cast<std::uint32_t>(n - 1);
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1);
}

int ParallelSortManager::PhaseCount(int m) {
  const int l = Log2(m);
  return l * (l + 1) / 2;
}

void ParallelSortManager::RunPhase(float* keys, std::int32_t* indices, int j, int k, int pairBegin, int pairEnd) {
#if DOVALETH_HAVE_AVX2_PATHS
  // Whole groups of eight slots (four pairs): the short phases stay inside them.
  if (collision_cpu::HaveAvx2() && ((pairBegin | pairEnd) & 3) == 0) {
    RunPhaseAvx2(keys, indices, j, k, pairBegin, pairEnd);
    return;
  }
#endif
#if defined(__SSE2__)
  if (j <= 2 && ((pairBegin | pairEnd) & 1) == 0) {
    if (j == 1) ShortPhase<1>(keys, indices, k, pairBegin * 2, pairEnd * 2);
    else ShortPhase<2>(keys, indices, k, pairBegin * 2, pairEnd * 2);
    return;
  }
#endif
  ForEachRun(keys, indices, j, k, pairBegin, pairEnd, [](bool up, float* ka, std::int32_t* ia, float* kb, std::int32_t* ib, int len) {
    if (up) CompareSwapRun<true>(ka, ia, kb, ib, len);
    else CompareSwapRun<false>(ka, ia, kb, ib, len);
  });
}

eng::JobHandle ParallelSortManager::ScheduleBitonicSort(SortKeys data, eng::JobHandle dependsOn) {
  const int m = static_cast<int>(data.Keys.size());
  float* keys = data.Keys.data();
  std::int32_t* indices = data.Indices.data();
  eng::JobHandle last = dependsOn;
  // Batches of 32 pairs: 64 slots a block.
  for (int k = 2; k <= m; k <<= 1)
    for (int j = k >> 1; j > 0; j >>= 1)
      last = eng::JobSystem::ScheduleBatch(
          m / 2, 32, [keys, indices, j, k](int begin, int end) { RunPhase(keys, indices, j, k, begin, end); }, last);
  return last;
}

namespace {

// The network walked block by block: a run of phases whose partners stay inside blocks of
// `block` slots is done for one block before the next (the block stays in the nearest cache),
// and each phase that crosses blocks runs alone. Every slot still meets the same partners in
// the same order, so the result is the phased network's. Task t covers pairs
// [t * block / 2, (t + 1) * block / 2).
struct NetworkPlan {
  struct Step {
    int firstPhase = 0;
    int phaseCount = 0;
  };
  int block = 0;
  int tasks = 0;
  std::vector<std::pair<int, int>> phases;  // (j, k)
  std::vector<Step> steps;

  NetworkPlan(int m, int blockSize) : block(std::min(blockSize, m)), tasks(m / block) {
    int localStart = 0;
    auto closeLocal = [&] {
      const int count = static_cast<int>(phases.size()) - localStart;
      if (count > 0) steps.push_back({localStart, count});
    };
    for (int k = 2; k <= m; k <<= 1)
      for (int j = k >> 1; j > 0; j >>= 1) {
        if (j >= block) closeLocal();
        phases.push_back({j, k});
        if (j >= block) {
          steps.push_back({static_cast<int>(phases.size()) - 1, 1});
          localStart = static_cast<int>(phases.size());
        }
      }
    closeLocal();
  }

  void RunTask(float* keys, std::int32_t* indices, int step, int task) const {
    const Step& st = steps[static_cast<std::size_t>(step)];
    const int half = block / 2;
    for (int ph = st.firstPhase; ph < st.firstPhase + st.phaseCount; ++ph)
      ParallelSortManager::RunPhase(keys, indices, phases[static_cast<std::size_t>(ph)].first,
                                    phases[static_cast<std::size_t>(ph)].second, task * half, (task + 1) * half);
  }
};

}  // namespace

void ParallelSortTargetsJob::Execute() {
  const int m = static_cast<int>(Data.Keys.size());
  if (m < 2) return;
  const NetworkPlan plan(m, 256);
  for (int s = 0; s < static_cast<int>(plan.steps.size()); ++s)
    for (int t = 0; t < plan.tasks; ++t) plan.RunTask(Data.Keys.data(), Data.Indices.data(), s, t);
}

void ParallelSortManager::RunBitonicRegion(SortKeys data, int participants) {
  const int m = static_cast<int>(data.Keys.size());
  if (m < 2) return;
  participants = std::max(1, participants);
  // Blocks small enough that every participant has one, large enough to stay few: phases
  // inside a block need no meeting.
  int block = 256;
  while (block > 64 && m / block < participants) block >>= 1;
  const NetworkPlan plan(m, block);
  const NetworkPlan* shared = &plan;
  float* keys = data.Keys.data();
  std::int32_t* indices = data.Indices.data();
  eng::JobHandle h = eng::JobSystem::SchedulePhases(
      static_cast<int>(plan.steps.size()), plan.tasks, 1, [shared, keys, indices](int s, int begin, int end) {
        for (int t = begin; t < end; ++t) shared->RunTask(keys, indices, s, t);
      });
  eng::JobSystem::Complete(h);
}
