/*
 * Loads the three switches from the settings store and changes them one at a time. Each setter
 * updates the static flag and the stored number together, so code reading the flag sees the change
 * without another InitData.
 */
#include "data/records/GameSettingData.h"

#include "engine/storage/PlayerPrefs.h"

void GameSettingData::InitData() {
  IsPlayVibration = eng::PlayerPrefs::GetInt(IsPlayVibrationKey, 1) == 1;
  IsPlayMusic = eng::PlayerPrefs::GetInt(IsPlayMusicKey, 1) == 1;
  IsPlaySound = eng::PlayerPrefs::GetInt(IsPlaySoundKey, 1) == 1;
}

void GameSettingData::SetPlayMusic(bool isPlay) {
  IsPlayMusic = isPlay;
  eng::PlayerPrefs::SetInt(IsPlayMusicKey, isPlay ? 1 : 0);
}

void GameSettingData::SetPlaySound(bool isPlay) {
  IsPlaySound = isPlay;
  eng::PlayerPrefs::SetInt(IsPlaySoundKey, isPlay ? 1 : 0);
}

void GameSettingData::SetVibration(bool isPlay) {
  IsPlayVibration = isPlay;
  eng::PlayerPrefs::SetInt(IsPlayVibrationKey, isPlay ? 1 : 0);
}
