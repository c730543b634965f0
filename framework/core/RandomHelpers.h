#pragma once
// Weighted and uniform random picks over the engine's shared generator (float draws in
// [min, max] inclusive, int draws in [min, max)). No state and no seed of their own.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Random.h"

class RandomHelpers {
 public:
  template <typename T>
  struct WeightedItem {
    T item{};
    float weight = 0.f;
    WeightedItem() = default;
    WeightedItem(T i, float w) : item(std::move(i)), weight(w) {}
  };

  // An index into `weights`; negative weights count as 0; all-zero weights pick uniformly.
  static int WeightedRandom(const std::vector<float>* weights);
  static int WeightedRandom(const std::vector<float>& weights) { return WeightedRandom(&weights); }
  static int RandomCase(const std::vector<float>& casePercentages) { return WeightedRandom(&casePercentages); }

  template <typename T>
  static T WeightedRandom(const std::vector<WeightedItem<T>>* items) {
    if (items == nullptr || items->empty()) return T{};
    std::vector<float> w;
    w.reserve(items->size());
    for (auto& i : *items) w.push_back(i.weight);
    return (*items)[static_cast<std::size_t>(WeightedRandom(&w))].item;
  }
  template <typename T>
  static T WeightedRandom(const std::vector<WeightedItem<T>>& items) {
    return WeightedRandom<T>(&items);
  }

  // Keys and weights in the map's one iteration order.
  template <typename Map, typename K = typename Map::key_type>
  static K WeightedRandomMap(const Map* weightedItems) {
    if (weightedItems == nullptr || weightedItems->empty()) return K{};
    std::vector<K> keys;
    std::vector<float> w;
    for (auto& [k, v] : *weightedItems) {
      keys.push_back(k);
      w.push_back(v);
    }
    return keys[static_cast<std::size_t>(WeightedRandom(&w))];
  }

  // True with the given chance in percent (clamped to [0, 100]).
  static bool RandomBool(float truePercentage);

  // A weighted pick among the enumeration's non-negative values (ascending); weight i belongs
  // to the i-th value; a short array is padded with zeros, extra weights fall to the last value.
  // A null `weights` with at least one candidate is a caller error.
  template <typename E>
  static E RandomEnum(const std::vector<float>* weights) {
    auto candidates = Candidates<E>(nullptr);
    if (candidates.empty()) return E{};
    if (weights == nullptr) throw std::invalid_argument("weights");
    std::vector<float> w = *weights;
    if (w.size() < candidates.size()) w.resize(candidates.size(), 0.f);
    int index = WeightedRandom(&w);
    if (index >= static_cast<int>(candidates.size())) index = static_cast<int>(candidates.size()) - 1;
    return candidates[static_cast<std::size_t>(index)];
  }
  template <typename E>
  static E RandomEnum(const std::vector<float>& weights) {
    return RandomEnum<E>(&weights);
  }

  // A uniform pick among the non-negative values that are not excluded.
  template <typename E>
  static E RandomEnumExclude(const std::vector<E>* excludedValues) {
    auto candidates = Candidates<E>(excludedValues);
    if (candidates.empty()) return E{};
    return candidates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  }
  template <typename E>
  static E RandomEnumExclude(const std::vector<E>& excludedValues) {
    return RandomEnumExclude<E>(&excludedValues);
  }

  // Draw counts of `testCount` weighted picks.
  static std::vector<int> TestWeightedRandom(const std::vector<float>& weights, int testCount, bool showDetails);

 private:
  template <typename E>
  static std::vector<E> Candidates(const std::vector<E>* excluded) {
    std::vector<E> out;
    for (const auto& e : eng::EnumTableOf<E>()) {
      if (static_cast<long long>(e.value) < 0) continue;
      if (excluded && std::find(excluded->begin(), excluded->end(), e.value) != excluded->end()) continue;
      if (std::find(out.begin(), out.end(), e.value) != out.end()) continue;  // two names, one value
      out.push_back(e.value);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](E a, E b) { return static_cast<long long>(a) < static_cast<long long>(b); });
    return out;
  }
};
