/*
 * Runs the leave-the-run popup: each button starts a short task that closes the layer group, waits
 * a frame and then calls the action handed in through InitData. Confirming may first take a heart
 * and pause. Both tasks share busy_, so one press wins and later presses are ignored until that
 * task clears the flag or InitData resets it.
 */
#include "ui/screens/endgame/UIKeepPlayingLayer.h"

#include <exception>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UI_Utility.h"
#include "ui/screens/currency/HeartSystem.h"

namespace {

void CloseTopGroup() {
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
}

}  // namespace

void UIKeepPlayingLayer::Fields(eng::FieldTable<UIKeepPlayingLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, closeButtons, continueButton, continueText, noEventPanel, eventPanel);
}

void UIKeepPlayingLayer::Awake() {
  // Each handle is stored beside its button, so OnDestroy can remove exactly these listeners and
  // skip buttons that are already gone.
  for (auto& b : closeButtons)
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [this] { OnClose(); }));
  if (continueButton) listeners_.emplace_back(continueButton, continueButton->onClick.AddListener(this, [this] { OnConfirm(); }));
}

void UIKeepPlayingLayer::OnDestroy() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
}

void UIKeepPlayingLayer::InitData(PopupKeepPlayingData data) {
  LayerBase::InitData();
  layerData = std::move(data);
  busy_ = false;
  // A popup that cannot fill its texts still opens; what failed stays unset.
  try {
    if (continueText)
      continueText->SetText(layerData.ContinueText.empty() ? TextUtility::GetI2("ui_quit") : layerData.ContinueText);
    if (noEventPanel) UI_Utility::SetActive(noEventPanel.Get(), true);
    if (eventPanel) UI_Utility::SetActive(eventPanel.Get(), false);
  } catch (const std::exception& e) {
    eng::Log::Error("keep-playing popup: {}", e.what());
  }
}

void UIKeepPlayingLayer::OnConfirm() {
  if (busy_) return;
  busy_ = true;
  eng::StartTask(this, ConfirmFlow());
}

void UIKeepPlayingLayer::OnClose() {
  if (busy_) return;
  busy_ = true;
  eng::StartTask(this, CloseFlow());
}

eng::Task<void> UIKeepPlayingLayer::ConfirmFlow() {
  // Copied before any wait, because a new InitData would replace layerData while this task is
  // suspended.
  auto action = layerData.ContinueAction;
  HeartSystem* hearts = HeartSystem::Instance();
  if (hearts != nullptr && !hearts->IsInfiniteHeart()) {
    // The hold lives to the end of this block: it covers the heart charge and the 0.6 second wait
    // and is released before the popup closes. With infinite hearts, or no HeartSystem, the block
    // is skipped and the popup closes at once.
    FullScreenBlockerHold hold(kBlockerKey);
    hearts->ConsumeHeart();
    auto wait = eng::Delay(kHeartWaitSeconds, true);
    co_await wait;
  }
  CloseTopGroup();
  auto frame = eng::NextFrame();
  co_await frame;
  // Cleared before the action runs, so an action that throws or opens this popup again does not
  // leave the buttons ignored.
  busy_ = false;
  if (action) action();
}

eng::Task<void> UIKeepPlayingLayer::CloseFlow() {
  auto action = layerData.CloseAction;
  CloseTopGroup();
  auto frame = eng::NextFrame();
  co_await frame;
  busy_ = false;
  if (action) action();
}
