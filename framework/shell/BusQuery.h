#pragma once
// A value query of the bus: providers answer, the one added last wins. With no live provider
// the answer is the type's empty value (null, the zero vector, an empty text), including when
// the only provider's owner was destroyed.
#include "framework/shell/BusSlot.h"

template <typename R, typename... Args>
class BusQuery : public BusSlot<R(Args...)> {
 public:
  R Ask(Args... args) const {
    const auto list = this->Snapshot();
    if (!list) return R{};
    // Every live provider is asked, in order, as a combined provider list would be; the
    // last answer is kept.
    R answer{};
    bool any = false;
    for (const auto& e : *list) {
      if (!e.Alive()) continue;
      answer = (*e.fn)(args...);
      any = true;
    }
    return any ? answer : R{};
  }
};
