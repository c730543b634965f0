#pragma once
// ObjectActionManager<T>: a process-wide registry of notification channels, one per integer
// key, each an ActionSealed<int, T>. Bind posts a value to a key's listeners (the value is
// not kept: later listeners do not receive it); Append and Remove take the same handler forms
// as ActionSealed::Register / UnRegister.
#include <map>
#include <memory>
#include <utility>

#include "framework/core/ActionSealed.h"

template <typename T>
class ObjectActionManager {
 public:
  using Channel = ActionSealed<int, T>;

  static ObjectActionManager& Instance() {
    if (!instance) instance = std::make_unique<ObjectActionManager>();
    return *instance;
  }

  void Bind(int key, T object) { ChannelOf(key).Invoke(key, std::move(object)); }

  template <typename... R>
  typename Channel::Handle Append(int key, R&&... registration) {
    return ChannelOf(key).Register(std::forward<R>(registration)...);
  }

  template <typename... R>
  void Remove(int key, R&&... registration) {
    auto it = channels.find(key);
    if (it != channels.end()) it->second->UnRegister(std::forward<R>(registration)...);
  }

  bool HasChannel(int key) const { return channels.count(key) != 0; }

 private:
  Channel& ChannelOf(int key) {
    auto& slot = channels[key];
    if (!slot) slot = std::make_unique<Channel>();
    return *slot;
  }

  static inline std::unique_ptr<ObjectActionManager> instance;
  std::map<int, std::unique_ptr<Channel>> channels;
};
