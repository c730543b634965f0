#pragma once
// Achievement keys and their platform ids. The ids are settings of the build: each key maps
// to itself until Configure() sets the platform's ids (from the game's configuration).
#include <map>
#include <string>

class AchievementIds {
 public:
  static constexpr const char* achievement_gate_crusher = "achievement_gate_crusher";
  static constexpr const char* achievement_time_traveler_i = "achievement_time_traveler_i";
  static constexpr const char* achievement_time_traveler_ii = "achievement_time_traveler_ii";
  static constexpr const char* achievement_time_traveler_iii = "achievement_time_traveler_iii";
  static constexpr const char* achievement_time_traveler_iv = "achievement_time_traveler_iv";
  static constexpr const char* achievement_wise_investor = "achievement_wise_investor";
  static constexpr const char* achievement_multiverse_overlord = "achievement_multiverse_overlord";
  static constexpr const char* achievement_evolutionary_steps = "achievement_evolutionary_steps";
  static constexpr const char* achievement_bot_slayer = "achievement_bot_slayer";
  static constexpr const char* achievement_microscopic_army = "achievement_microscopic_army";

  // The platform id of a key.
  static std::string Get(const std::string& key) {
    auto it = Table().find(key);
    return it == Table().end() ? key : it->second;
  }
  static void Configure(std::map<std::string, std::string> keyToId) { Table() = std::move(keyToId); }

 private:
  static std::map<std::string, std::string>& Table() {
    static std::map<std::string, std::string> t;
    return t;
  }
};
