/*
 * Watches a set of objects and raises onAllInactive when the last active one goes inactive. Events
 * shared by the notifiers report changes for any object, so both handlers first drop those that
 * are not tracked. activeObjects holds what still counts as active, and allInactiveFired limits
 * the signal to once unless repeatable is set.
 */
#include "framework/kits/AllInactiveObserver.h"

#include <algorithm>

void AllInactiveObserver::Awake() {
  inactiveId_ = InactiveNotifier::OnAnyBecameInactive().Add([this](eng::GameObject* go) { HandleInactive(go); });
  activeId_ = InactiveNotifier::OnAnyBecameActive().Add([this](eng::GameObject* go) { HandleActive(go); });
  Initialise();
}

// The handlers capture this, and the notifiers' events are reached without an instance, so a
// handler left behind would run on a dead observer.
void AllInactiveObserver::OnDestroy() {
  InactiveNotifier::OnAnyBecameInactive().Remove(inactiveId_);
  InactiveNotifier::OnAnyBecameActive().Remove(activeId_);
}

void AllInactiveObserver::SetTrackedNotifiers(std::vector<InactiveNotifier*> list) {
  trackedNotifiers.clear();
  for (auto* n : list) trackedNotifiers.emplace_back(n);
  Initialise();
}

// Rebuilds both lists and skips notifiers that are gone. It raises nothing, even if all objects
// are already inactive.
void AllInactiveObserver::Initialise() {
  trackedObjects.clear();
  activeObjects.clear();
  allInactiveFired = false;
  for (auto& r : trackedNotifiers) {
    InactiveNotifier* n = r.Get();
    if (n == nullptr) continue;
    trackedObjects.emplace_back(n->gameObject());
    if (n->gameObject()->activeInHierarchy()) activeObjects.emplace_back(n->gameObject());
  }
}

// Counts the active objects afresh but keeps trackedObjects as Initialise left it.
void AllInactiveObserver::ResetState() {
  allInactiveFired = false;
  activeObjects.clear();
  for (auto& r : trackedNotifiers) {
    InactiveNotifier* n = r.Get();
    if (n != nullptr && n->gameObject()->activeInHierarchy()) activeObjects.emplace_back(n->gameObject());
  }
}

bool AllInactiveObserver::Tracked(eng::GameObject* go) const {
  return std::any_of(trackedObjects.begin(), trackedObjects.end(), [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == go; });
}

void AllInactiveObserver::Remove(eng::GameObject* go) {
  activeObjects.erase(std::remove_if(activeObjects.begin(), activeObjects.end(),
                                     [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == go; }),
                      activeObjects.end());
}

// Drops objects that were destroyed or deactivated without a report, which would otherwise hold
// back onAllInactive.
void AllInactiveObserver::Prune() {
  activeObjects.erase(std::remove_if(activeObjects.begin(), activeObjects.end(),
                                     [](const eng::Ref<eng::GameObject>& r) {
                                       eng::GameObject* g = r.Get();
                                       return g == nullptr || g->IsDestroying() || !g->activeInHierarchy();
                                     }),
                      activeObjects.end());
}

void AllInactiveObserver::HandleInactive(eng::GameObject* go) {
  if (!Tracked(go)) return;
  Remove(go);
  Prune();
  // With A and B active, A's report leaves B and nothing fires; B's report empties the list and
  // fires.
  if (activeObjects.empty() && (!allInactiveFired || repeatable)) {
    // Set before the event, so a listener that calls ResetState keeps its reset.
    allInactiveFired = true;
    onAllInactive.Invoke();
  }
}

void AllInactiveObserver::HandleActive(eng::GameObject* go) {
  if (!Tracked(go)) return;
  // An object can be reported active while a parent is inactive; it then does not count as active.
  if (go->activeInHierarchy()) {
    // Keeps a repeated report from adding the object twice.
    if (std::none_of(activeObjects.begin(), activeObjects.end(), [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == go; }))
      activeObjects.emplace_back(go);
  } else {
    Remove(go);
  }
  Prune();
  onAnyActive.Invoke();
  // Without repeatable the flag stays set until Initialise or ResetState clears it.
  if (repeatable) allInactiveFired = false;
}
