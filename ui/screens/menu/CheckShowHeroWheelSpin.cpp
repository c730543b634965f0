/*
 * Asks the hero wheel to spin and holds the event chain until the wheel reports its end. The
 * subscription is made when the check passes, before Play sends the request, so even a wheel that
 * gives up at once is heard. Finish then releases the chain.
 */
#include "ui/screens/menu/CheckShowHeroWheelSpin.h"

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/menu/HeroSpinWheel.h"

eng::Task<bool> CheckShowHeroWheelSpin::CheckRequire() {
  int others = 0;
  const auto& player = DataManager::PlayerData;
  if (player && player->OwnedHeroList)
    for (const auto& [id, hero] : *player->OwnedHeroList)
      if (id != 0) ++others;
  // Hero 0 is not counted: owning 0, 3 and 5 passes, owning 0 and 3 does not.
  const bool pass = others >= 2;
  if (pass) {
    // Removing first keeps a single subscription when the check passes more than once.
    HeroSpinWheel::OnWheelSpinCompleted.Remove(this, &CheckShowHeroWheelSpin::OnWheelSpinCompleted);
    HeroSpinWheel::OnWheelSpinCompleted.Add(this, &CheckShowHeroWheelSpin::OnWheelSpinCompleted);
  }
  co_return pass;
}

void CheckShowHeroWheelSpin::Play() {
  // Nobody would answer the request: the chain must not wait behind it.
  if (!GameEventBus::SpinHeroWheel) {
    eng::Log::Warning("hero wheel spin: no wheel in the scene; the event ends");
    Finish();
    return;
  }
  GameEventBus::SpinHeroWheel.Invoke();
}

void CheckShowHeroWheelSpin::OnWheelSpinCompleted() { Finish(); }

void CheckShowHeroWheelSpin::Finish() {
  HeroSpinWheel::OnWheelSpinCompleted.Remove(this, &CheckShowHeroWheelSpin::OnWheelSpinCompleted);
  // Taken out before the call, so a second Finish finds nothing to run and the callback may
  // install a new one.
  std::function<void()> end = std::move(EndEvent);
  EndEvent = nullptr;
  if (end) end();
}

void CheckShowHeroWheelSpin::OnDestroy() {
  HeroSpinWheel::OnWheelSpinCompleted.Remove(this, &CheckShowHeroWheelSpin::OnWheelSpinCompleted);
  UIEventBase::OnDestroy();
}
