#pragma once
// Drives the looks of a toggle through its state handles: state 1 when on, 0 when off. A
// toggle that is on cannot be clicked again (it turns interactable only while off), so a tab
// bar of toggles never re-selects the open tab. Screens restoring a selection call
// SetIsOnWithoutNotify; a tap on the toggle runs the looks with animation and raises
// OnValueChanged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/AnimationStateBase.h"

class ToggleEffector : public eng::Component {
 public:
  eng::Ref<eng::Toggle> Toggle;  // this object's toggle when empty
  std::vector<eng::Ref<AnimationStateBase>> AnimationStates;
  // Listeners from code, then the calls configured in the template.
  eng::UIEvent<> OnToggleOn;
  eng::UIEvent<> OnToggleOff;
  eng::UIEvent<bool> OnValueChanged;
  eng::ConfiguredEvent<> onToggleOnCalls;
  eng::ConfiguredEvent<> onToggleOffCalls;
  eng::ConfiguredEvent<bool> onValueChangedCalls;

  // Applies the state (with or without animation) and sets the toggle without its own change
  // event; OnValueChanged is raised only with `activeEvent`.
  void SetValue(bool isOn, bool includeAnim, bool activeEvent);
  void SetIsOnWithoutNotify(bool isOn) { SetValue(isOn, false, false); }
  void SetState(bool isOn);
  void SetStateSmooth(bool isOn);
  bool isOn() const;

  // Authoring default: this object's toggle and every state handle under the object.
  void Reset();
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ToggleEffector>& t);

 private:
  void OnToggleValueChanged(bool isOn);
  void Apply(bool isOn, bool smooth);
  void RaiseValueChanged(bool isOn);
  eng::Ref<eng::Toggle> subscribed_;
  eng::UIEvent<bool>::Handle valueHandle_ = 0;
};
