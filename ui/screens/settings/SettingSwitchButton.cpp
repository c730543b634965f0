#include "ui/screens/settings/SettingSwitchButton.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/screens/settings/SlideButton.h"

void SettingSwitchButton::ShowLook(bool on) {
  if (ImageStateHandle* s = imageState.Get()) s->SetupState(on ? 0 : 1);
}

void SettingSwitchButton::Start() {
  // Only 1 counts as on: any other stored number shows the off look and is passed on as off.
  const bool on = eng::PlayerPrefs::GetInt(Key(), 1) == 1;
  ShowLook(on);
  SetSwitch(on);
}

void SettingSwitchButton::OnButtonClicked() {
  const bool on = !Switch();
  // Stored before the log line reads the preference back and before Raise, so listeners run after
  // the change.
  SetSwitch(on);
  eng::Log::Info("setting {} = {}", Key(), eng::PlayerPrefs::GetInt(Key(), 1));
  Raise(on);
  ShowLook(on);
}

void SettingSwitchButton::SetState() {
  ShowLook(Switch());
  if (SlideButton* slide = Slide()) slide->SetState(Switch(), false);
}
