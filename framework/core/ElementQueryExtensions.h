#pragma once
// Counting, first-of and ordering over a UI query: each first collects the query's matches in
// tree order, then works on that list. Library facilities.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/ui/UiQuery.h"

class ElementQueryExtensions {
 public:
  using Element = eng::RectTransform;

  template <typename Pred>
  static std::size_t CountWhere(const eng::UiQuery& query, Pred predicate) {
    const std::vector<Element*> all = query.ToList();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](Element* e) { return predicate(*e); }));
  }
  // The first match, or null.
  static Element* FirstOrDefault(const eng::UiQuery& query) {
    const std::vector<Element*> all = query.ToList();
    return all.empty() ? nullptr : all.front();
  }
  // The matches sorted by the key (stable: equal keys keep their tree order).
  template <typename KeyOf, typename Less>
  static std::vector<Element*> OrderBy(const eng::UiQuery& query, KeyOf keySelector, Less comparer) {
    std::vector<Element*> all = query.ToList();
    std::stable_sort(all.begin(), all.end(),
                     [&](Element* a, Element* b) { return comparer(keySelector(*a), keySelector(*b)); });
    return all;
  }
  // OrderBy with a float key and the plain float order.
  template <typename KeyOf>
  static std::vector<Element*> SortByNumericValue(const eng::UiQuery& query, KeyOf keySelector) {
    return OrderBy(query, [&](const Element& e) { return static_cast<float>(keySelector(e)); }, std::less<float>());
  }
};
