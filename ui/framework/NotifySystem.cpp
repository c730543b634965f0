#include "ui/framework/NotifySystem.h"

#include <algorithm>

#include "engine/async/Waits.h"

void NotifySystem::AddCallback(const ActionHandlerKey& id, Callback fn, const eng::Object* owner) {
  if (!fn) return;
  PruneDead();
  for (const Listener& l : callbacks_)
    if (l.id == id) return;
  Listener l;
  l.id = id;
  l.fn = std::make_shared<Callback>(std::move(fn));
  if (owner) {
    l.owner = owner->Lifetime();
    l.hasOwner = true;
  }
  callbacks_.push_back(std::move(l));
}

void NotifySystem::RemoveCallback(const ActionHandlerKey& id) {
  callbacks_.erase(std::remove_if(callbacks_.begin(), callbacks_.end(), [&](const Listener& l) { return l.id == id; }),
                   callbacks_.end());
}

void NotifySystem::PruneDead() {
  callbacks_.erase(std::remove_if(callbacks_.begin(), callbacks_.end(), [](const Listener& l) { return !l.Alive(); }),
                   callbacks_.end());
}

eng::Task<void> NotifySystem::InvokeAsync(bool value) {
  // The system may be dropped by the factory while this waits; the task keeps it.
  std::shared_ptr<NotifySystem> keep = shared_from_this();
  auto wait = eng::NextFrame();
  co_await wait;
  keep->isActive_ = value;
  // A snapshot: listeners that unregister (or register) during the walk leave it intact.
  const std::vector<Listener> snapshot = keep->callbacks_;
  for (const Listener& l : snapshot) {
    if (!l.Alive()) continue;
    const bool stillRegistered = std::any_of(keep->callbacks_.begin(), keep->callbacks_.end(),
                                             [&](const Listener& c) { return c.fn == l.fn; });
    if (!stillRegistered) continue;  // removed by an earlier listener of this raise
    (*l.fn)(value);
  }
  keep->PruneDead();
}
