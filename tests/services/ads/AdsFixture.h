#pragma once
// The services world with the ad-mediation stand-in and the ad layer's static state back to
// a new run. The stand-in calls back from its own thread, as the real SDK does; Settle waits
// for those callbacks after each frame so their main-thread steps land in the next frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "services/AdsWatchedTracker.h"
#include "services/MediationAdManager.h"
#include "services/PlaytimeTracker.h"
#include "services/ServicesFixture.h"
#include "services/ads/AdsManager.h"

namespace ads_test {

using eng::sdk::LocalAdMediationSdk;
using Answer = eng::StandIn::Answer;

class AdsWorld : public services_test::ServicesWorld {
 protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    MediationAdManager::LastLevelShowInterstitial = 0;
    MediationAdManager::AdsCountThisSession = 0;
    PlaytimeTracker::FinishWatchingAds();
    sdk().SetRecordLimit(4096);
  }
  void TearDown() override {
    AdMod::AdsManager::Reset();
    sdk().JoinCallbacks();
    ServicesWorld::TearDown();
  }

  LocalAdMediationSdk& sdk() { return world_->Service<LocalAdMediationSdk>(); }

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      JoinSdkWorkers();
      sdk().JoinCallbacks();
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // A started manager, held by AdsManager, with the SDK initialised and the first loads' waits
  // passed (the units then hold whatever the script gave them).
  std::shared_ptr<MediationAdManager> Started(bool waitFirstLoads = true) {
    auto m = std::make_shared<MediationAdManager>();
    AdMod::AdsManager::Hold(m);
    m->Initialize();
    Frames(4);
    if (waitFirstLoads) Seconds(15.5);
    return m;
  }

  // The player at or past the default era gate, with a level well past the last interstitial.
  void PastTheGate(int level = 20) {
    auto& pd = DataManager::PlayerData;
    pd->LevelDisplay = level;
    pd->LevelSaveData->TimeLineIdDisplay = 99;
    pd->LevelSaveData->EraId = 5;
  }

  int LoadsOf(const std::string& unit) { return static_cast<int>(LoadCalls(unit).size()); }
  std::vector<eng::StandIn::RecordedCall> LoadCalls(const std::string& unit) {
    std::vector<eng::StandIn::RecordedCall> out;
    for (auto& c : sdk().Calls())
      if ((c.operation == "Load" || c.operation == "Load:" + unit) && c.args.value("unit", "") == unit) out.push_back(c);
    return out;
  }
  // Frames between successive loads of a unit, in seconds (60 frames a second).
  std::vector<int> SecondsBetweenLoads(const std::string& unit) {
    auto calls = LoadCalls(unit);
    std::vector<int> out;
    for (std::size_t i = 1; i < calls.size(); ++i)
      out.push_back(static_cast<int>((calls[i].frame - calls[i - 1].frame + 30) / 60));
    return out;
  }
};

// Records what a caller's actions and the manager's events did, in order.
struct Journal {
  std::vector<std::string> entries;
  std::function<void()> Note(std::string what) {
    return [this, what] { entries.push_back(what); };
  }
};

}  // namespace ads_test
