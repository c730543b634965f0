#pragma once
// Registers the component types of the settings, language, profile and nickname screens.
class SettingsTypes {
 public:
  SettingsTypes() = delete;
  static void Register();
};
