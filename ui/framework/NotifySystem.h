#pragma once
// One badge key in use: its last raised value and its listeners, in registration order.
// A listener has an identity (an object and a method, or a handle) so it can be removed, and
// an owner object when it has one: a dead owner's listener is never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "framework/core/ActionSealed.h"
#include "ui/framework/NotifyKeyName.h"

class NotifySystem : public std::enable_shared_from_this<NotifySystem> {
 public:
  using Callback = std::function<void(bool)>;
  struct Listener {
    ActionHandlerKey id;
    std::shared_ptr<Callback> fn;
    eng::LifeToken owner;
    bool hasOwner = false;
    bool Alive() const { return !hasOwner || !owner.expired(); }
  };

  explicit NotifySystem(NotifyKeyName key) : KeyName(key) {}

  const NotifyKeyName KeyName;
  bool IsActive() const { return isActive_; }

  // An empty callback, or an identity already present, is ignored.
  void AddCallback(const ActionHandlerKey& id, Callback fn, const eng::Object* owner);
  void RemoveCallback(const ActionHandlerKey& id);
  // Listeners whose owner is gone are forgotten.
  void PruneDead();
  std::size_t CallbackCount() const { return callbacks_.size(); }

  // Next frame: stores the value, then calls the listeners present at that moment in order.
  // A failing listener stops the rest of this raise and fails the task.
  eng::Task<void> InvokeAsync(bool value);

 private:
  std::vector<Listener> callbacks_;
  bool isActive_ = false;
};
