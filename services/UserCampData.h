#pragma once
// Remote values that override the defaults for one attribution campaign. Unset integers are 0
// (the web-shop switches -1) and unset texts empty; getters skip unset values.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct UserCampData {
  std::string interval_inter_ads_android;
  std::string interval_inter_ads_ios;
  std::int32_t inter_after_reward_time = 0;
  std::string level_show_inter_ads_android;
  std::string level_show_inter_ads_ios;
  std::string start_heart_system_level;
  std::int32_t max_daily_rewarded_ads_victory = 0;
  std::int32_t victory_gem_purchase_price = 0;
  std::int32_t weekend_sale_available = 0;
  std::string weekend_sale_days;
  std::string weekend_sale_days_ios;
  std::int32_t offer_1p1_follow_weekend_sale = 0;
  std::int32_t inter_level_interval_android = 0;
  std::int32_t inter_level_interval_ios = 0;
  std::int32_t use_webshop = -1;
  std::int32_t use_webshop_ios = -1;

  // Members by name; a member of the wrong kind throws nlohmann::json::exception.
  static UserCampData FromJson(const nlohmann::ordered_json& j);
};
