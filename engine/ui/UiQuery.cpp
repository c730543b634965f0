/*
 * Filters a live UI subtree. Walk does the traversal and applies Matches, while ToList and First
 * differ only in the visitor they pass. Nothing is cached between calls, and a destroyed root
 * gives no matches.
 */
#include "engine/ui/UiQuery.h"

namespace eng {

bool UiQuery::Matches(const RectTransform& element) const {
  const GameObject* go = element.gameObject();
  if (go == nullptr) return false;
  if (!includeInactive_ && !go->activeInHierarchy()) return false;
  // The separate flag lets an empty name be asked for.
  if (hasName_ && go->name() != name_) return false;
  for (const auto& c : classes_)
    if (!element.ClassListContains(c)) return false;
  for (const auto& kind : kinds_)
    if (!kind(*go)) return false;
  return true;
}

void UiQuery::Walk(const std::function<bool(RectTransform&)>& visit) const {
  RectTransform* root = root_.Get();
  if (root == nullptr) return;
  // Depth first with an explicit stack, so deep trees cannot exhaust the call stack.
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // An inactive element hides its whole subtree from a query of active elements.
    if (!includeInactive_ && !t->gameObject()->activeInHierarchy()) continue;
    // An element that fails to match is still descended into; only a visitor's false ends the
    // walk.
    if (auto* rect = dynamic_cast<RectTransform*>(t); rect && Matches(*rect) && !visit(*rect)) return;
    // Pushed last to first, so child 0 is popped first and its whole subtree comes before child 1.
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
}

std::vector<RectTransform*> UiQuery::ToList() const {
  std::vector<RectTransform*> out;
  Walk([&](RectTransform& r) {
    out.push_back(&r);
    return true;
  });
  return out;
}

RectTransform* UiQuery::First() const {
  RectTransform* found = nullptr;
  Walk([&](RectTransform& r) {
    found = &r;
    return false;
  });
  return found;
}

void UiQuery::ForEach(const std::function<void(RectTransform&)>& visit) const {
  for (RectTransform* r : ToList()) visit(*r);
}

}  // namespace eng
