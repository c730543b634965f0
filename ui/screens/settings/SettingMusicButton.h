/*
 * Binds the shared switch logic to the music setting: the base loads the stored value by Key at
 * start, flips Switch on a click, and stores it through SetSwitch before Raise.
 */
#pragma once
// The music switch ("IsPlayMusic"): a click raises OnChangeSound with 1 or 0.
#include "data/records/GameSettingData.h"
#include "ui/screens/settings/SettingSwitchButton.h"

class SettingMusicButton : public SettingSwitchButton {
 public:
  static void Fields(eng::FieldTable<SettingMusicButton>& t) { t.Base<SettingSwitchButton>(); }

 protected:
  const char* Key() const override { return GameSettingData::IsPlayMusicKey; }
  bool Switch() const override { return GameSettingData::IsPlayMusic; }
  void SetSwitch(bool on) override { GameSettingData::SetPlayMusic(on); }
  void Raise(bool on) override;
};
