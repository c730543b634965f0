#pragma once
// One ad display, as the ad layer reports it to analytics.
#include <string>

#include "services/ads/AdType.h"

namespace AdMod {

struct AdEventInfo {
  AdType AdsType = AdType::INTERSTITIAL;
  std::string EventName;
  std::string ErrorCode;
  std::string ErrorMessage;
  std::string Placement;
  std::string SessionId;
  std::string Source;
  std::string Format;
  std::string UnitName;
  double Revenue = 0;
  std::string RevenuePrecision;
  std::string Platform;
};

}  // namespace AdMod
