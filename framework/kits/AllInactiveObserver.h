#pragma once
// Raises `onAllInactive` when every tracked object has gone inactive, and `onAnyActive` on
// each activation of a tracked object. With `repeatable` off, onAllInactive fires once until
// ResetState or a rebuild.
//   {"type": "AllInactiveObserver", "trackedNotifiers": ["../A", "../B"], "repeatable": false,
//    "onAllInactive": [{"target": "../Door", "method": "SetActive", "arg": true}]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "framework/kits/InactiveNotifier.h"

class AllInactiveObserver : public eng::Component {
 public:
  std::vector<eng::Ref<InactiveNotifier>> trackedNotifiers;
  eng::ConfiguredEvent<> onAllInactive;
  eng::ConfiguredEvent<> onAnyActive;
  bool repeatable = true;

  static void Fields(eng::FieldTable<AllInactiveObserver>& t) {
    ENG_FIELD_LIST(t, trackedNotifiers, onAllInactive, onAnyActive, repeatable);
  }

  void SetTrackedNotifiers(std::vector<InactiveNotifier*> list);
  void ResetState();

  std::size_t ActiveCount() const { return activeObjects.size(); }
  bool AllInactiveFired() const { return allInactiveFired; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Initialise();
  void Prune();
  bool Tracked(eng::GameObject* go) const;
  void Remove(eng::GameObject* go);
  void HandleInactive(eng::GameObject* go);
  void HandleActive(eng::GameObject* go);

  std::vector<eng::Ref<eng::GameObject>> trackedObjects;
  std::vector<eng::Ref<eng::GameObject>> activeObjects;
  bool allInactiveFired = false;
  eng::Event<eng::GameObject*>::Id inactiveId_ = 0, activeId_ = 0;
};
