#pragma once
// The one registration every scene singleton uses (MonoSingleton, PoolManager,
// AssetDictionaryManager): a handle to the registered instance, the claim an instance makes
// in Awake, and a search of the loaded scenes whose miss is remembered until the World's
// objects change (a singleton that is absent is asked for every frame).
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <typename T>
class SingletonSlot {
 public:
  // The registered instance while it lives.
  T* Get() const { return instance_.Get(); }

  // From Awake: true when `self` is (now) the registered instance, false when another lives.
  bool Claim(T* self) {
    if (T* current = instance_.Get(); current != nullptr && current != self) return false;
    instance_ = self;
    return true;
  }

  // The registered instance, else the first one in the loaded scenes (which registers it).
  T* Find() {
    if (T* t = instance_.Get()) return t;
    eng::World& w = eng::World::Current();
    if (missWorld_ == w.serial() && missVersion_ == w.objectsVersion()) return nullptr;
    T* found = eng::FindFirstObjectByType<T>();
    if (found) {
      instance_ = found;
      missWorld_ = 0;
    } else {
      missWorld_ = w.serial();
      missVersion_ = w.objectsVersion();
    }
    return found;
  }

 private:
  eng::Ref<T> instance_;
  std::uint64_t missWorld_ = 0;
  std::uint64_t missVersion_ = 0;
};
