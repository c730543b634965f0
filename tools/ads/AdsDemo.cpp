/*
 * Sets up the ad, analytics and playtime services with a small canvas, so the ad flow can be tried
 * by hand. Build makes sure an SDK script and player data exist, creates the managers and then the
 * buttons, which call back into the AdsDemo component. Start activates the services that need a
 * call of their own. The button methods ask the ads manager and log its answer, while Update polls
 * the manager, the SDK and the player data and shows their state as text.
 */
#include "tools/ads/AdsDemo.h"

#include <fstream>

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameTimeManager.h"
#include "services/AdsWatchedTracker.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/PlaytimeTracker.h"
#include "services/ServiceManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsRewardedType.h"
#include "services/ads/InterstitialType.h"

using namespace eng;

// The answers cover the endings a caller has to cope with: Show lists a watched ad with revenue,
// one hidden early, one that is not hidden, a display failure and a watched ad without a revenue
// figure. Load begins with a failure, so the retry path is seen too.
const char* AdsDemo::SampleScript() {
  return R"({
  "operations": {
    "InitializeSdk": {"answer": "succeed", "delayFrames": 30},
    "Load": [{"answer": "fail", "code": 204}, {"answer": "succeed", "delaySeconds": 1}],
    "Banner": {"answer": "succeed", "delaySeconds": 0.5},
    "Show": [
      {"answer": "succeed", "result": {"outcome": "watched", "seconds": 3, "revenue": 0.021}},
      {"answer": "succeed", "result": {"outcome": "hiddenEarly", "seconds": 1}},
      {"answer": "succeed", "result": {"outcome": "neverHidden", "seconds": 2}},
      {"answer": "fail", "code": -1, "message": "display failed"},
      {"answer": "succeed", "result": {"outcome": "watched", "seconds": 2}}
    ]
  },
  "settings": {"bannerRefreshSeconds": 15, "network": "AppLovin"}
}
)";
}

namespace {

// The anchors run from 0 to 1 with no offset, so the text fills its parent and is centred in it.
// The caller sizes the parent, not the label.
Text* Label(Transform* parent, const std::string& text, float size) {
  RectTransform* r = RectTransform::CreateChild("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text* t = r->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(Color::white());
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
  return t;
}

// The button hangs from the middle of the parent's top edge, so y is negative going down. At a
// height of 150, the steps of 200 used in Build (-400, -600, -800) leave gaps of 50.
void MakeButton(Transform* parent, const std::string& text, float y, Color color, std::function<void()> onClick) {
  RectTransform* r = RectTransform::CreateChild(text, parent, {0.5f, 1}, {0.5f, 1}, {0, y}, {800, 150});
  r->gameObject()->AddComponent<Graphic>()->SetColor(color);
  r->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Label(r, text, 52);
}

// A file that is already there is left as it is, so a script edited by hand survives the next run.
void WriteSampleScriptIfMissing() {
  const auto path = Application::sdkPath() / "ad_mediation.json";
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path);
  out << AdsDemo::SampleScript();
  Log::Info("ads_demo: wrote a sample stand-in script to {}", path.string());
}

}  // namespace

void AdsDemo::Register() {
  SceneManager::RegisterScene("ads_demo", [](Scene&) { Build(); });
}

void AdsDemo::Build() {
  // Before the SDK stand-in is first made: it reads its script then.
  WriteSampleScriptIfMissing();
  // A record that is already loaded is kept; a local one is made only when there is none.
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameObject::Create("Playtime")->AddComponent<PlaytimeTracker>();
  GameObject::Create("AdsWatched")->AddComponent<AdsWatchedTracker>();
  GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
  GameObject::Create("Attribution")->AddComponent<AttributionManager>()->appToken = "abcdef123456";
  GameObject::Create("Services")->AddComponent<ServiceManager>();

  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* root = canvasGo->transform();
  RectTransform::CreateChild("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Graphic>()->SetColor(
      Color(0.07f, 0.08f, 0.11f));
  Label(RectTransform::CreateChild("Title", root, {0, 1}, {1, 1}, {0, -120}, {0, 140}), "<b>Ads</b>", 72);

  AdsDemo* demo = GameObject::Create("AdsDemo")->AddComponent<AdsDemo>();
  // The buttons hold a Ref instead of a raw pointer, so a click after the demo object is destroyed
  // finds null and does nothing.
  Ref<AdsDemo> ref = demo;
  MakeButton(root, "Rewarded offer", -400, Color(0.9f, 0.64f, 0.23f), [ref] {
    if (AdsDemo* d = ref.Get()) d->RewardedOffer();
  });
  MakeButton(root, "Paced interstitial", -600, Color(0.3f, 0.55f, 0.9f), [ref] {
    if (AdsDemo* d = ref.Get()) d->PacedInterstitial();
  });
  MakeButton(root, "Banner", -800, Color(0.4f, 0.7f, 0.4f), [ref] {
    if (AdsDemo* d = ref.Get()) d->Banner();
  });
  // Set last, after the component exists; until then Update sees a null status_ and returns.
  demo->status_ = Label(RectTransform::CreateChild("Status", root, {0, 0}, {1, 0}, {0, 500}, {-80, 400}), "starting", 40);
}

void AdsDemo::Start() {
  // The managers woke with the scene; their services start now.
  if (PlaytimeTracker* p = PlaytimeTracker::Instance()) p->Active();
  if (AnalyticsManager* a = AnalyticsManager::Instance()) a->InitAnalyticsApp();
  // Called for its effect alone: it brings the ads manager into being, which Update then reads
  // through Current().
  AdMod::AdsManager::Instance();
}

void AdsDemo::Say(const std::string& line) { Log::Info("ads_demo: {}", line); }

// The return value only tells whether an offer was started. Whether the reward was granted or the
// offer closed arrives later through the two actions, so the log shows the order in which they
// run.
void AdsDemo::RewardedOffer() {
  Say("rewarded offer asked");
  const bool result = AdMod::AdsManager::Instance()->TryRequestShowRewardedVideo(
      AdMod::AdsRewardedType::ADS_FREE_GEM, [this] { Say("caller: reward granted"); },
      [this] { Say("caller: offer closed"); });
  Say(result ? "offer: the actions will run" : "offer: nothing to show (the actions never run)");
}

// Works on the live player record: each press adds 10 more levels, so repeated presses keep
// passing the level interval.
void AdsDemo::PacedInterstitial() {
  Say("paced interstitial asked");
  // Past the era gate and the level interval, as after a few levels of play.
  if (auto& pd = DataManager::PlayerData) {
    pd->LevelDisplay += 10;
    // Raises the timeline to at least 2 without lowering it: 1 becomes 2, while 5 stays 5.
    if (pd->LevelSaveData) pd->LevelSaveData->TimeLineIdDisplay = std::max(pd->LevelSaveData->TimeLineIdDisplay, 2);
  }
  const bool result = AdMod::AdsManager::Instance()->TryRequestShowInterstitial(
      AdMod::InterstitialType::ADS_WIN_CONTINUE, [this] { Say("caller: interstitial over, next level"); });
  Say(result ? "interstitial on its way" : "interstitial refused by pacing");
}

// One button walks through three states. A showing banner is hidden; one that is not loaded is
// only requested, and a second press is needed to show it; a loaded one is shown at once.
void AdsDemo::Banner() {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (ads->IsBannerShowing()) {
    Say("banner hidden");
    ads->HideBannerAd();
    return;
  }
  // Only the timeline is lifted here; unlike the interstitial, the banner request leaves the level
  // count alone.
  if (auto& pd = DataManager::PlayerData; pd && pd->LevelSaveData)
    pd->LevelSaveData->TimeLineIdDisplay = std::max(pd->LevelSaveData->TimeLineIdDisplay, 2);
  if (!ads->IsBannerLoaded()) {
    Say("banner requested; press again once loaded");
    ads->RequestShowBannerAd();
    return;
  }
  ads->ShowBannerAds();
  // The state is asked again after the call, because the manager may decline to show the banner.
  Say(ads->IsBannerShowing() ? "banner shown" : "banner not shown");
}

// The text is put together anew on each update but handed to the label only when it differs from
// lastState_, which spares the label needless changes.
void AdsDemo::Update() {
  if (status_ == nullptr) return;
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Current();
  auto& sdk = World::Current().Service<sdk::LocalAdMediationSdk>();
  std::string s;
  if (ads) {
    s += std::string("rewarded ") + (ads->IsRewardedVideoLoaded() ? "ready" : "loading");
    s += std::string(" | interstitial ") + (ads->InterstitialIsLoaded() ? "ready" : "loading");
    // Showing is tested before loaded, so a banner on screen is not reported as merely loaded.
    s += std::string(" | banner ") + (ads->IsBannerShowing() ? "showing" : ads->IsBannerLoaded() ? "loaded" : "none");
  }
  if (auto ad = sdk.CurrentAd()) {
    // Unscaled time keeps the countdown running when the game's time scale is changed. Past the
    // end the value is held at 0: an ad ending at 10.0 shows 0 at time 10.4, not a negative
    // number.
    const double left = ad->endsAt - Time::unscaledTime();
    s += fmt::format("\n<b>AD</b> on screen, {:.0f} s left", left > 0 ? left : 0.0);
  }
  if (auto& pd = DataManager::PlayerData; pd && pd->AdsWatchedAmount)
    s += fmt::format("\npaid impressions: banner {}, interstitial {}, rewarded {}", pd->AdsWatchedAmount->AdsBannerCount,
                     pd->AdsWatchedAmount->AdsInterstitialCount, pd->AdsWatchedAmount->AdsRewardedCount);
  if (s != lastState_) {
    lastState_ = s;
    status_->SetText(s);
  }
}
