/*
 * Checks what GameConfig reports for the device id, the account override and the connection, with
 * the device and network state set by hand and the stored values looked up in PlayerPrefs.
 */
#include <gtest/gtest.h>

#include "data/storage/GameConfig.h"
#include "engine/core/Application.h"
#include "engine/core/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

class GameConfigTest : public testing_support::HeadlessWorld {
 protected:
  void TearDown() override {
    // The identifier is set by a static call, not held by the fixture, so a test's value could
    // otherwise carry over.
    eng::SystemInfo::SetDeviceUniqueIdentifier("");
    HeadlessWorld::TearDown();
  }
};

TEST_F(GameConfigTest, DeviceIdIsTheTrimmedDeviceIdentifierStoredOnce) {
  eng::SystemInfo::SetDeviceUniqueIdentifier("  abc123 \n");
  // The first DeviceId() call is what writes the key.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("device_id"));
  EXPECT_EQ(GameConfig::DeviceId(), "abc123");
  EXPECT_EQ(eng::PlayerPrefs::GetString("device_id"), "abc123");
  // Once stored, the stored value wins even when the device reports another.
  eng::SystemInfo::SetDeviceUniqueIdentifier("other");
  EXPECT_EQ(GameConfig::DeviceId(), "abc123");
}

TEST_F(GameConfigTest, MachineIdentifierIsAHashNotTheRawId) {
  std::string id = eng::SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, eng::SystemInfo::deviceUniqueIdentifier());
  // The cast matters: isxdigit is undefined for a negative char.
  for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)));
}

TEST_F(GameConfigTest, AccountOverrideAndConnectivity) {
  EXPECT_EQ(GameConfig::accountIdOverride(), "");
  GameConfig::SetAccountIdOverride("acc-7");
  EXPECT_EQ(eng::PlayerPrefs::GetString("account_id_override"), "acc-7");
  EXPECT_EQ(GameConfig::accountIdOverride(), "acc-7");
  eng::Application::SetInternetReachable(false);
  EXPECT_TRUE(GameConfig::NoInternet());
  // The answer follows the flag at each call; nothing is remembered.
  eng::Application::SetInternetReachable(true);
  EXPECT_FALSE(GameConfig::NoInternet());
}
