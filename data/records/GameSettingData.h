#pragma once
// The player's music, sound and vibration switches, kept in the settings store (1 on, 0 off),
// outside the save record. On for the life of the process until InitData reads them.
class GameSettingData {
 public:
  static constexpr const char* IsPlayMusicKey = "IsPlayMusic";
  static constexpr const char* IsPlaySoundKey = "IsPlaySound";
  static constexpr const char* IsPlayVibrationKey = "IsPlayVibration";

  static inline bool IsPlayMusic = true;
  static inline bool IsPlaySound = true;
  static inline bool IsPlayVibration = true;

  // Reads vibration, music and sound; an absent key is on, any value other than 1 is off.
  static void InitData();
  static void SetPlayMusic(bool isPlay);
  static void SetPlaySound(bool isPlay);
  static void SetVibration(bool isPlay);
};
