#pragma once
// Component-wise closeness of vectors, with the failing component named by gtest.
#include <gtest/gtest.h>

#include "engine/math/MathTypes.h"

namespace testing_support {

inline void ExpectNear(const eng::Vector3& a, const eng::Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testing_support
