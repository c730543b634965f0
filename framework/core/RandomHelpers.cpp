/*
 * Picks indexes in proportion to their weights by walking a running sum up to one random draw. The
 * percentage check and the draw counter build on the same generator.
 */
#include "framework/core/RandomHelpers.h"

int RandomHelpers::WeightedRandom(const std::vector<float>* weights) {
  if (weights == nullptr || weights->empty()) return 0;
  std::vector<float> w(weights->size());
  float total = 0.f;
  for (std::size_t i = 0; i < w.size(); ++i) {
    w[i] = (*weights)[i] > 0.f ? (*weights)[i] : 0.f;
    total += w[i];
  }
  const int count = static_cast<int>(w.size());
  if (total <= 0.f) return eng::Random::Range(0, count);
  // Weights {1, -2, 3} become {1, 0, 3} with total 4. A draw of 2.5 passes the sums 1 and 1 and
  // stops at 4, giving index 2.
  const float r = eng::Random::Range(0.f, total);
  float sum = 0.f;
  for (int i = 0; i < count; ++i) {
    sum += w[static_cast<std::size_t>(i)];
    if (r <= sum) return i;
  }
  // Reached only if no running sum caught the draw; the last index keeps the result in range.
  return count - 1;
}

bool RandomHelpers::RandomBool(float truePercentage) {
  const float p = std::clamp(truePercentage, 0.f, 100.f);
  return eng::Random::Range(0.f, 100.f) < p;
}

std::vector<int> RandomHelpers::TestWeightedRandom(const std::vector<float>& weights, int testCount, bool showDetails) {
  std::vector<int> counts(weights.size(), 0);
  for (int i = 0; i < testCount; ++i) {
    const int index = WeightedRandom(&weights);
    // Empty weights still yield index 0, which has no counter.
    if (index >= 0 && index < static_cast<int>(counts.size())) ++counts[static_cast<std::size_t>(index)];
  }
  (void)showDetails;  // the detail walk has no visible effect
  return counts;
}
