#pragma once
// A query over a UI subtree: the elements (rect transforms) under a root, the root included,
// that carry a component of a kind, a name and every class name asked for, in tree order (an
// element before its children, children in sibling order). Inactive elements are included
// only when asked. The query holds its root by handle; it runs each time it is read.
//
//   for (RectTransform* e : UiQuery(panel).OfType<Button>().Class("primary").ToList()) ...
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class UiQuery {
 public:
  explicit UiQuery(RectTransform* root) : root_(root) {}

  // Only elements whose object has a component of kind T (or derived from it).
  template <typename T>
  UiQuery& OfType() {
    kinds_.push_back([](const GameObject& go) { return go.GetComponent<T>() != nullptr; });
    return *this;
  }
  // Only elements of this object name.
  UiQuery& Name(std::string name) {
    name_ = std::move(name);
    hasName_ = true;
    return *this;
  }
  // Only elements carrying this class name (each call adds one more that must be present).
  UiQuery& Class(std::string className) {
    classes_.push_back(std::move(className));
    return *this;
  }
  UiQuery& IncludeInactive(bool on = true) {
    includeInactive_ = on;
    return *this;
  }

  // Every match, in tree order.
  std::vector<RectTransform*> ToList() const;
  // The first match in tree order, or null.
  RectTransform* First() const;
  // Each match in tree order; the callback must not change the subtree.
  void ForEach(const std::function<void(RectTransform&)>& visit) const;

  bool Matches(const RectTransform& element) const;

 private:
  // Walks in tree order; `visit` answers false to stop.
  void Walk(const std::function<bool(RectTransform&)>& visit) const;

  Ref<RectTransform> root_;
  std::vector<std::function<bool(const GameObject&)>> kinds_;
  std::string name_;
  bool hasName_ = false;
  std::vector<std::string> classes_;
  bool includeInactive_ = false;
};

}  // namespace eng
