#pragma once
// Minimum and maximum of doubles.
#include <stdexcept>
#include <vector>

class MathExtension {
 public:
  static double Min(double a, double b) { return a < b ? a : b; }
  static double Max(double a, double b) { return a > b ? a : b; }
  // 0 for an empty list; a missing one is a caller error.
  static double Min(const std::vector<double>* values) {
    if (values == nullptr) throw std::invalid_argument("values");
    if (values->empty()) return 0;
    double m = (*values)[0];
    for (double v : *values) m = Min(m, v);
    return m;
  }
  static double Max(const std::vector<double>* values) {
    if (values == nullptr) throw std::invalid_argument("values");
    if (values->empty()) return 0;
    double m = (*values)[0];
    for (double v : *values) m = Max(m, v);
    return m;
  }
};
