/*
 * Checks easing curves at their limits, at hand-computed points and against the tween library's
 * own evaluator. Input outside 0 to 1 is clamped, and kinds without a closed form return t itself.
 */
#include "framework/core/EaseHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(EaseHelperTest, ClampsAndFallsBackToLinear) {
  EXPECT_EQ(EaseHelper::Evaluate(1.5f, eng::Ease::InQuad), 1.f);
  EXPECT_EQ(EaseHelper::Evaluate(-0.2f, eng::Ease::OutSine), 0.f);
  for (eng::Ease e : {eng::Ease::Linear, eng::Ease::OutBounce, eng::Ease::InElastic, eng::Ease::InOutElastic, eng::Ease::Custom})
    EXPECT_FLOAT_EQ(EaseHelper::Evaluate(0.7f, e), 0.7f) << static_cast<int>(e);
  // A plain integer is accepted as well; a number that matches no kind falls back to linear.
  EXPECT_FLOAT_EQ(EaseHelper::Evaluate(0.3f, 99), 0.3f);
}

TEST(EaseHelperTest, ClosedFormsAtKnownPoints) {
  struct Case {
    eng::Ease e;
    float t, v;
  };
  // The values follow from the formulas: InOutQuart at 0.75 is 1 - 8 * 0.25^4 = 0.96875, and
  // InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625.
  const Case cases[] = {
      {eng::Ease::InQuad, 0.5f, 0.25f},      {eng::Ease::OutQuad, 0.5f, 0.75f},  {eng::Ease::InOutQuad, 0.25f, 0.125f},
      {eng::Ease::InOutQuad, 0.75f, 0.875f}, {eng::Ease::InCubic, 0.5f, 0.125f}, {eng::Ease::OutCubic, 0.5f, 0.875f},
      {eng::Ease::InOutQuart, 0.75f, 0.96875f}, {eng::Ease::InOutQuint, 0.25f, 0.015625f},
      {eng::Ease::InExpo, 0.f, 0.f},         {eng::Ease::OutExpo, 1.f, 1.f},     {eng::Ease::InOutExpo, 0.5f, 0.5f},
      {eng::Ease::InOutSine, 0.5f, 0.5f},    {eng::Ease::InCirc, 1.f, 1.f},      {eng::Ease::OutBack, 1.f, 1.f},
      {eng::Ease::InBack, 0.f, 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(EaseHelper::Evaluate(c.t, c.e), c.v, 1e-6) << static_cast<int>(c.e) << " " << c.t;
}

TEST(EaseHelperTest, AgreesWithTheTweenLibrarysCurves) {
  // The camera and the tweens must ease the same way for every kind with a closed form here.
  for (int kind = 1; kind <= 27; ++kind) {
    if (kind >= 22 && kind <= 24) continue;  // elastic: linear here by design
    // Adding 0.05f repeatedly accumulates rounding, so the loop may not hit exactly 1.
    for (float t = 0.f; t <= 1.f; t += 0.05f)
      EXPECT_NEAR(EaseHelper::Evaluate(t, kind), eng::EaseEvaluate(static_cast<eng::Ease>(kind), t), 2e-4) << kind << " " << t;
  }
}

}  // namespace
