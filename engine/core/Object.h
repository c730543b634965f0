#pragma once
// Base of everything that lives in the object table: game objects and components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;

// Expires when its object is destroyed; hubs and buses keep one per handler so they
// never call into a dead object.
using LifeToken = std::weak_ptr<const void>;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void SetName(std::string n) { name_ = std::move(n); }

  // A 32-bit id, unique for the life of the process.
  std::int32_t GetInstanceID() const { return instanceId_; }

  // Slot and generation in the object table (what a Ref holds).
  std::uint32_t Slot() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }

  // True once destruction has begun (deferred destroy requested, or being torn down).
  bool IsDestroying() const { return destroying_; }
  bool IsDestroyRequested() const { return destroyRequested_; }
  // Registered and not being destroyed: false from the moment a destroy takes effect.
  bool IsAlive() const { return generation_ != 0 && !destroying_; }

  LifeToken Lifetime() const { return life_; }

  // Called once, just before the object is torn down (after OnDisable/OnDestroy hooks).
  std::uint64_t AddDestroyCallback(std::function<void()> cb);
  void RemoveDestroyCallback(std::uint64_t id);

  // Destroy at the end of the frame, or at once. Destroying a component removes it from
  // its object; destroying a game object tears down its children and components.
  static void Destroy(Object* obj);
  static void DestroyImmediate(Object* obj);

 protected:
  friend class World;
  friend class GameObject;
  void RunDestroyCallbacks();

  std::string name_;
  std::int32_t instanceId_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  bool destroying_ = false;
  bool destroyRequested_ = false;
  std::shared_ptr<const int> life_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> destroyCallbacks_;
  std::uint64_t nextCallbackId_ = 0;
};

// Looks an object up by slot; null when the slot is empty or has moved to a newer generation.
Object* ResolveObject(std::uint32_t slot, std::uint32_t generation);

}  // namespace eng
