/*
 * Registers for its key in Awake, then Start reads the key's current value, since a raise made
 * earlier is not repeated for a new listener.
 */
#include "ui/framework/NotifyElement.h"

void NotifyElement::Awake() {
  if (keyName == NotifyKeyName::None) return;
  factory_ = NotifyFactory::Instance();
  if (NotifyFactory* f = factory_.Get()) f->RegisterNotify(keyName, this, &NotifyElement::OnNotify);
}

void NotifyElement::Start() {
  NotifyFactory* f = factory_.Get();
  OnNotify(f ? f->GetNotifyState(keyName) : false);
}

void NotifyElement::OnDestroy() {
  if (NotifyFactory* f = factory_.Get()) f->UnregisterNotify(keyName, this, &NotifyElement::OnNotify);
}

void NotifyElement::OnNotify(bool isActive) { Show(isActive); }
