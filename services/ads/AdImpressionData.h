#pragma once
// One paid ad impression, as the ad layer reports it to analytics and attribution.
#include <string>

#include "services/ads/AdType.h"

namespace AdMod {

struct AdImpressionData {
  AdType AdsType = AdType::INTERSTITIAL;
  std::string Platform;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string AdFormat;
  std::string Placement;
  std::string RevenuePrecision;
  double Revenue = 0;
  std::string SessionId;
  std::string Currency;
};

}  // namespace AdMod
