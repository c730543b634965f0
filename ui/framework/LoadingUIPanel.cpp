/*
 * Adds a cycling dots text to the base panel's turning sign. OnUpdate starts one routine on
 * showing; on hiding, the base OnUpdate calls the virtual StopAnimations, which lands in the
 * override here and ends it.
 */
#include "ui/framework/LoadingUIPanel.h"

#include <array>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"

void LoadingUIPanel::OnUpdate() {
  LoadingPanelBase::OnUpdate();
  if (!IsActive || dotsRunning_) return;
  dotsRunning_ = true;
  textRoutine_ = eng::StartTask(this, DotsRoutine());
}

void LoadingUIPanel::StopAnimations() {
  LoadingPanelBase::StopAnimations();
  if (dotsRunning_) {
    dotsRunning_ = false;
    textRoutine_.Cancel();
  }
  textRoutine_ = {};
  if (eng::Text* t = loadingText.Get()) t->SetText("");
}

eng::Task<void> LoadingUIPanel::DotsRoutine() {
  static const std::array<const char*, 4> kFrames = {"", ".", "..", "..."};
  for (;;) {
    for (const char* frame : kFrames) {
      // A panel hidden without StopAnimations still ends the routine at its next step.
      if (!IsActive) {
        dotsRunning_ = false;
        co_return;
      }
      // Four frames at loadingTxtSpeed 1 make a cycle of four seconds, the first with an empty
      // text.
      if (eng::Text* t = loadingText.Get()) t->SetText(frame);
      auto wait = eng::Delay(loadingTxtSpeed);
      co_await wait;
    }
  }
}
