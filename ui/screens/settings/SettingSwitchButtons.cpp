/*
 * Tells the game about music and sound-effect clicks through the event bus; vibration keeps the
 * base's empty Raise.
 */
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/settings/SettingMusicButton.h"
#include "ui/screens/settings/SettingSoundFxButton.h"
#include "ui/screens/settings/SettingVibrationButton.h"

void SettingMusicButton::Raise(bool on) { GameEventBus::OnChangeSound.Invoke(on ? 1.f : 0.f); }

void SettingSoundFxButton::Raise(bool on) { GameEventBus::OnChangeSoundFx.Invoke(on ? 1.f : 0.f); }

// Reads the preference rather than Switch(), so the answer does not depend on Start having run.
bool SettingSoundFxButton::GetState() const { return eng::PlayerPrefs::GetInt(Key(), 1) == 1; }

bool SettingVibrationButton::GetState() const { return eng::PlayerPrefs::GetInt(Key(), 1) == 1; }
