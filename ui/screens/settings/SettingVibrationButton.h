#pragma once
// The vibration switch ("IsPlayVibration"); an optional slide switch shows the state.
#include "data/records/GameSettingData.h"
#include "ui/screens/settings/IButtonState.h"
#include "ui/screens/settings/SettingSwitchButton.h"
#include "ui/screens/settings/SlideButton.h"

class SettingVibrationButton : public SettingSwitchButton, public IButtonState {
 public:
  eng::Ref<SlideButton> slideButton;

  // Whether the stored value (absent: 1) is 1.
  bool GetState() const override;

  static void Fields(eng::FieldTable<SettingVibrationButton>& t) {
    t.Base<SettingSwitchButton>();
    ENG_FIELD_LIST(t, slideButton);
  }

 protected:
  const char* Key() const override { return GameSettingData::IsPlayVibrationKey; }
  bool Switch() const override { return GameSettingData::IsPlayVibration; }
  void SetSwitch(bool on) override { GameSettingData::SetVibration(on); }
  SlideButton* Slide() const override { return slideButton.Get(); }
};
