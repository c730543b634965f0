/*
 * Polls from a coroutine rather than a per-frame update: Start launches an endless loop that calls
 * OnUpdate after each wait, and OnUpdate copies GameConfig::NoInternet() onto the sign.
 */
#include "ui/screens/menu/UIMaintainInternetLayer.h"

#include "data/storage/GameConfig.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/RectTransformStateHandle.h"

void UIMaintainInternetLayer::Fields(eng::FieldTable<UIMaintainInternetLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, noInternetGO, noInternetGOStateHandle);
}

void UIMaintainInternetLayer::InitData() {
  LayerBase::InitData();
  // The placement is chosen only here, so a change of game state moves the sign at the next
  // InitData.
  if (noInternetGOStateHandle) noInternetGOStateHandle->SetupState(GameStateManager::Current() == GameState::MainMenu ? 1 : 0);
}

void UIMaintainInternetLayer::Start() { eng::StartTask(this, UpdateRoutine()); }

eng::Task<void> UIMaintainInternetLayer::UpdateRoutine() {
  for (;;) {
    auto tick = eng::Delay(kUpdatePeriod);
    // The wait comes first; OnEnable makes the immediate check.
    co_await tick;
    OnUpdate();
  }
}

void UIMaintainInternetLayer::OnUpdate() {
  if (noInternetGO) noInternetGO->SetActive(GameConfig::NoInternet());
}
