/*
 * Implements the longer scalar helpers: smoothing, wrapping, angles, powers of two and gradient
 * noise. The angle functions build on one another: Repeat wraps a difference, DeltaAngle turns it
 * into the shortest signed turn, and the lerp, move and damp variants apply that turn to the
 * current angle. Their results are therefore not wrapped back into 0..360. Damping keeps no state
 * here beyond the velocity its caller passes in.
 */
#include "engine/math/Mathf.h"

#include "engine/core/Time.h"

namespace eng {

float Mathf::Min(std::span<const float> values) {
  if (values.empty()) return 0.f;
  float m = values[0];
  // A NaN after the first element fails the comparison and is skipped, but a NaN in first place
  // stays the result.
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] < m) m = values[i];
  return m;
}

float Mathf::Max(std::span<const float> values) {
  if (values.empty()) return 0.f;
  float m = values[0];
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] > m) m = values[i];
  return m;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic has zero slope at both ends; t = 0.25 becomes 0.15625.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

float Mathf::Round(float f) {
  // Infinity minus its own floor would be NaN, so non-finite values return early.
  if (!std::isfinite(f)) return f;
  const float lower = std::floor(f);
  const float frac = f - lower;  // exact for floats
  if (frac < 0.5f) return lower;
  if (frac > 0.5f) return lower + 1.f;
  // An exact half picks the even neighbour: -2.5 has floor -3, which is odd, so the result is -2.
  return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  // Floor makes negatives wrap upwards: -30 with length 360 gives 330. A tiny negative t can round
  // to length itself, so the upper end is reachable.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
  // One period is a rise and a fall: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach it lands on the equivalent of target nearest to current: 350 towards 10 with
  // maxDelta 30 returns 370, not 10.
  if (-maxDelta < delta && delta < maxDelta) return current + delta;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Written as a negation so that a NaN step also returns here, leaving the velocity untouched.
  if (!(deltaTime > 0.f)) return current;
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of e^-x, the decay over this step.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by capping the distance to cover; target is then moved to match, which is why
  // originalTo is kept for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    // Leftover velocity would carry the next call past the target.
    currentVelocity = 0.f;
  }
  return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Moves target to within half a turn of current, so 350 towards 10 damps towards 370 and takes
  // the short way.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  // Subtracting one first keeps exact powers: 8 becomes 7, fills to 7 and returns 8, while 9
  // becomes 8, fills to 15 and returns 16.
  std::uint32_t v = static_cast<std::uint32_t>(value - 1);
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  // Inputs above 2^30 end here, so the result can be smaller than value.
  if (v >= 0x7FFFFFFFu) return 1 << 30;  // the largest power of two an int holds
  return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  const int next = NextPowerOfTwo(value);
  // Covers exact powers and the capped result of NextPowerOfTwo.
  if (next <= value) return next;
  const int prev = next >> 1;
  // Ties go up: 6 is 2 away from both 4 and 8 and gives 8.
  return (value - prev) < (next - value) ? prev : next;
}

namespace {

// Ken Perlin's reference permutation.
constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps sums past 255, so lookups stay in the table and the noise repeats every 256
// units.
int P(int i) { return kPerm[i & 255]; }
// First and second derivatives are zero at 0 and 1, so neighbouring cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
// The low three hash bits pick one of eight directions; the result is its dot product with the
// corner offset.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  // Masking the floored value also handles negatives: -1 becomes cell 255, next to cell 0.
  const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
  const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
  const float xf = x - fx, yf = y - fy;
  const float u = Fade(xf), v = Fade(yf);
  // Hashes the four cell corners; adjacent cells compute the same hash for a shared corner, which
  // keeps the noise continuous.
  const int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.f, yf), u);
  const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.f), Grad(bb, xf - 1.f, yf - 1.f), u);
  const float n = LerpUnclamped(x1, x2, v);  // about [-1, 1]
  return Clamp01(n * 0.5f + 0.5f);
}

}  // namespace eng
