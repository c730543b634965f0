/*
 * Switches the navigation bar between normal tabs and overlay buttons that ask a question first.
 * Start ties each overlay button to its tab and leaves the bar unblocked; BlockToggle then flips
 * both sides together, so a tab and its overlay are never enabled at once. Confirming the popup
 * lifts the block, switches the tab on and records the offers as ignored.
 */
#include "ui/screens/menu/BottomNavBlockButton.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void BottomNavBlockButton::Start() {
  for (const ::BlockToggle& pair : _blockToggles) {
    eng::Button* button = pair.Button.Get();
    if (!button) continue;
    eng::Ref<ToggleEffector> tab = pair.Toggle;
    // The handle is kept with its button so that OnDestroy can remove exactly this listener.
    hooks_.push_back({pair.Button, button->onClick.AddListener(this, [this, tab] { OpenBlockToggle(tab.Get()); })});
  }
  BlockToggle(false);
}

void BottomNavBlockButton::OnDestroy() {
  for (Hook& h : hooks_)
    if (eng::Button* b = h.button.Get()) b->onClick.RemoveListener(h.handle);
  hooks_.clear();
}

void BottomNavBlockButton::BlockToggle(bool isBlock) {
  for (const ::BlockToggle& pair : _blockToggles) {
    // The overlay takes taps only while it blocks: its object goes with it.
    if (eng::Button* button = pair.Button.Get()) {
      button->SetEnabled(isBlock);
      button->gameObject()->SetActive(isBlock);
    }
    if (ToggleEffector* effector = pair.Toggle.Get())
      if (eng::Toggle* toggle = effector->Toggle.Get()) toggle->SetEnabled(!isBlock);
  }
}

void BottomNavBlockButton::OpenBlockToggle(ToggleEffector* toggle) {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  eng::Ref<ToggleEffector> tab(toggle);
  // The popup can outlive this object or the tab, so its callbacks hold references that are looked
  // up again when the player answers.
  eng::Ref<BottomNavBlockButton> self(this);
  layers->ShowPopupLastChange(
      [tab, self] {
        // The tab was disabled while blocked: it takes the switch once the block is lifted.
        if (BottomNavBlockButton* b = self.Get()) b->BlockToggle(false);
        if (ToggleEffector* effector = tab.Get())
          if (eng::Toggle* t = effector->Toggle.Get()) t->SetIsOn(true);
        // Looked up afresh, because switching the tab on runs listeners that may have torn this
        // object down.
        if (BottomNavBlockButton* b = self.Get()) b->IgnoreAllPack();
      },
      [] { GameEventBus::CancelIgnoreLastPackShop.Invoke(); });
}

void BottomNavBlockButton::IgnoreAllPack() {
  BlockToggle(false);
  DataManager::SetIgnoreLastPackAll();
}
