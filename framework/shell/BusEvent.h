#pragma once
// A plain event of the bus: every handler runs, in the order added, on the raiser's thread.
// Handlers are not guarded: a failing handler stops the raise and the failure reaches the
// raiser. Handlers whose owner was destroyed are skipped.
#include "framework/shell/BusSlot.h"

template <typename... Args>
class BusEvent : public BusSlot<void(Args...)> {
 public:
  using typename BusSlot<void(Args...)>::Handler;
  BusEvent() = default;
  // Starts with one handler (a member that is never empty).
  explicit BusEvent(Handler initial) { this->Add(kUnowned, std::move(initial)); }

  void Invoke(Args... args) const {
    const auto list = this->Snapshot();
    if (!list) return;
    for (const auto& e : *list)
      if (e.Alive()) (*e.fn)(args...);
  }
};
