/*
 * Checks that InitData reads the three switches from the settings store and that their setters
 * write to it. The switches are static and the store is shared, so each test empties the store
 * with DeleteAll before it relies on what is in there.
 */
#include <gtest/gtest.h>

#include "data/records/GameSettingData.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

class GameSettingDataTest : public testing_support::HeadlessWorld {};

TEST_F(GameSettingDataTest, SwitchesReadFromTheSettingsStore) {
  struct Case {
    const char* what;
    int music, sound, vibration;  // -1: key absent
    bool wantMusic, wantSound, wantVibration;
  } cases[] = {
      {"first start", -1, -1, -1, true, true, true},
      {"all off", 0, 0, 0, false, false, false},
      {"a stored 2 is off", 1, 2, 1, true, false, true},
      {"negative is off", -2, 1, 1, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::DeleteAll();
    // A -1 leaves the key unset, so the table cannot use it for a stored -1; the negative row has
    // -2 instead.
    if (c.music != -1) eng::PlayerPrefs::SetInt(GameSettingData::IsPlayMusicKey, c.music);
    if (c.sound != -1) eng::PlayerPrefs::SetInt(GameSettingData::IsPlaySoundKey, c.sound);
    if (c.vibration != -1) eng::PlayerPrefs::SetInt(GameSettingData::IsPlayVibrationKey, c.vibration);
    GameSettingData::InitData();
    EXPECT_EQ(GameSettingData::IsPlayMusic, c.wantMusic);
    EXPECT_EQ(GameSettingData::IsPlaySound, c.wantSound);
    EXPECT_EQ(GameSettingData::IsPlayVibration, c.wantVibration);
  }
}

TEST_F(GameSettingDataTest, SettersStoreAtOnce) {
  eng::PlayerPrefs::DeleteAll();
  GameSettingData::SetPlayMusic(false);
  EXPECT_FALSE(GameSettingData::IsPlayMusic);
  // The fallback 7 is neither 0 nor 1, so getting 0 proves that the setter wrote the key.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsPlayMusic", 7), 0);
  GameSettingData::SetVibration(true);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsPlayVibration", 7), 1);
  GameSettingData::SetPlaySound(false);
  // Assigning the field bypasses the setter and leaves 0 in the store, so InitData must turn the
  // switch off again.
  GameSettingData::IsPlayMusic = true;
  GameSettingData::InitData();  // the next start
  EXPECT_FALSE(GameSettingData::IsPlayMusic);
  EXPECT_FALSE(GameSettingData::IsPlaySound);
  GameSettingData::SetPlayMusic(true);
  GameSettingData::SetPlaySound(true);
}
