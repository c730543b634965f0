/*
 * Holds fixed placement texts as compile-time C strings, without state or behaviour; they convert
 * implicitly where a std::string placement is expected, as in TryRequestShowRewardedVideo.
 */
#pragma once
// Placement names of the rewarded offers (callers may pass other texts too).
namespace AdMod {

// The texts cannot be derived from the constant names: ADS_X2_CARD is "ad_add_slot", and
// DAILYGIFTX2 has no "ad_" prefix. Use the constant instead of building the text.
struct AdsRewardedType {
  static constexpr const char* ADS_FREE_GEM = "ad_shop_diamon";
  static constexpr const char* ADS_FREE_ENERGY = "ad_shop_energy";
  static constexpr const char* ADS_SETTING_REPLAY_FREE_HEART = "ad_setting_replay_free_heart";
  static constexpr const char* ADS_END_GAME_REPLAY_FREE_HEART = "ad_end_game_replay_free_heart";
  static constexpr const char* ADS_MENU_FREE_HEART = "ad_menu_free_heart";
  static constexpr const char* ADS_MENU_PLAY_FREE_HEART = "ad_menu_play_free_heart";
  static constexpr const char* ADS_INGAME_FREE_HEART = "ad_in_game_free_heart";
  static constexpr const char* ADS_WIN_REWARD = "ad_endgame_reward";
  static constexpr const char* DAILYGIFTX2 = "day_gift_x2";
  static constexpr const char* ADS_X2_CARD = "ad_add_slot";
  static constexpr const char* ADS_SWITCH_HERO = "ad_switch_hero";
  static constexpr const char* ADS_FREE_PET_FEED = "ad_shop_pet_feed";
  static constexpr const char* ADS_FREE_PET_EGG = "ad_shop_pet_egg";
};

}  // namespace AdMod
