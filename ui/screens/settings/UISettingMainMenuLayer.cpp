/*
 * Awake hooks the close buttons and writes the version line once, while each InitData calls
 * SetState on the music, sound and vibration switches; references that are not assigned are
 * skipped.
 */
#include "ui/screens/settings/UISettingMainMenuLayer.h"

#include "ui/screens/settings/SettingLayerCommon.h"

void UISettingMainMenuLayer::Awake() {
  SettingLayerCommon::HookCloseButtons(this, closeButtons);
  if (eng::Text* t = versionText.Get()) t->SetText(SettingLayerCommon::VersionText(versionDataSO));
}

void UISettingMainMenuLayer::InitData() {
  LayerBase::InitData();
  if (SettingMusicButton* b = settingMusicButton.Get()) b->SetState();
  if (SettingSoundFxButton* b = settingSoundFxButton.Get()) b->SetState();
  if (SettingVibrationButton* b = settingVibrationButton.Get()) b->SetState();
}
