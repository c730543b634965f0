/*
 * Links a toggle to the state handles listed in AnimationStates. Awake subscribes to the toggle's
 * change event, so a change raised there runs Apply with animation and then the value event.
 * SetValue is the other way in: it sets the toggle silently and calls Apply itself. Both paths
 * meet in Apply, which updates the toggle's interactability, the handles and the on or off events,
 * in that order.
 */
#include "ui/framework/ToggleEffector.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"

void ToggleEffector::Fields(eng::FieldTable<ToggleEffector>& t) {
  ENG_FIELD_LIST(t, Toggle, AnimationStates);
  t.Field("OnToggleOn", &ToggleEffector::onToggleOnCalls);
  t.Field("OnToggleOff", &ToggleEffector::onToggleOffCalls);
  t.Field("OnValueChanged", &ToggleEffector::onValueChangedCalls);
}

void ToggleEffector::Reset() {
  Toggle = gameObject()->GetComponent<eng::Toggle>();
  AnimationStates.clear();
  for (AnimationStateBase* s : gameObject()->GetComponentsInChildren<AnimationStateBase>(true))
    AnimationStates.emplace_back(s);
}

void ToggleEffector::OnValidate() {
  if (!Toggle) Toggle = gameObject()->GetComponent<eng::Toggle>();
}

void ToggleEffector::Awake() {
  // Effectors made in code never pass the loader's validation.
  OnValidate();
  if (!Toggle) return;
  // Kept apart from the public Toggle field: if that is pointed elsewhere later, OnDestroy still
  // removes the listener from the toggle that holds it.
  subscribed_ = Toggle;
  valueHandle_ = Toggle->onValueChanged.AddListener(this, [this](bool on) { OnToggleValueChanged(on); });
}

void ToggleEffector::OnDestroy() {
  if (eng::Toggle* t = subscribed_.Get()) t->onValueChanged.RemoveListener(valueHandle_);
  valueHandle_ = 0;
}

bool ToggleEffector::isOn() const {
  const eng::Toggle* t = Toggle.Get();
  return t && t->isOn();
}

void ToggleEffector::OnToggleValueChanged(bool on) {
  SetStateSmooth(on);
  RaiseValueChanged(on);
}

void ToggleEffector::SetValue(bool on, bool includeAnim, bool activeEvent) {
  // A notifying set would reach OnToggleValueChanged, which animates and raises the value event
  // whatever the two flags say.
  if (eng::Toggle* t = Toggle.Get()) t->SetIsOnWithoutNotify(on);
  Apply(on, includeAnim);
  if (activeEvent) RaiseValueChanged(on);
}

// Leaves the toggle's own value as it is, unlike SetValue; the on or off events still fire.
void ToggleEffector::SetState(bool on) { Apply(on, false); }

void ToggleEffector::SetStateSmooth(bool on) { Apply(on, true); }

void ToggleEffector::Apply(bool on, bool smooth) {
  if (eng::Toggle* t = Toggle.Get()) t->SetInteractable(!on);
  const int state = on ? 1 : 0;
  // A handle may hide or destroy other handles: each is looked up through its own ref.
  const std::vector<eng::Ref<AnimationStateBase>> states = AnimationStates;
  for (const eng::Ref<AnimationStateBase>& r : states) {
    AnimationStateBase* s = r.Get();
    if (!s) continue;
    if (smooth)
      s->SetupStateSmooth(state);
    else
      s->SetupState(state);
  }
  if (on) {
    OnToggleOn.Invoke();
    onToggleOnCalls.Invoke();
  } else {
    OnToggleOff.Invoke();
    onToggleOffCalls.Invoke();
  }
}

void ToggleEffector::RaiseValueChanged(bool on) {
  OnValueChanged.Invoke(on);
  onValueChangedCalls.Invoke(on);
}
