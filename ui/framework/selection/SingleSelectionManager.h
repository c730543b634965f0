#pragma once
// Which one key of a set of choices is selected, shared by a panel and the item views of
// its list: an item selects its own key when clicked, everybody hears the change.
// Subscribers are called in subscription order and are not guarded: one that throws stops
// the notice and the failure reaches the caller, with CurrentSelected already changed.
#include <functional>
#include <utility>

#include "engine/ui/events/UIEvent.h"

template <typename TKey>
class SingleSelectionManager {
 public:
  SingleSelectionManager() = default;

  const TKey& CurrentSelected() const { return current_; }
  eng::UIEvent<TKey> OnSelectionChanged;

  // Selecting the selected key again raises nothing.
  void Select(TKey key) {
    if (key == current_) return;
    current_ = std::move(key);
    TKey notice = current_;
    OnSelectionChanged.Invoke(notice);
  }
  // Always notifies, with the default value, even when nothing was selected.
  void ClearSelection() {
    current_ = TKey{};
    TKey notice = current_;
    OnSelectionChanged.Invoke(notice);
  }

 private:
  TKey current_{};
};
