#pragma once
// A tab of the bottom navigation bar: switched on by the player (or on request with its
// event), it opens its screen; switched off it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerType.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/screens/menu/BottomBarTabType.h"

class BottomNavToggle : public eng::Component {
 public:
  BottomBarTabType TabType = BottomBarTabType::Home;
  eng::Ref<ToggleEffector> toggleEffector;

  static void Fields(eng::FieldTable<BottomNavToggle>& t) { ENG_FIELD_LIST(t, TabType, toggleEffector); }
  bool WantsUpdate() const override { return false; }
  // Load-time default: the toggle effector on this object.
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;

  virtual void SetIsOnWithoutNotify(bool isOn, bool activeEvent);
  // Opens the tab's screen.
  virtual void OnClick() = 0;
  // The screen the tab opens. A tab whose screen cannot be shown yet (no template) says
  // "coming soon" instead and hands the selection back, so it never pushes an empty screen.
  virtual LayerType ScreenLayer() const = 0;

 private:
  void OnValueChanged(bool isOn);
  eng::Ref<ToggleEffector> subscribed_;
  eng::UIEvent<bool>::Handle valueHandle_ = 0;
};
