/*
 * Runs a timed show: InitData starts the animation and a task that keeps the alpha at 0 for the
 * delay, raises it to 1, waits again and asks the layer manager to close the group. The flag
 * waitingToShow_ lets ShowLayerAsync hide the layer again when the stack shows it too early.
 * Closing or destroying the layer cancels the task through showCancellation.
 */
#include "ui/screens/endgame/UIDifficultyWarningLayer.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/LayerManager.h"

void UIDifficultyWarningLayer::Fields(eng::FieldTable<UIDifficultyWarningLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, TimeDelayShow, TimeShowDuration, hardAnimation, extremeAnimation);
}

namespace {
const LevelConfigData* CurrentLevelConfig() {
  const auto& player = DataManager::PlayerData;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!player || !holder || !holder->LevelConfigSO) return nullptr;
  return holder->LevelConfigSO->GetLevelConfigData(player->LevelDisplay);
}
}  // namespace

void UIDifficultyWarningLayer::InitData() {
  LayerBase::InitData();
  const LevelConfigData* config = CurrentLevelConfig();
  if (config == nullptr) return;
  // Only Hard picks the first animation; every other level type gets the extreme one.
  auto& animation = config->LevelType == LevelType::Hard ? hardAnimation : extremeAnimation;
  if (animation) animation->PlayAnim();
  // Ends the task of an earlier InitData, which would otherwise close the layer on its old
  // schedule.
  showCancellation.Cancel();
  showCancellation = eng::CancellationTokenSource();
  waitingToShow_ = true;
  HoldHidden();
  eng::StartTask(this, ShowThenClose(showCancellation.Token()));
}

void UIDifficultyWarningLayer::HoldHidden() {
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
}

void UIDifficultyWarningLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // The stack shows the group two frames after InitData; the delay is not over yet.
  if (waitingToShow_) HoldHidden();
}

eng::Task<void> UIDifficultyWarningLayer::ShowThenClose(eng::CancellationToken token) {
  try {
    // Held each frame, not once: the stack may show the layer again meanwhile (a popup opened
    // over it and closed brings it back at full alpha).
    double waited = 0;
    while (waited < TimeDelayShow) {
      auto frame = eng::NextFrame(eng::FramePhase::AfterLateUpdate, token);
      co_await frame;
      waited += eng::Time::deltaTime();
      // With a delay of 1 s and frames of 0.4 s, the alpha is held after 0.4 and 0.8; at 1.2 the
      // loop ends without hiding.
      if (waited < TimeDelayShow) HoldHidden();
    }
    waitingToShow_ = false;
    if (canvasGroup) canvasGroup->SetAlpha(1.f);
    auto shown = eng::Delay(TimeShowDuration, token);
    co_await shown;
  } catch (const eng::OperationCanceled&) {
    // A cancelled show must not go on to the close request below.
    co_return;
  }
  if (LayerManager* layers = LayerManager::Existing()) layers->CloseLayerGroupOf(LayerType::DifficultyWarningLayer);
}

void UIDifficultyWarningLayer::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  showCancellation.Cancel();
  // The cancelled task no longer reaches the line that clears this.
  waitingToShow_ = false;
  if (hardAnimation) hardAnimation->StopAnimAsync();
  if (extremeAnimation) extremeAnimation->StopAnimAsync();
}
