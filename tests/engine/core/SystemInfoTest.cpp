/*
 * Checks the device identifier, API level and platform facts that SystemInfo reports on the
 * machine running the tests. The identifier comes from hashing the machine id with a salt, and
 * setters can override the identifier, the salt and the API level for the whole process. An
 * override changes what later calls return, so the fixture's TearDown has to undo all three.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "engine/core/SystemInfo.h"

using eng::SystemInfo;

namespace {

// Each test leaves the process-wide facts as it found them.
class SystemInfoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SystemInfo::SetDeviceUniqueIdentifier("");
    SystemInfo::SetDeviceIdSalt("");
    SystemInfo::SetAndroidApiLevel(0);
  }
};

// An absent file leaves line empty, and the caller then skips the comparisons that need the raw
// id.
std::string MachineId() {
  std::ifstream in("/etc/machine-id");
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

TEST_F(SystemInfoTest, HashIsTheSha256OfSaltNewlineAndId) {
  // The first half of digests from the sha256sum tool.
  EXPECT_EQ(SystemInfo::HashMachineId("abc", "salt"),
            "1e4545317f1dd6b941e37da334c7ff85");
  EXPECT_EQ(SystemInfo::HashMachineId("0123456789abcdef0123456789abcdef", "dovaleth.device-id.v1"),
            "f20ea542503b109fc1e50f3f09fb9caf");
  EXPECT_NE(SystemInfo::HashMachineId("abc", "salt"), SystemInfo::HashMachineId("abc", "salt2"));
}

TEST_F(SystemInfoTest, DeviceIdIsAStableSaltedHashNeverTheRawMachineId) {
  const std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(std::regex_match(id, std::regex("^[0-9a-f]{32}$"))) << id;
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
  const std::string raw = MachineId();
  if (!raw.empty()) {
    EXPECT_EQ(id.find(raw), std::string::npos);
    EXPECT_EQ(id, SystemInfo::HashMachineId(raw, SystemInfo::deviceIdSalt()));
  }
  // Another salt gives another identifier.
  SystemInfo::SetDeviceIdSalt("another product");
  // The new salt must show at once, so an identifier worked out under the old salt cannot be
  // handed out again.
  EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);
  SystemInfo::SetDeviceIdSalt("");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SystemInfoTest, TestsCanPinTheIdentifierAndTheApiLevel) {
  SystemInfo::SetDeviceUniqueIdentifier("  test-device  ");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "  test-device  ");
  SystemInfo::SetDeviceUniqueIdentifier("");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier().size(), 32u);

  EXPECT_GT(SystemInfo::androidApiLevel(), 0);
  SystemInfo::SetAndroidApiLevel(32);
  EXPECT_EQ(SystemInfo::androidApiLevel(), 32);
  // A negative level is not kept as an override.
  SystemInfo::SetAndroidApiLevel(-5);
  EXPECT_NE(SystemInfo::androidApiLevel(), -5);
}

TEST_F(SystemInfoTest, PlatformFactsArePlausible) {
  // rfind with position 0 tests for a prefix: it can match only at the very start.
  EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux", 0), 0u);
  EXPECT_GT(SystemInfo::systemMemorySize(), 64);
  EXPECT_GE(SystemInfo::processorCount(), 1);
  EXPECT_FALSE(SystemInfo::deviceModel().empty());
  EXPECT_FALSE(SystemInfo::processorType().empty());
}
