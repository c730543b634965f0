/*
 * Registers the same method under each of its keys and shows the mark while at least one is on.
 * Start and off calls both consult AnyKeyOn.
 */
#include "ui/framework/NotifyElementWithMutilpleKeys.h"

void NotifyElementWithMutilpleKeys::Awake() {
  if (keyNames.empty()) return;
  factory_ = NotifyFactory::Instance();
  if (NotifyFactory* f = factory_.Get())
    for (NotifyKeyName key : keyNames) f->RegisterNotify(key, this, &NotifyElementWithMutilpleKeys::OnNotify);
}

void NotifyElementWithMutilpleKeys::Start() { OnNotify(AnyKeyOn()); }

void NotifyElementWithMutilpleKeys::OnDestroy() {
  if (NotifyFactory* f = factory_.Get())
    for (NotifyKeyName key : keyNames) f->UnregisterNotify(key, this, &NotifyElementWithMutilpleKeys::OnNotify);
}

bool NotifyElementWithMutilpleKeys::AnyKeyOn() const {
  const NotifyFactory* f = factory_.Get();
  if (f == nullptr) return false;
  for (NotifyKeyName key : keyNames)
    if (f->GetNotifyState(key)) return true;
  return false;
}

void NotifyElementWithMutilpleKeys::OnNotify(bool isActive) {
  if (!notifyImge) return;
  // The raised key already reads off here, because its system stores the value before calling
  // listeners. With two keys on, the first off changes nothing and the second hides the mark.
  if (!isActive && AnyKeyOn()) return;
  Show(isActive);
}
