#pragma once
// Ref<T>: a handle by slot and generation. A destroyed object reads as null through every
// handle; a pooled object that was spawned again reads as a different life.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
std::uint32_t SpawnGenerationOf(const Object* obj);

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
    spawn_ = SpawnGenerationOf(obj);
  }

  T* Get() const {
    if (generation_ == 0) return nullptr;
    Object* o = ResolveObject(slot_, generation_);
    return static_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Alive and still in the life (spawn generation) it had when the handle was taken.
  bool SameLife() const {
    T* o = Get();
    return o != nullptr && SpawnGenerationOf(o) == spawn_;
  }

  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  template <typename U>
  friend class Ref;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  std::uint32_t spawn_ = 0;
};

}  // namespace eng
