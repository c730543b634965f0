#pragma once
// The device id of the account and the connectivity test.
#include <string>

class GameConfig {
 public:
  static constexpr const char* deviceIdKey = "device_id";
  static constexpr const char* accountIdOverrideKey = "account_id_override";

  // The stored "device_id"; the first time, the device's identifier (white space trimmed),
  // which is then stored.
  static std::string DeviceId();
  // The stored "account_id_override", empty when absent.
  static std::string accountIdOverride();
  static void SetAccountIdOverride(const std::string& value);
  // True when the platform reports the network as not reachable.
  static bool NoInternet();
};
