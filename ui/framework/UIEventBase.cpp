/*
 * Carries one automatic event from its start to the hand-over to the next. PlayWithCheckMainMenu
 * plays at once or waits for the menu, and hooks the closing of layer groups. OnHideLayer looks
 * for LayerHide in the closed group and calls OnEndEvent, whose task invokes EndEvent a frame
 * later.
 */
#include "ui/framework/UIEventBase.h"

#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/ShowLayerGroupData.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void UIEventBase::Fields(eng::FieldTable<UIEventBase>& t) {
  ENG_FIELD_LIST(t, LayerHide, State, Priority, IsPlayRequireMainMenu);
}

void UIEventBase::OnDestroy() { GameEventBus::OnCloseLayerGroup.UnRegister(this, &UIEventBase::OnHideLayer); }

void UIEventBase::PlayWithCheckMainMenu() {
  LayerManager* manager = LayerManager::Existing();
  const bool menuUp = manager && manager->GetShowingLayerTypes().count(LayerType::MainMenuLayer) != 0;
  if (!IsPlayRequireMainMenu || menuUp) Play();
  else UIMainMenuLayer::OnLayerInit.Register(this, &UIEventBase::OnMainMenuInit);
  // The flag keeps the hook single when the event is played again before it has ended.
  if (LayerHide != LayerType::None && !closeHookRegistered) {
    GameEventBus::OnCloseLayerGroup.Register(this, &UIEventBase::OnHideLayer);
    closeHookRegistered = true;
  }
}

void UIEventBase::OnMainMenuInit() {
  // Makes the hook one-shot: a later initialisation of the menu does not play the event again.
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &UIEventBase::OnMainMenuInit);
  eng::StartTask(this, PlayAfterMainMenuInit());
}

eng::Task<void> UIEventBase::PlayAfterMainMenuInit() {
  auto wait = eng::DelayFrame(5);
  co_await wait;
  Play();
}

void UIEventBase::OnHideLayer(ShowLayerGroupData* request) {
  if (LayerHide == LayerType::None || request == nullptr || LayerManager::Existing() == nullptr) return;
  const auto& types = request->LayerTypes;
  if (std::find(types.begin(), types.end(), LayerHide) != types.end()) OnEndEvent();
}

void UIEventBase::OnEndEvent() { eng::StartTask(this, EndNextFrame()); }

eng::Task<void> UIEventBase::EndNextFrame() {
  auto wait = eng::NextFrame();
  co_await wait;
  // Taken out first: the next event may be this one again, starting a fresh chain.
  std::function<void()> next = std::move(EndEvent);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  EndEvent = nullptr;
  GameEventBus::OnCloseLayerGroup.UnRegister(this, &UIEventBase::OnHideLayer);
  // Reset before next runs, so that a replay of this same event can register its hook again.
  closeHookRegistered = false;
  eng::Log::Info("automatic event: {} ends", gameObject()->name());
  if (next) next();
}
