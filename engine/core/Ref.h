#pragma once
// Ref<T>: a handle by slot and generation. A destroyed object reads as null through every
// handle; a pooled object that was spawned again reads as a different life. Generations come
// from one process-wide counter, so a handle from an ended World never resolves in the next.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace eng {

class Component;
class GameObject;
std::uint32_t SpawnGenerationOf(const Object* obj);
// The same where the kind is known when compiling (no type test).
std::uint32_t SpawnGenerationOfObject(const GameObject* go);
std::uint32_t SpawnGenerationOfComponent(const Component* c);
template <typename T>
std::uint32_t SpawnGenerationOfKind(const T* obj) {
  if constexpr (std::is_base_of_v<Component, T>) return SpawnGenerationOfComponent(obj);
  else if constexpr (std::is_base_of_v<GameObject, T>) return SpawnGenerationOfObject(obj);
  else return SpawnGenerationOf(obj);
}
[[noreturn]] void DeadHandleFailure(const char* typeName);

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) { Reset(obj); }

  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : slot_(other.slot_), generation_(other.generation_), spawn_(other.spawn_) {}

  void Reset(T* obj = nullptr) {
    if (obj == nullptr) {
      slot_ = 0;
      generation_ = 0;
      spawn_ = 0;
      return;
    }
    slot_ = obj->Slot();
    generation_ = obj->Generation();
    spawn_ = SpawnGenerationOfKind(obj);
  }

  T* Get() const {
    if (generation_ == 0) return nullptr;
    Object* o = ResolveObject(slot_, generation_);
    return static_cast<T*>(o);
  }
  // Reading through a dead handle is a caller error: debug builds stop with the type's name.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Resolves at the point of use: null once the object is destroyed.
  operator T*() const { return Get(); }
  bool IsAlive() const { return Get() != nullptr; }

  // Alive and still in the life (spawn generation) it had when the handle was taken.
  bool SameLife() const {
    T* o = Get();
    return o != nullptr && SpawnGenerationOfKind(o) == spawn_;
  }

  // Same object (by identity, not by liveness): two handles of one dead object stay equal.
  bool Is(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  template <typename U>
  friend class Ref;
  T* Checked() const {
    T* o = Get();
#ifndef NDEBUG
    if (o == nullptr) DeadHandleFailure(typeid(T).name());
#endif
    return o;
  }
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  std::uint32_t spawn_ = 0;
};

// Handles compare by identity; a handle against a pointer compares what it resolves to.
template <typename T>
bool operator==(const Ref<T>& a, const Ref<T>& b) {
  return a.Is(b);
}
// No ordering: what a handle resolves to changes when its object dies.
template <typename T>
bool operator<(const Ref<T>& a, const Ref<T>& b) = delete;

}  // namespace eng
