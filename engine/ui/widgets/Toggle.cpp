/*
 * Implements an on/off control and the group that keeps such controls exclusive. Clicks, submits
 * and setter calls all end in Set, which stores the state, lets an active group react, fades the
 * graphic and then tells listeners. The group reacts by calling the setters of its other toggles,
 * so Set runs nested inside another toggle's Set. Toggles join the group's list when enabled and
 * leave it when disabled, and the group acts only on listed ones.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"

namespace eng {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get(); old && old != g) old->UnregisterToggle(this);
  group_ = Ref<ToggleGroup>(g);
  // An inactive toggle only stores the group here; OnEnable registers it later.
  if (g && isActiveAndEnabled()) g->RegisterToggle(this);
  // A toggle joining a group on while another is on turns the other off.
  if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  const bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // The new state is stored before the group is asked. If B goes on while A is on, A's nested
    // Set(false) finds B already on and stays off, and A's listeners hear of it before B's. If A
    // is the only one on and is clicked, no toggle is left on, so A is turned back on unless the
    // group allows switching off.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  // The group kept it on: nothing changed, nothing to tell.
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->RegisterToggle(this);
    // A toggle coming back on switches the others off without running their listeners.
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::Fields(FieldTable<Toggle>& t) {
  t.Base<Selectable>();
  t.Field("toggleTransition", &Toggle::toggleTransition);
  t.Field("graphic", &Toggle::graphic);
  t.Field("group", &Toggle::group_);
  t.Field("isOn", &Toggle::isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

// Also drops references whose toggle is gone, so a null argument just purges those.
void ToggleGroup::UnregisterToggle(Toggle* t) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& r) { return !r.Get() || r.Get() == t; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  auto toggles = toggles_;  // listeners may regroup toggles
  for (auto& r : toggles) {
    Toggle* t = r.Get();
    if (!t || t == on) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, Set would turn the last toggle straight back on.
  allowSwitchOff = true;
  auto toggles = toggles_;
  for (auto& r : toggles)
    if (Toggle* t = r.Get()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  UnregisterToggle(nullptr);
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    if (Toggle* t = toggles_.front().Get()) t->SetIsOn(true);
  }
  // The earliest registered toggle that is on wins. It is still on while the rest go off, so Set
  // does not turn them back on.
  auto on = ActiveToggles();
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

}  // namespace eng
