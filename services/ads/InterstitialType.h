#pragma once
// Placement names of the interstitials (callers may pass other texts too).
namespace AdMod {

struct InterstitialType {
  static constexpr const char* ADS_WIN_CONTINUE = "ad_endgame_inter";
  static constexpr const char* ADS_LOSE_HOME = "ad_lose_home";
  static constexpr const char* ADS_LOSE_REPLAY = "ad_lose_replay";
  static constexpr const char* ADS_SETTING_HOME = "ad_setting_home";
  static constexpr const char* ADS_SETTING_REPLAY = "ad_setting_replay";
};

}  // namespace AdMod
