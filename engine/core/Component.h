#pragma once
// A behaviour or capability attached to a GameObject. Override the hooks you need; the
// World calls them in the order of the lifecycle contract (see README, "Object lifecycle").
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
struct PendingInvokes;

// The per-frame hooks, as bits: the World lists a component for each hook its type overrides.
enum FrameHook : std::uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kEveryFrameHook = 7,
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

  // Load-time check of configured fields (the template loader calls it after fields are set).
  virtual void OnValidate() {}

  // The lifecycle hooks. Public so kits and tests can name them; only the World calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

  // Components that never override Update/LateUpdate/FixedUpdate can say so and stay off
  // the per-frame lists (a large saving for data-only components). A component made through
  // MakeComponent (AddComponent<T>, templates, clones) is listed only for the hooks its type
  // overrides; one built elsewhere and handed to AddComponentPtr is listed for all three.
  virtual bool WantsUpdate() const { return true; }
  std::uint8_t FrameHooks() const { return WantsUpdate() ? frameHooks_ : std::uint8_t{0}; }

  // Named delayed calls: runs the method registered under `name` (one taking no argument, see
  // RegisterMethod) on this component once `seconds` of game time have passed. Several calls of
  // one name may wait at once. They die with the component; a name with no such method is a
  // logged error and schedules nothing. The entry is gone before the method runs, so the method
  // may schedule itself again.
  void Invoke(std::string_view name, float seconds);
  // Drops every waiting call of that name (or every waiting call); none of them runs.
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 private:
  friend class World;
  friend class GameObject;
  template <typename T, typename... A>
  friend std::unique_ptr<T> MakeComponent(A&&... args);
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;   // OnEnable ran and OnDisable has not since
  bool pendingStart_ = false;
  bool destroyHookRan_ = false;  // OnDestroy ran (or was skipped for a never-awoken component)
  bool constructing_ = false;   // added during a tree build: Awake waits for the whole tree
  std::uint8_t frameHooks_ = kEveryFrameHook;  // the hooks its type overrides
  int frameIndex_[3] = {-1, -1, -1};           // position in each of the World's frame lists
  std::unique_ptr<PendingInvokes> invokes_;  // made at the first Invoke
};

namespace detail {
// True when T inherits `hook` from Component as it is. A hook that cannot be named from here (a
// private override, a name two bases declare) reads as overridden: an extra call of an empty
// hook costs a little, a missed one would lose behaviour.
template <typename T>
concept InheritsFixedUpdate = requires {
  { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept InheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept InheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
}  // namespace detail

template <typename T>
constexpr std::uint8_t FrameHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!detail::InheritsFixedUpdate<T>) hooks |= kFixedUpdateHook;
  if constexpr (!detail::InheritsUpdate<T>) hooks |= kUpdateHook;
  if constexpr (!detail::InheritsLateUpdate<T>) hooks |= kLateUpdateHook;
  return hooks;
}

// A new component of type T that knows which per-frame hooks T overrides.
template <typename T, typename... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  static_cast<Component&>(*c).frameHooks_ = FrameHooksOf<T>();
  return c;
}

}  // namespace eng
