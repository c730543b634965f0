#pragma once
// The local ad-mediation SDK. Loads fill or fail as scripted; a shown full-screen ad behaves
// like one on a device: the app loses focus and pauses and game time stands still until the
// ad ends. Every callback comes from the SDK's own callback thread, in the order the SDK made
// it (displayed, revenue, reward, hidden), as the real one calls back.
//
// Script (sdk/ad_mediation.json, see StandIn.h). Operations, each looked up first for one unit
// ("Load:<unit>") and then for every unit ("Load"):
//   "InitializeSdk"           when the SDK reports initialised
//   "Load"                    a load of an interstitial or rewarded unit: "succeed" fills,
//                             "fail" fails with "code" (204 no fill); a list scripts k fails
//                             then a fill; "delaySeconds" delays the answer
//   "Banner"                  one banner load (creation and every automatic refresh)
//   "Show"                    a show; "fail" is a display failure; a success's "result":
//       "outcome"   "watched" (default), "hiddenEarly" (hidden before the reward),
//                   "displayFailed", "neverHidden" (the ad ends, its hidden report never comes)
//       "seconds"   how long the ad stays on screen (unscaled, default 0)
//       "rewardAt"  when the reward is earned (default: at the end)
//       "revenue", "network", "precision", "reward": {"label", "amount"}
// Top-level "settings": {"bannerRefreshSeconds": 30, "bannerHeight": 50, "screenDensity": 2.625,
// "revenue": {"banner": 0.0005, "interstitial": 0.01, "rewarded": 0.02}, "network": "AppLovin"}.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalAdMediationSdk final : public AdMediationSdk, public StandIn {
 public:
  enum class AdKind { Interstitial, Rewarded };
  enum class ShowOutcome { Watched, HiddenEarly, DisplayFailed, NeverHidden };

  struct Settings {
    double bannerRefreshSeconds = 30;
    float bannerHeight = 50;
    float screenDensity = 2.625f;
    double bannerRevenue = 0.0005, interstitialRevenue = 0.01, rewardedRevenue = 0.02;
    std::string network = "AppLovin";
  };

  // The full-screen ad on screen.
  struct Showing {
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    ShowOutcome outcome = ShowOutcome::Watched;
    double startedAt = 0, rewardAt = 0, endsAt = 0;  // unscaled World time
    bool rewardSent = false;
    AdInfo info;
    AdReward reward;
  };

  explicit LocalAdMediationSdk(World& world);
  ~LocalAdMediationSdk() override;

  void SetSdkKey(const std::string& key) override;
  void SetExtraParameter(const std::string& key, const std::string& value) override;
  void InitializeSdk(const std::vector<std::string>& adUnitIds) override;
  bool IsInitialized() const override;
  void SetInterstitialExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void SetRewardedAdExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void LoadInterstitial(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string& unit) const override;
  void LoadRewardedAd(const std::string& unit) override;
  void ShowRewardedAd(const std::string& unit) override;
  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void StartBannerAutoRefresh(const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  float GetAdaptiveBannerHeight(float width = -1.f) const override;
  float GetScreenDensity() const override;

  // ---- for tests, the demo and the window
  Settings settings() const;
  void SetSettings(const Settings& s);
  std::string SdkKey() const;
  std::map<std::string, std::string> ExtraParameters() const;
  std::map<std::string, std::string> UnitExtraParameters(const std::string& unit) const;
  std::vector<std::string> InitializedUnits() const;
  bool BannerVisible() const;
  bool BannerLoaded() const;
  // The full-screen ad on screen (none when there is none). Main thread.
  std::optional<Showing> CurrentAd() const { return showing_; }
  // Ends the ad on screen now, as the player's close button does (the reward, when it is a
  // watched rewarded video past its reward point, is sent first).
  void CloseCurrentAd();
  // Makes a unit ready (or not) without a load.
  void SetReady(const std::string& unit, bool ready);
  // Callbacks from the callback thread (default) or inline where the SDK makes them (tests
  // that need no thread).
  void SetCallbackThread(bool on);
  // Waits until the callback thread has made every callback handed to it so far.
  void JoinCallbacks();

 private:
  Answer Lookup(const std::string& op, const std::string& unit, nlohmann::json args, Delivery deliver);
  void Load(AdKind kind, const std::string& unit);
  void Show(AdKind kind, const std::string& unit);
  void BeginShow(AdKind kind, const std::string& unit, const Answer& a);
  void EndShow(bool sendHidden);
  void LoadBanner(const std::string& unit);
  void Tick();
  AdInfo MakeInfo(const std::string& unit, const char* format, double revenue) const;
  // Hands a callback to the callback thread, in order.
  void Post(std::function<void()> fn);
  void CallbackLoop();
  void ReadSettingsFile();
  // In a window (or offscreen), the ad drawn over the game: a plain screen with a countdown
  // and a close button. Headless runs draw nothing and follow the script.
  void ShowAdScreen();
  void UpdateAdScreen();
  void HideAdScreen();
  // The banner strip at the bottom of the screen while the banner shows (windows only).
  void UpdateBannerStrip();
  bool Drawing();

  mutable std::mutex stateMutex_;
  Settings settings_;
  std::string sdkKey_;
  std::map<std::string, std::string> extra_;
  std::map<std::string, std::map<std::string, std::string>> unitExtra_;
  std::vector<std::string> units_;
  bool initialized_ = false;
  std::set<std::string> ready_;
  std::string bannerUnit_;
  bool bannerCreated_ = false, bannerLoaded_ = false, bannerVisible_ = false, bannerRefresh_ = false;
  double bannerNextRefresh_ = -1;
  bool bannerLoading_ = false;

  // Main thread only.
  std::optional<Showing> showing_;
  World::HookId tick_ = 0;
  Ref<GameObject> adScreen_;
  Ref<Component> countdown_;
  int shownSeconds_ = -1;
  Ref<GameObject> bannerStrip_;

  std::mutex queueMutex_;
  std::condition_variable queueCv_;
  std::deque<std::function<void()>> queue_;
  int running_ = 0;
  bool stop_ = false;
  bool threaded_ = true;
  std::thread thread_;
};

}  // namespace eng::sdk
