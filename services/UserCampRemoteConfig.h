#pragma once
// The "user_camp" remote record: override records by campaign key, in the JSON object's order.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/UserCampData.h"

struct UserCampRemoteConfig {
  // Absent when the text had no "UserCamps" (or null); an entry whose record is null holds none.
  std::optional<std::vector<std::pair<std::string, std::optional<UserCampData>>>> UserCamps =
      std::vector<std::pair<std::string, std::optional<UserCampData>>>{};

  // Throws (nlohmann::json::exception or std::invalid_argument) when the text is not such a record.
  static UserCampRemoteConfig Parse(const std::string& text);
};
