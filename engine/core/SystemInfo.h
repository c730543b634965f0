#pragma once
// Facts about the device the game runs on. On this platform the phone's facts are stood in
// for: the OS version number the game asks for (an Android API level) comes from the
// DOVALETH_ANDROID_API_LEVEL variable or a test, the rest from the host.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The phone platform the game believes it runs on (Application::platform() is the host).
enum class DevicePlatform { Android, IPhonePlayer, OSXPlayer };

class SystemInfo {
 public:
  // A stable identifier of this device: the salted SHA-256 of the machine id
  // (/etc/machine-id), its first 128 bits as 32 lower-case hex digits; the raw id never leaves this class. Without
  // a machine id, the salted hash of a random seed kept in the profile's sdk/ folder.
  static std::string deviceUniqueIdentifier();
  // Tests pin the identifier; an empty text goes back to the computed one.
  static void SetDeviceUniqueIdentifier(std::string id);
  // The salt (a setting: DOVALETH_DEVICE_ID_SALT, else the built-in default).
  static std::string deviceIdSalt();
  static void SetDeviceIdSalt(std::string salt);
  // The identifier that a given machine id and salt give (what deviceUniqueIdentifier uses).
  static std::string HashMachineId(std::string_view machineId, std::string_view salt);
  static constexpr std::string_view unsupportedIdentifier = "n/a";

  // "Linux 6.1.0-18-amd64 / Debian GNU/Linux 12 (bookworm)" and the like.
  static std::string operatingSystem();
  // The Android API level the game's version checks read (34 unless set).
  static int androidApiLevel();
  static void SetAndroidApiLevel(int level);  // 0 goes back to the default
  // The phone platform the game believes it runs on (what platform-only features, such as
  // the Apple restore of purchases, ask): Android unless DOVALETH_PLATFORM ("Android", "IPhonePlayer", "OSXPlayer") or a test says
  // otherwise; an unknown name counts as Android.
  static DevicePlatform platform();
  static void SetPlatform(DevicePlatform platform);
  static void ResetPlatform();  // back to the variable or the default
  static bool IsApplePlatform() {
    const DevicePlatform p = platform();
    return p == DevicePlatform::IPhonePlayer || p == DevicePlatform::OSXPlayer;
  }
  static std::string deviceModel();
  // Megabytes of physical memory.
  static int systemMemorySize();
  static int processorCount();
  static std::string processorType();
};

}  // namespace eng
