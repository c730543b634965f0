#pragma once
// The sound-effects switch ("IsPlaySound"): a click raises OnChangeSoundFx with 1 or 0; an
// optional slide switch shows the state.
#include "data/records/GameSettingData.h"
#include "ui/screens/settings/IButtonState.h"
#include "ui/screens/settings/SettingSwitchButton.h"
#include "ui/screens/settings/SlideButton.h"

class SettingSoundFxButton : public SettingSwitchButton, public IButtonState {
 public:
  eng::Ref<SlideButton> soundSlideButton;

  // Whether the stored value (absent: 1) is 1.
  bool GetState() const override;

  static void Fields(eng::FieldTable<SettingSoundFxButton>& t) {
    t.Base<SettingSwitchButton>();
    ENG_FIELD_LIST(t, soundSlideButton);
  }

 protected:
  const char* Key() const override { return GameSettingData::IsPlaySoundKey; }
  bool Switch() const override { return GameSettingData::IsPlaySound; }
  void SetSwitch(bool on) override { GameSettingData::SetPlaySound(on); }
  void Raise(bool on) override;
  SlideButton* Slide() const override { return soundSlideButton.Get(); }
};
