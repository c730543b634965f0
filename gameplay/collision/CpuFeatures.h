#pragma once
// Whether the processor runs AVX2 code. The build targets the x86-64 baseline; the collision
// kernels that have an AVX2 form choose it at run time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DOVALETH_HAVE_AVX2_PATHS 1
#define DOVALETH_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define DOVALETH_HAVE_AVX2_PATHS 0
#define DOVALETH_TARGET_AVX2
#endif

namespace collision_cpu {

inline bool HaveAvx2() {
#if DOVALETH_HAVE_AVX2_PATHS
  static const bool have = [] {
    __builtin_cpu_init();  // may run before the runtime's own start-up code
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
#else
  return false;
#endif
}

}  // namespace collision_cpu
