#pragma once
// Small vocabulary over lists (std::vector). An "absent" list is a null pointer: the emptiness
// tests accept one; the other operations treat it as a caller error (std::invalid_argument).
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

class ListExtensions {
 public:
  template <typename T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <typename T>
  static bool IsValid(const std::vector<T>* list) {
    return !IsNullOrEmpty(list);
  }
  template <typename T>
  static std::vector<T> Clone(const std::vector<T>* list) {
    return Require(list);
  }
  template <typename T, typename P>
  static std::vector<T> Filter(const std::vector<T>* source, P&& predicate) {
    std::vector<T> out;
    for (const T& e : Require(source))
      if (predicate(e)) out.push_back(e);
    return out;
  }
  template <typename T, typename Items>
  static void RefreshWith(std::vector<T>* list, const Items& items) {
    Require(list);
    list->clear();
    for (const auto& i : items) list->push_back(i);
  }
  // Both reads come first, so a bad index writes nothing.
  template <typename T>
  static void Swap(std::vector<T>* list, int indexA, int indexB) {
    Require(list);
    T b = list->at(static_cast<std::size_t>(indexB));
    T a = list->at(static_cast<std::size_t>(indexA));
    (*list)[static_cast<std::size_t>(indexA)] = std::move(b);
    (*list)[static_cast<std::size_t>(indexB)] = std::move(a);
  }
  // Fisher-Yates from the end with this class's own generator.
  template <typename T>
  static std::vector<T>* Shuffle(std::vector<T>* list) {
    auto& rng = Generator();
    Require(list);
    int n = static_cast<int>(list->size());
    while (n > 1) {
      const int k = std::uniform_int_distribution<int>(0, n - 1)(rng);
      --n;
      Swap(list, k, n);
    }
    return list;
  }

  // The generator, made on first use with a non-deterministic seed.
  static std::mt19937& Generator() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
  }

 private:
  template <typename L>
  static L& Require(L* l) {
    if (l == nullptr) throw std::invalid_argument("list");
    return *l;
  }
};
