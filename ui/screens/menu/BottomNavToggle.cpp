/*
 * Turns a change of the tab's toggle into a screen change. Awake subscribes to the effector, and a
 * switch to on either has the bar refuse the tab, when its screen cannot be shown, or notes the
 * tab and calls the subclass's OnClick.
 */
#include "ui/screens/menu/BottomNavToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/screens/menu/UINavigationBarLayer.h"

void BottomNavToggle::OnValidate() {
  if (!toggleEffector) toggleEffector = gameObject()->GetComponent<ToggleEffector>();
}

void BottomNavToggle::Awake() {
  OnValidate();
  if (ToggleEffector* effector = toggleEffector.Get()) {
    // Remembers the effector that was really subscribed to, so OnDestroy unsubscribes from that
    // one even if toggleEffector is reassigned later.
    subscribed_ = toggleEffector;
    valueHandle_ = effector->OnValueChanged.AddListener(this, [this](bool isOn) { OnValueChanged(isOn); });
  }
}

void BottomNavToggle::OnDestroy() {
  if (ToggleEffector* effector = subscribed_.Get()) effector->OnValueChanged.RemoveListener(valueHandle_);
}

void BottomNavToggle::SetIsOnWithoutNotify(bool isOn, bool activeEvent) {
  if (ToggleEffector* effector = toggleEffector.Get()) effector->SetValue(isOn, false, activeEvent);
}

void BottomNavToggle::OnValueChanged(bool isOn) {
  if (!isOn) return;
  UINavigationBarLayer* bar = gameObject()->GetComponentInParent<UINavigationBarLayer>(true);
  const LayerManager* layers = LayerManager::Instance();
  // Without a layer manager the check is skipped and the tab still counts as opened.
  if (layers && !layers->CanShowLayer(ScreenLayer())) {
    eng::Log::Info("navigation: no screen for the {} tab yet", eng::EnumName(TabType));
    if (bar) bar->RefuseTab(TabType);
    return;
  }
  eng::Log::Info("navigation: tab {}", eng::EnumName(TabType));
  if (bar) bar->NoteTabOpened(TabType);
  OnClick();
}
