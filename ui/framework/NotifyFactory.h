#pragma once
// The badge hub: code that knows a rule raises a key on or off, badges bound to the key show
// or hide their mark one frame later. A key exists from its first listener to the removal of
// its last; values raised while nobody listens are lost.
#include <map>
#include <memory>

#include "framework/core/MonoSingleton.h"
#include "ui/framework/NotifyKeyName.h"
#include "ui/framework/NotifySystem.h"

class NotifyFactory : public MonoSingleton<NotifyFactory> {
 public:
  // `target->method` as the listener, owned by the target when it is a scene object.
  template <typename T>
  void RegisterNotify(NotifyKeyName keyName, T* target, void (T::*method)(bool)) {
    if (target == nullptr || method == nullptr) return;
    const eng::Object* owner = nullptr;
    if constexpr (std::is_base_of_v<eng::Object, T>) owner = target;
    Add(keyName, ActionHandlerKey::Of(target, method), [target, method](bool v) { (target->*method)(v); }, owner);
  }
  template <typename T>
  void UnregisterNotify(NotifyKeyName keyName, T* target, void (T::*method)(bool)) {
    Remove(keyName, ActionHandlerKey::Of(target, method));
  }
  // A callback under an identity the caller chooses, owned by `owner` (may be null).
  void RegisterNotify(NotifyKeyName keyName, const ActionHandlerKey& id, NotifySystem::Callback fn,
                      const eng::Object* owner) {
    Add(keyName, id, std::move(fn), owner);
  }
  void UnregisterNotify(NotifyKeyName keyName, const ActionHandlerKey& id) { Remove(keyName, id); }

  // Starts the key's raise (one frame later) without waiting; a key nobody listens to is ignored.
  void InvokeNotify(NotifyKeyName keyName, bool value);
  // The last value raised; false for a key without listeners.
  bool GetNotifyState(NotifyKeyName keyName) const;
  bool HasKey(NotifyKeyName keyName) const { return notifySystems_.count(keyName) != 0; }
  std::size_t ListenerCount(NotifyKeyName keyName) const;

  bool WantsUpdate() const override { return false; }

 private:
  void Add(NotifyKeyName keyName, const ActionHandlerKey& id, NotifySystem::Callback fn, const eng::Object* owner);
  void Remove(NotifyKeyName keyName, const ActionHandlerKey& id);
  std::map<NotifyKeyName, std::shared_ptr<NotifySystem>> notifySystems_;
};
