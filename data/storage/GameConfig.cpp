/*
 * Keeps the account's device id and an override id as PlayerPrefs entries and asks the platform
 * for reachability; nothing is cached in between, so each call goes back to the source.
 */
#include "data/storage/GameConfig.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"

std::string GameConfig::DeviceId() {
  if (eng::PlayerPrefs::HasKey(deviceIdKey)) return eng::PlayerPrefs::GetString(deviceIdKey);
  std::string id = eng::SystemInfo::deviceUniqueIdentifier();
  // The kept text is the half-open range [b, e): " ab " gives b = 1, e = 3 and "ab".
  std::size_t b = 0, e = id.size();
  while (b < e && std::isspace(static_cast<unsigned char>(id[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(id[e - 1]))) --e;
  id = id.substr(b, e - b);
  eng::PlayerPrefs::SetString(deviceIdKey, id);
  return id;
}

std::string GameConfig::accountIdOverride() { return eng::PlayerPrefs::GetString(accountIdOverrideKey, ""); }

void GameConfig::SetAccountIdOverride(const std::string& value) {
  eng::PlayerPrefs::SetString(accountIdOverrideKey, value);
}

bool GameConfig::NoInternet() {
  return eng::Application::internetReachability() == eng::NetworkReachability::NotReachable;
}
