/*
 * Asks the heart system for its state and fires one of two configured events, once at start and
 * again on each bus call.
 */
#include "ui/screens/currency/OffHeartListener.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/currency/HeartSystem.h"

void OffHeartListener::Fields(eng::FieldTable<OffHeartListener>& t) {
  ENG_FIELD_LIST(t, heartObject, TurnOnHeart, TurnOffHeart);
}

void OffHeartListener::Start() {
  UpdateOffHeartListen();
  // The last listener started holds the slot.
  GameEventBus::UpdateOffHeartListen.Set(this, &OffHeartListener::UpdateOffHeartListen);
}

void OffHeartListener::UpdateOffHeartListen() {
  HeartSystem* hearts = HeartSystem::Instance();
  // A missing heart system counts as off; the null test comes first because the other two need an
  // instance.
  const bool off = !hearts || hearts->IsLockHeartSystem() || hearts->IsInfiniteHeart();
  if (off)
    TurnOffHeart.Invoke();
  else
    TurnOnHeart.Invoke();
  // Shown in both cases; only the events differ.
  if (heartObject) heartObject->SetActive(true);
}
