#pragma once
// Sequence helpers. Random draws from the engine's shared generator.
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"

class EnumerableExtensions {
 public:
  template <typename Seq, typename F>
  static void ForEach(const Seq* sequence, F&& action) {
    if (sequence == nullptr) throw std::invalid_argument("sequence");
    for (const auto& e : *sequence) action(e);
  }

  // A uniform pick. Random-access sequences index once; others are sampled in one pass.
  template <typename Seq>
  static auto Random(const Seq* sequence) -> std::decay_t<decltype(*std::begin(*sequence))> {
    if (sequence == nullptr) throw std::invalid_argument("sequence");
    using It = decltype(std::begin(*sequence));
    if constexpr (std::is_base_of_v<std::random_access_iterator_tag, typename std::iterator_traits<It>::iterator_category>) {
      const auto count = static_cast<int>(std::end(*sequence) - std::begin(*sequence));
      if (count == 0) throw std::logic_error("Cannot get a random element from an empty collection.");
      return *(std::begin(*sequence) + eng::Random::Range(0, count));
    } else {
      auto it = std::begin(*sequence);
      auto end = std::end(*sequence);
      if (it == end) throw std::logic_error("Cannot get a random element from an empty collection.");
      auto candidate = *it;
      int count = 1;
      for (++it; it != end; ++it) {
        ++count;
        if (eng::Random::Range(0, count) == 0) candidate = *it;
      }
      return candidate;
    }
  }
};
