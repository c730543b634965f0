#pragma once
// Facts about the device the game runs on.
#include <string>

namespace eng {

class SystemInfo {
 public:
  // A salted hash of the machine id (/etc/machine-id), never the raw value: stable across
  // reinstalls, as a phone's identifier is. 32 lower-case hexadecimal digits.
  static std::string deviceUniqueIdentifier();
  // Tests pin the identifier; an empty text goes back to the machine's.
  static void SetDeviceUniqueIdentifier(std::string id);
};

}  // namespace eng
