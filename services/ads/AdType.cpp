/*
 * Maps an ad kind to fixed upper-case text; a value outside the enum gives empty text, not null.
 */
#include "services/ads/AdType.h"

namespace AdMod {

const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::INTERSTITIAL: return "INTERSTITIAL";
    case AdType::REWARDED: return "REWARDED";
    case AdType::BANNER: return "BANNER";
    case AdType::MREC: return "MREC";
    case AdType::APP_OPEN: return "APP_OPEN";
  }
  return "";
}

}  // namespace AdMod
