/*
 * Keeps one NotifySystem per key and passes registrations, removals and raises on to it. Add
 * creates the system for the first listener; Remove erases it with the last, so a key registered
 * anew reads false until its next raise.
 */
#include "ui/framework/NotifyFactory.h"

#include "engine/async/StartTask.h"

void NotifyFactory::Add(NotifyKeyName keyName, const ActionHandlerKey& id, NotifySystem::Callback fn,
                        const eng::Object* owner) {
  auto& system = notifySystems_[keyName];
  if (!system) system = std::make_shared<NotifySystem>(keyName);
  system->AddCallback(id, std::move(fn), owner);
  if (system->CallbackCount() == 0) notifySystems_.erase(keyName);  // an empty callback made nothing
}

void NotifyFactory::Remove(NotifyKeyName keyName, const ActionHandlerKey& id) {
  auto it = notifySystems_.find(keyName);
  if (it == notifySystems_.end()) return;
  it->second->RemoveCallback(id);
  // Listeners of destroyed owners go first, or they would keep the key alive in the count below.
  it->second->PruneDead();
  // The key goes with its last listener, and its value with it.
  if (it->second->CallbackCount() == 0) notifySystems_.erase(it);
}

// The value is stored a frame later, so GetNotifyState called right after this still returns the
// old one.
void NotifyFactory::InvokeNotify(NotifyKeyName keyName, bool value) {
  auto it = notifySystems_.find(keyName);
  if (it == notifySystems_.end()) return;
  // Not awaited: a failing listener reaches the unobserved-failure sink.
  eng::StartTask(this, it->second->InvokeAsync(value));
}

bool NotifyFactory::GetNotifyState(NotifyKeyName keyName) const {
  auto it = notifySystems_.find(keyName);
  return it != notifySystems_.end() && it->second->IsActive();
}

std::size_t NotifyFactory::ListenerCount(NotifyKeyName keyName) const {
  auto it = notifySystems_.find(keyName);
  return it == notifySystems_.end() ? 0 : it->second->CallbackCount();
}
