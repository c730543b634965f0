/*
 * Keeps a lock object shown or hidden according to the subclass's IsLocked, with a text saying
 * when the feature opens. Start judges the lock once and registers for menu initialisation and
 * language changes, which refresh it later. A tap repeats the same text in a feedback popup.
 */
#include "ui/screens/menu/FunctionLockButton.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void FunctionLockButton::Start() {
  // Start may never run on an object that stays inactive, so OnDestroy unregisters only after it
  // did.
  started_ = true;
  GameEventBus::OnLanguageChanged.Register(this, &FunctionLockButton::SetTxt);
  CheckShowButton();
  UIMainMenuLayer::OnLayerInit.Register(this, &FunctionLockButton::CheckShowButton);
}

void FunctionLockButton::OnDestroy() {
  if (started_) {
    GameEventBus::OnLanguageChanged.UnRegister(this, &FunctionLockButton::SetTxt);
    UIMainMenuLayer::OnLayerInit.UnRegister(this, &FunctionLockButton::CheckShowButton);
  }
  ButtonBase::OnDestroy();
}

void FunctionLockButton::CheckShowButton() {
  gameObject()->SetActive(IsLocked());
  // The text is refreshed even when the lock has just been hidden; the empty argument is ignored.
  SetTxt({});
}

void FunctionLockButton::SetTxt(std::string) {
  if (lockTxt) lockTxt->SetText(LockText());
}

void FunctionLockButton::OnButtonClicked() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupFeedbackLayer(LockText(), "");
}

std::string FunctionLockButton::OpensAt(FunctionLock feature) {
  const ConfigHolder* holder = ConfigHolder::Instance();
  const LockFunctionData* entry = holder ? holder->GetLockFunctionData(feature) : nullptr;
  const int timeline = entry ? entry->TimeLineUnlock : 0;
  const std::string era = entry && holder ? holder->GetEraName(timeline, entry->EraUnlock) : std::string();
  // With an entry for timeline 2 whose era has no name, the result is the timeline text filled
  // with 2.
  if (!era.empty()) return TextUtility::GetI2(era);
  return TextUtility::GetI2Format("ui_mainmenu_timeline", {timeline});
}
