#pragma once
// The main menu's first automatic event: grants the purchases the store delivered before the
// main menu existed, one after another, each once the one before it has completed (its reward
// popup closed), then ends.
#include <deque>
#include <functional>

#include "ui/framework/UIEventBase.h"

class CheckShowRestorePack : public UIEventBase {
 public:
  // A deferred grant takes the completion to run once it is done (a failing one too).
  using DeferredGrant = std::function<void(std::function<void()> done)>;
  // Filled by the purchase service while no game state exists; first in, first out.
  static inline std::deque<DeferredGrant> CachedEvents;

  static void Fields(eng::FieldTable<CheckShowRestorePack>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;

 private:
  void RunNext();
};
