#pragma once
// Small float helpers.
class Math_Utility {
 public:
  static float FastAbs(float x) { return x < 0.f ? -x : x; }
  // Maps `main` from [minIn, maxIn] to [minOut, maxOut] without clamping; a zero-width input
  // range maps everything to the middle of the output range.
  static float Remap(float main, float minIn, float maxIn, float minOut, float maxOut) {
    const float span = maxIn - minIn;
    if (span != 0.f) return (main - minIn) * (maxOut - minOut) / span + minOut;
    return (minOut + maxOut) * 0.5f;
  }
};
