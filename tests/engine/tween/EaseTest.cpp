// The easing curves against known values, and the enumeration's stored integers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

using eng::Ease;
using eng::EaseEvaluate;

// Compares each listed curve at five inner points, then checks its ends, its clamping and its
// answer to NaN.
TEST(EaseTest, CurvesMatchKnownValues) {
  struct Case {
    Ease ease;
    std::vector<float> at;  // t = 0.1, 0.25, 0.5, 0.75, 0.9
  };
  // The numbers follow from the curve formulas. At t = 0.25, InQuad is 0.25 squared = 0.0625,
  // OutQuad is 1 - 0.75 squared = 0.4375, and InOutQuad is 2 * 0.0625 = 0.125. Back and Elastic
  // curves leave the range 0 to 1 on purpose, so a result must not be clamped.
  const Case cases[] = {
      {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
      {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.6173166f, 0.8435655f}},
      {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
      {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f}},
      {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
      {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
      {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
      {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
      {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
      {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f}},
      {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.3164062f, 0.6561f}},
      {Ease::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999f}},
      {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.96875f, 0.9992f}},
      {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.2373047f, 0.59049f}},
      {Ease::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f}},
      {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f}},
      {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.5f}},
      {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9980469f}},
      {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9980469f}},
      {Ease::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.3385622f, 0.5641101f}},
      {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
      {Ease::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9330127f, 0.9898979f}},
      {Ease::InElastic, {0.001953125f, -0.005524272f, -0.015625f, 0.08838835f, -0.25f}},
      {Ease::OutElastic, {1.25f, 0.9116117f, 1.015625f, 1.005524f, 0.9980469f}},
      {Ease::InOutElastic, {0.0003391566f, 0.01196944f, 0.5f, 0.9880306f, 0.9996608f}},
      {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.591172f}},
      {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.014314f}},
      {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.037519f}},
      {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.5273438f, 0.924375f}},
      {Ease::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.988125f}},
      {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f}},
  };
  // The order must match the columns of the table above, as both are read with the same index.
  const float ts[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (const Case& c : cases) {
    // Adds the curve's integer to each failure, since the checks below do not name the curve.
    SCOPED_TRACE(static_cast<int>(c.ease));
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(EaseEvaluate(c.ease, ts[i]), c.at[i], 2e-6f) << "t=" << ts[i];
    // Every curve starts at 0 and ends at 1; outside [0, 1] t is clamped.
    EXPECT_NEAR(EaseEvaluate(c.ease, 0.f), 0.f, 1e-6f);
    // The ends need care in some curves: InExpo follows 2^(10(t - 1)), which at t = 0 is still
    // about 0.00098, far more than the tolerance allows.
    EXPECT_NEAR(EaseEvaluate(c.ease, 1.f), 1.f, 1e-6f);
    // Exact equality is right here, because a clamped t goes through the same calculation as the
    // end point itself.
    EXPECT_EQ(EaseEvaluate(c.ease, -0.5f), EaseEvaluate(c.ease, 0.f));
    EXPECT_EQ(EaseEvaluate(c.ease, 1.5f), EaseEvaluate(c.ease, 1.f));
    // Comparisons with NaN are false, so a clamp built on them can let it through; the curve must
    // still return a number.
    EXPECT_FALSE(std::isnan(EaseEvaluate(c.ease, std::nanf(""))));
  }
}

TEST(EaseTest, BackOvershootIsAdjustable) {
  // Overshoot 0 turns InBack into a cubic; a larger one dips further below zero.
  EXPECT_NEAR(EaseEvaluate(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
  // InBack is t * t * ((s + 1) * t - s) for overshoot s. At t = 0.3 an overshoot of 3 gives 0.09 *
  // -1.8 = -0.162, while the default gives about -0.08.
  EXPECT_LT(EaseEvaluate(Ease::InBack, 0.3f, 3.f), EaseEvaluate(Ease::InBack, 0.3f));
  // OutBack mirrors InBack, so without overshoot it is 1 - 0.5 cubed = 0.875.
  EXPECT_NEAR(EaseEvaluate(Ease::OutBack, 0.5f, 0.f), 0.875f, 1e-6f);
}

// Pins the integer behind each listed curve, because data refers to curves by number. A new curve
// placed in the middle of the enumeration would shift the later numbers, and stored data would
// then select different curves without any error.
TEST(EaseTest, StoredIntegersAreStable) {
  struct Case {
    Ease ease;
    int value;
  };
  const Case cases[] = {
      {Ease::Linear, 0},     {Ease::InSine, 1},      {Ease::OutSine, 2},       {Ease::InOutSine, 3},
      {Ease::InQuad, 4},     {Ease::InOutQuad, 6},   {Ease::InCubic, 7},       {Ease::InOutCubic, 9},
      {Ease::InQuart, 10},   {Ease::InOutQuart, 12}, {Ease::InQuint, 13},      {Ease::InOutQuint, 15},
      {Ease::InExpo, 16},    {Ease::InOutExpo, 18},  {Ease::InCirc, 19},       {Ease::InOutCirc, 21},
      {Ease::InElastic, 22}, {Ease::OutElastic, 23}, {Ease::InOutElastic, 24}, {Ease::InBack, 25},
      {Ease::OutBack, 26},   {Ease::InOutBack, 27},  {Ease::InBounce, 28},     {Ease::OutBounce, 29},
      {Ease::InOutBounce, 30},
  };
  // The cast compares the raw enumerator, so this fails on renumbering even when the curves
  // themselves still compute correctly.
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.ease), c.value);
  // A value read from data that names no curve is linear.
  EXPECT_FLOAT_EQ(EaseEvaluate(static_cast<Ease>(99), 0.3f), 0.3f);
}
