/*
 * Wins the run on the wheel's first contact, then leaves a coroutine to hold the screen blocker
 * for half a second and end the level, either at once or after a break effect and a further wait.
 */
#include "gameplay/items/NewEraTrigger.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "ui/framework/UIFullScreenBlocker.h"

namespace {
constexpr std::int32_t kWinBlockKey = 0;
}

void NewEraTrigger::HandleWheelCollision() {
  // Once per run: a second contact after the win finds the run ended.
  if (!GameplayManager::IsGameStarted) return;
  GameplayManager::IsGameStarted = false;
  if (GameplayManager* run = GameplayManager::Instance()) run->WinGame();
  if (UIFullScreenBlocker* blocker = UIFullScreenBlocker::Instance()) blocker->Lock(kWinBlockKey);
  if (CameraManager* camera = CameraManager::Instance())
    camera->SetCameraStateByName(CameraStateName::Finish, TransitionMode::Smooth);
  eng::StartTask(this, WinRoutine(eng::Ref<NewEraTrigger>(this)));
}

// Static, with the gate passed as a weak reference, because the gate may be gone when a wait ends;
// self is tested again after each one.
eng::Task<void> NewEraTrigger::WinRoutine(eng::Ref<NewEraTrigger> self) {
  auto delay = eng::Delay(0.5f);
  co_await delay;
  // Comes before the test of self, which would otherwise return with the key still locked.
  if (UIFullScreenBlocker* blocker = UIFullScreenBlocker::Instance()) blocker->Unlock(kWinBlockKey);
  if (!self) co_return;
  if (!self->WaitForTrigger) {
    self->OnEndGame();
    co_return;
  }
  self->PlayEffect(EffectType::Break, eng::Vec3::zero, eng::kIdentityRotation, nullptr, 0.5f, nullptr);
  const float wait = self->WaitTime;
  auto delay2 = eng::Delay(wait);
  co_await delay2;
  if (!self) co_return;
  GameEventBus::OnNewEraTriggered.Invoke();
  self->OnEndGame();
}

void NewEraTrigger::OnEndGame() {
  if (GameplayManager* run = GameplayManager::Instance()) run->EndGame(true);
}
