#pragma once
// A behaviour or capability attached to a GameObject. Override the hooks you need; the
// World calls them in the order of the lifecycle contract (see README, "Object lifecycle").
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
struct PendingInvokes;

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
  // the per-frame lists (a large saving for data-only components).
  virtual bool WantsUpdate() const { return true; }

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
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;   // OnEnable ran and OnDisable has not since
  bool pendingStart_ = false;
  bool destroyHookRan_ = false;  // OnDestroy ran (or was skipped for a never-awoken component)
  bool constructing_ = false;   // added during a tree build: Awake waits for the whole tree
  int updateIndex_ = -1;        // position in the World's update list
  std::unique_ptr<PendingInvokes> invokes_;  // made at the first Invoke
};

}  // namespace eng
