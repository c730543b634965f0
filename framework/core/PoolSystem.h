#pragma once
// The pool service for gameplay entities and effects: one pool per template object, copies
// reused instead of destroyed. Callers use PoolExtensions::Spawn / Despawn.
//
// A template is a live (usually inactive) object; copies are clones of it made under the
// service's own object. A handed-out copy is active and counted; a returned one is idle,
// inactive and under the service again. Past 100 idle copies a returned copy is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/async/Task.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "framework/core/IPoolable.h"
#include "framework/core/MonoSingleton.h"

namespace Pools {

class PoolSystem : public MonoSingleton<PoolSystem> {
 public:
  static constexpr int kStartingCapacity = 10;
  static constexpr int kMaxIdle = 100;

  template <typename T>
  static T* Spawn(const T* templateComponent, std::optional<eng::Vector3> position = std::nullopt,
                  std::optional<eng::Quaternion> rotation = std::nullopt, eng::Transform* parent = nullptr,
                  std::optional<eng::Vector3> localPosition = std::nullopt,
                  std::optional<eng::Quaternion> localRotation = std::nullopt) {
    eng::Component* c = SpawnComponent(templateComponent, position, rotation, parent, localPosition, localRotation);
    if (c == nullptr) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (t == nullptr) throw std::bad_cast();
    return t;
  }
  static eng::Component* SpawnComponent(const eng::Component* templateComponent, std::optional<eng::Vector3> position,
                                        std::optional<eng::Quaternion> rotation, eng::Transform* parent,
                                        std::optional<eng::Vector3> localPosition,
                                        std::optional<eng::Quaternion> localRotation);

  static void Despawn(eng::Component* component);
  // After `delay` seconds of scaled game time, unless the copy was destroyed or deactivated.
  static eng::Task<void> Despawn(eng::Component* component, float delay);

  static int GetCount(const eng::Component* templateComponent);
  static void ReturnAllToPools();
  // Destroys every copy and pool, after running each registered match reset.
  static void ClearAllPools();
  // Per-match state kept outside the pools (gameplay's unit counters) that ClearAllPools
  // resets first. Keyed by name: setting a name again replaces its reset, a null one removes it.
  static void SetMatchReset(std::string name, std::function<void()> reset);

  // Idle copies of a template (tests and diagnostics).
  static int IdleCount(const eng::Component* templateComponent);

  bool WantsUpdate() const override { return false; }
  void OnDestroy() override;

 private:
  struct Spawned {
    eng::Component* copy = nullptr;
    eng::LifeToken life;
    int templateId = 0;
  };
  // A pooled copy with its life token, so a copy destroyed behind the pool's back is never
  // mistaken for a live one (even when its address is reused).
  struct Copy {
    eng::Component* c = nullptr;
    eng::LifeToken life;
    bool operator==(const Copy& o) const { return c == o.c; }
  };
  using Pool = eng::ObjectPool<Copy>;

  eng::Component* SpawnFrom(const eng::Component* templateComponent, std::optional<eng::Vector3> position,
                            std::optional<eng::Quaternion> rotation, eng::Transform* parent,
                            std::optional<eng::Vector3> localPosition, std::optional<eng::Quaternion> localRotation);
  void DespawnNow(eng::Component* component);
  static eng::Task<void> DespawnAfter(eng::Ref<eng::Component> ref, float delay);
  Pool& PoolFor(const eng::Component* templateComponent, int key);
  static bool Exists(eng::Component* c, const eng::LifeToken& life) {
    return c != nullptr && !life.expired() && c->gameObject() != nullptr;
  }

  std::unordered_map<int, std::unique_ptr<Pool>> poolsByTemplate = std::unordered_map<int, std::unique_ptr<Pool>>(32);
  // Keyed by the copy's instance id (unique for the process), never by its address.
  std::unordered_map<int, Spawned> templateOfSpawned = std::unordered_map<int, Spawned>(128);
  std::unordered_map<int, int> activeCountByTemplate = std::unordered_map<int, int>(32);
};

}  // namespace Pools
