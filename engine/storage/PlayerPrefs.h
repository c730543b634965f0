#pragma once
// The game's face of the settings store of the current World (see SettingsStore).
#include <string>
#include <string_view>

#include "engine/storage/SettingsStore.h"

namespace eng {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes pending changes now; false when the write failed (it is retried next frame).
  static bool Save();

  static SettingsStore& Store();
};

}  // namespace eng
