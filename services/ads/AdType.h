#pragma once
// The kind of an ad, in impression and display records.
#include <cstdint>

namespace AdMod {

enum class AdType : std::int32_t { INTERSTITIAL = 0, REWARDED = 1, BANNER = 2, MREC = 3, APP_OPEN = 4 };

// The member name ("INTERSTITIAL", ...), also used as a placement text.
const char* AdTypeName(AdType type);

}  // namespace AdMod
