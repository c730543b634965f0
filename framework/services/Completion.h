#pragma once
// The completion handed to a platform call: the caller's callback, or nothing when it gave none.
#include <functional>
#include <utility>

template <typename... Args>
std::function<void(Args...)> AdaptCompletion(std::function<void(Args...)> callback) {
  return [callback = std::move(callback)](Args... args) {
    if (callback) callback(std::forward<Args>(args)...);
  };
}
