#pragma once
// "ads_demo": the ad layer on the local ad-mediation SDK. Buttons ask for a rewarded offer, a
// paced interstitial and the banner; the script sdk/ad_mediation.json of the profile decides
// what the SDK answers (a sample is written there the first time). The log shows the caller's
// actions; the analytics JSON-lines file shows "ad_display" and "ad_impression".
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class AdsDemo : public eng::Component {
 public:
  static void Register();
  static void Build();
  // The sample script written into a profile that has none.
  static const char* SampleScript();

  void RewardedOffer();
  void PacedInterstitial();
  void Banner();

  void Start() override;
  void Update() override;

 private:
  void Say(const std::string& line);
  eng::Text* status_ = nullptr;
  std::string lastState_;
};
