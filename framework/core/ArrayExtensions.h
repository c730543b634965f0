#pragma once
// The list vocabulary over arrays (a pointer and a length through std::vector, or std::array).
// An absent array is a null pointer; Clone of one gives a new empty array.
#include <random>
#include <stdexcept>
#include <vector>

class ArrayExtensions {
 public:
  template <typename T>
  static bool IsNullOrEmpty(const std::vector<T>* array) {
    return array == nullptr || array->empty();
  }
  template <typename T>
  static bool IsValid(const std::vector<T>* array) {
    return !IsNullOrEmpty(array);
  }
  template <typename T>
  static std::vector<T> Clone(const std::vector<T>* array) {
    if (IsNullOrEmpty(array)) return {};
    return *array;
  }
  template <typename T, typename P>
  static std::vector<T> Filter(const std::vector<T>* source, P&& predicate) {
    if (source == nullptr) throw std::invalid_argument("source");
    std::vector<T> out;
    for (const T& e : *source)
      if (predicate(e)) out.push_back(e);
    return out;
  }
  template <typename T>
  static void Swap(std::vector<T>* array, int indexA, int indexB) {
    if (array == nullptr) throw std::invalid_argument("array");
    T b = array->at(static_cast<std::size_t>(indexB));
    T a = array->at(static_cast<std::size_t>(indexA));
    (*array)[static_cast<std::size_t>(indexA)] = std::move(b);
    (*array)[static_cast<std::size_t>(indexB)] = std::move(a);
  }
  template <typename T>
  static std::vector<T>* Shuffle(std::vector<T>* array) {
    auto& rng = Generator();
    if (array == nullptr) throw std::invalid_argument("array");
    int n = static_cast<int>(array->size());
    while (n > 1) {
      const int k = std::uniform_int_distribution<int>(0, n - 1)(rng);
      --n;
      std::swap((*array)[static_cast<std::size_t>(k)], (*array)[static_cast<std::size_t>(n)]);
    }
    return array;
  }
  // Its own generator, never shared with ListExtensions.
  static std::mt19937& Generator() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
  }
};
