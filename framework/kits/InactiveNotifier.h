#pragma once
// On each watched object: announces to every observer when it becomes active or inactive
// (its object deactivated, the component disabled or destroyed).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class InactiveNotifier : public eng::Component {
 public:
  static eng::Event<eng::GameObject*>& OnAnyBecameInactive() {
    static eng::Event<eng::GameObject*> e;
    return e;
  }
  static eng::Event<eng::GameObject*>& OnAnyBecameActive() {
    static eng::Event<eng::GameObject*> e;
    return e;
  }
  void OnEnable() override { OnAnyBecameActive().Invoke(gameObject()); }
  void OnDisable() override { OnAnyBecameInactive().Invoke(gameObject()); }
  bool WantsUpdate() const override { return false; }
};
