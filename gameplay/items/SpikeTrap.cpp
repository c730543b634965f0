/*
 * Drives the spikes through Hidden, Warning and Max as a chain of delayed calls: each Enter method
 * changes the state, then schedules the next one through After. The wait and the spike motion are
 * separate tweens, so stopping the trap can cancel the loop and still let the spikes retract.
 */
#include "gameplay/items/SpikeTrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/components/IHitable.h"

void SpikeTrap::Start() {
  // Initialize may have started the loop already, and a stopped trap must stay down.
  if (!running_ && !stopped) StartLoop();
}

void SpikeTrap::Initialize() {
  ItemUnit::Initialize();
  // Every spawn begins hidden: the hit component goes inactive until the spikes are out.
  stopped = false;
  if (gameObject() != nullptr && gameObject()->activeInHierarchy()) StartLoop();
}

void SpikeTrap::StartLoop() {
  // Kills a pending wait, so that a restart does not leave two chains running.
  CancelLoop();
  stopped = false;
  running_ = true;
  spikeMotion.Kill();
  if (spikeTransform) {
    eng::Vector3 p = spikeTransform->localPosition();
    p.y = heightHidden;
    spikeTransform->SetLocalPosition(p);
  }
  CurrentState = SpikeState::Hidden;
  if (IHitable* hit = Pack.Hitable.Get()) hit->Dispose();
  After(timeHidden, &SpikeTrap::EnterWarning);
}

void SpikeTrap::After(float seconds, void (SpikeTrap::*next)()) {
  // A state handler may have stopped the loop just before this call; then nothing more is
  // scheduled.
  if (!running_) return;
  wait_ = eng::Tween::DelayedCall(this, seconds, [this, next] {
    if (running_) (this->*next)();
  });
}

void SpikeTrap::EnterWarning() {
  ChangeState(SpikeState::Warning, heightWarning, warningDuration, warningEase);
  After(timeWarning, &SpikeTrap::EnterMax);
}

void SpikeTrap::EnterMax() {
  ChangeState(SpikeState::Max, heightMax, attackDuration, attackEase);
  // The wait starts together with the motion, so by default the 1.5 seconds at Max include the 0.1
  // second rise.
  After(timeMax, &SpikeTrap::EnterHidden);
}

void SpikeTrap::EnterHidden() {
  // The retract runs during the hidden wait.
  ChangeState(SpikeState::Hidden, heightHidden, retractDuration, retractEase);
  After(timeHidden, &SpikeTrap::EnterWarning);
}

void SpikeTrap::ChangeState(SpikeState state, float height, float duration, eng::Ease ease) {
  CurrentState = state;
  // A handler may stop the trap or add handlers: walk a copy.
  const auto handlers = OnStateChanged;
  for (const auto& h : handlers)
    if (h) h(state);
  if (IHitable* hit = Pack.Hitable.Get()) {
    if (state == SpikeState::Max)
      hit->Initialize();
    else
      hit->Dispose();
  }
  spikeMotion.Kill();
  if (!spikeTransform) return;
  eng::Transform* spikes = spikeTransform.Get();
  // Starts from the present height, so cutting a motion short causes no jump.
  const float from = spikes->localPosition().y;
  spikeMotion = eng::Tween::FromTo<float>(this, from, height, duration, [spikes](float y) {
                  eng::Vector3 p = spikes->localPosition();
                  p.y = y;
                  spikes->SetLocalPosition(p);
                }).SetEase(ease);
}

void SpikeTrap::CancelLoop() {
  running_ = false;
  wait_.Kill();
}

void SpikeTrap::StopAndHideTrap() {
  if (stopped) return;
  // Set before ChangeState runs the handlers, so a handler that calls back in returns at once.
  stopped = true;
  CancelLoop();
  ChangeState(SpikeState::Hidden, heightHidden, retractDuration, retractEase);
}

void SpikeTrap::OnDestroy() {
  OnStateChanged.clear();
  CancelLoop();
  spikeMotion.Kill();
  ItemUnit::OnDestroy();
}
