#include "framework/shell/DownloadDataManager.h"

#include <exception>
#include <optional>

#include "content/timeline/TimelineUpdateManager.h"
#include "data/service/DataManager.h"
#include "data/config/ConfigHolder.h"
#include "data/storage/BackendSettings.h"
#include "data/storage/GameConfig.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAny.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/services/AuthUtility.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/SceneLoader.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/UILoadingLayer.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "services/AnalyticsManager.h"
#include "services/PlaytimeTracker.h"
#include "services/RemoteConfigDatas.h"
#include "services/ServiceManager.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/menu/UISelectAccountLayer.h"
#include "ui/screens/passes/GrowthFundManager.h"

using eng::Task;

namespace {

// The status code of the start-up's reports, kept past the driver: the scene steps report
// after the driver's own routine has ended.
std::int32_t reportedStatus = 200;

void Report(std::int32_t step, const char* name) {
  eng::Log::Info("start-up step {}: {} (status {})", step, name, reportedStatus);
  UserBehaviorTracker::SendLoginLoadStepTracking(step, name, reportedStatus);
}

void Failed(const std::string& step, const std::string& what) {
  eng::Log::Error("start-up: {} failed: {}", step, what);
  eng::CrashReports::Report("start-up: " + step + " failed", what);
}

std::string Describe(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "unknown failure";
  }
}

// Runs a step that has a safe fallback: a failure is reported and start-up goes on.
template <typename F>
bool Guard(const std::string& step, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Failed(step, e.what());
  } catch (...) {
    Failed(step, "unknown failure");
  }
  return false;
}

// Awaits a step's task; a failure (not a cancellation) is reported and false returned.
Task<bool> Awaited(std::string step, Task<void> task) {
  std::exception_ptr failure;
  try {
    co_await task;
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  Failed(step, Describe(failure));
  co_return false;
}

// A step without a fallback: the loading layer shows the message and start-up waits for the
// player's retry (without a layer, it tries again after a few seconds).
Task<void> WaitForRetry(std::string message) {
  auto pressed = std::make_shared<bool>(false);
  if (UILoadingLayer::ShowError) {
    UILoadingLayer::ShowError(message, [pressed] { *pressed = true; });
    auto wait = eng::WaitUntil([pressed] { return *pressed; });
    co_await wait;
  } else {
    auto later = eng::Delay(5.f, true);
    co_await later;
  }
}

// A session manager the start-up needs before the main scene is there: made (or found) now
// and kept when the boot scene unloads.
template <typename T>
T* Session() {
  T* manager = T::Instance();
  if (manager == nullptr) return nullptr;
  eng::GameObject* go = manager->gameObject();
  eng::Scene* scene = go ? go->scene() : nullptr;
  if (go && go->ParentObject() == nullptr && scene && scene->name() == "S_Loading") eng::DontDestroyOnLoad(go);
  return manager;
}

bool SceneLoaded(const char* name) {
  eng::Scene* s = eng::SceneManager::GetSceneByName(name);
  return s != nullptr && s->isLoaded();
}

void UpdateAdsIdToPlayerData() {
  Guard("the advertising id", [] {
    const std::string id = ServiceManager::GetIDFA();
    auto& p = DataManager::PlayerData;
    if (!p) return;
    if (p->IDFA && !p->IDFA->empty() && *p->IDFA == id) return;
    p->IDFA = id;
  });
}

void LoadMainScene();
void LoadGamePlayScene();

// A load whose scene is not there when it ends shows the error with a retry of that load.
Task<void> WatchLoad(Task<void> load, const char* scene, void (*again)()) {
  std::exception_ptr failure;
  try {
    co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure && SceneLoaded(scene)) co_return;
  // The game is ending (the World goes): not a failure of the load.
  eng::World* world = eng::World::CurrentOrNull();
  if (world == nullptr || world->creationBlocked()) co_return;
  const std::string what = failure ? Describe(failure) : std::string("the scene did not load");
  Failed(std::string("loading ") + scene, what);
  auto retry = WaitForRetry(std::string("The game could not load (") + scene + "). Tap to try again.");
  co_await retry;
  again();
}

Task<void> OnGamePlayLoaded() {
  const auto& p = DataManager::PlayerData;
  const bool toMenu = p && p->LevelDisplay >= RemoteConfigDatas::LevelReturnMainMenu &&
                      DataManager::CheckTutorialStarted("TutorialGamePlay");
  // What the level driver builds now must live in the gameplay scene, not in the boot scene
  // that unloads once this load has finished.
  SceneLoader::ActiveScene("S_GamePlay");
  GameplayManager* level = GameplayManager::Instance();
  if (toMenu) {
    Report(5, "Start Main Menu State");
    if (level) {
      bool ok = co_await Awaited("loading the current level", level->LoadCurrentLevel());
      (void)ok;
    }
    Guard("entering the main menu", [] {
      if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::MainMenu);
      if (CameraManager* cameras = CameraManager::Instance())
        cameras->SetCameraStateByName(CameraStateName::Waiting, TransitionMode::Instant);
    });
  } else {
    Report(5, "Load Tutorial");
    if (level) {
      bool ok = co_await Awaited("loading the tutorial level", level->LoadTutorialLevel());
      (void)ok;
    }
    auto frame = eng::NextFrame();
    co_await frame;
    Report(6, "Start Game Play State");
    Guard("entering the tutorial run", [] {
      if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::InGame);
      if (CameraManager* cameras = CameraManager::Instance())
        cameras->SetCameraStateByName(CameraStateName::FollowPlayer, TransitionMode::Instant);
    });
  }
  auto settle = eng::DelayFrame(5);
  co_await settle;
}

Task<void> OnGamePlayLoadFinished() {
  // A load that did not bring the scene is shown by its watch; the boot scene stays.
  if (!SceneLoaded("S_GamePlay")) co_return;
  bool unloaded = co_await Awaited("unloading the boot scene", SceneLoader::UnloadSceneAsync("S_Loading"));
  (void)unloaded;
  Guard("starting the session", [] {
    SceneLoader::ActiveScene("S_GamePlay");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackGroundMusic();
    if (LayerManager* layers = LayerManager::Instance()) layers->SetActiveLayerAll(true);
  });
  UpdateAdsIdToPlayerData();
}

Task<void> OnMainLoaded() {
  auto frame = eng::NextFrame();
  co_await frame;
  DownloadDataManager::SetProgress(0.9f);
  LoadGamePlayScene();
  DownloadDataManager::SetProgress(1.f);
}

void LoadGamePlayScene() {
  Report(4, "Load Scene GamePlay");
  auto config = std::make_shared<SceneLoadConfig>(SCENE_NAME::S_GamePlay);
  config->DontUnloadCurrentScene = true;
  config->DontActiveNewScene = true;
  config->LoadInBackGround = true;
  config->OnSceneLoaded = [](std::string) { return OnGamePlayLoaded(); };
  config->OnLoadFinished = [] { return OnGamePlayLoadFinished(); };
  WatchLoad(SceneLoader::LoadScene(config), "S_GamePlay", &LoadGamePlayScene).Forget();
}

void LoadMainScene() {
  Report(3, "Load Scene Main");
  auto config = std::make_shared<SceneLoadConfig>(SCENE_NAME::S_Main);
  config->DontUnloadCurrentScene = true;
  config->DontActiveNewScene = true;
  config->OnSceneLoaded = [](std::string) { return OnMainLoaded(); };
  WatchLoad(SceneLoader::LoadScene(config), "S_Main", &LoadMainScene).Forget();
}

}  // namespace

void DownloadDataManager::SetProgress(float v) {
  if (UILoadingLayer::SetProgress) UILoadingLayer::SetProgress(v);
}

void DownloadDataManager::SendLoadingTrackingStep(std::int32_t step, const std::string& name, std::int32_t code) {
  UserBehaviorTracker::SendLoginLoadStepTracking(step, name, code);
}

void DownloadDataManager::ReportFailure(const std::string& step, const std::string& what) { Failed(step, what); }

void DownloadDataManager::Reach(std::string stage) {
  stage_ = std::move(stage);
  eng::Log::Debug("start-up: {}", stage_);
}

void DownloadDataManager::Start() {
  for (const auto& keep : keepForSession)
    if (eng::GameObject* go = keep.Get()) eng::DontDestroyOnLoad(go);
  reportedStatus = statusCode;
  ServerPlayerData.reset();
  eng::StartTask(this, StartUp()).Forget();
}

void DownloadDataManager::OnDestroy() {}

Task<void> DownloadDataManager::StartUp() {
  eng::Application::SetQualityLevel(1);
  eng::Application::SetTargetFrameRate(120);
  SetProgress(0.f);
  // A backend address that is refused says so now, at start-up, not at the first request.
  const BackendSettings backend = BackendSettings::Load();
  if (!backend.problem.empty()) eng::Log::Error("start-up: the backend is off: {}", backend.problem);
  // The game's own files first: nothing after them can start on a configuration that did not
  // load (a shipped file damaged on the device). The error names the file and the member.
  Reach("loading the configuration");
  for (;;) {
    ConfigService& config = eng::World::Current().Service<ConfigService>();
    config.Content();
    if (config.LoadFailure().empty()) break;
    Failed("loading the configuration", config.LoadFailure());
    auto retry = WaitForRetry("The game's files could not be read. Tap to try again.");
    co_await retry;
    if (eng::World::Current().Service<ConfigService>().Reload()) {
      if (ConfigHolder* holder = ConfigHolder::Instance()) holder->OnValidate();
    }
  }
  // Content an earlier run downloaded lives on disk only: applied again here, before anything
  // reads the campaign, when the folder still matches the manifest it came with.
  Reach("applying downloaded content");
  Guard("applying downloaded content", [] {
    std::string report;
    if (TimelineUpdateManager* content = TimelineUpdateManager::Instance()) content->ApplyVerifiedFolder(&report);
    eng::Log::Info("start-up step: applying downloaded content: {}", report);
  });
  Reach("loading the player record");
  // No fallback: a record that cannot be read is never replaced behind the player's back.
  while (!Guard("loading the player record", [] { DataManager::InitData(); })) {
    auto retry = WaitForRetry("Your saved game could not be read. Tap to try again.");
    co_await retry;
  }
  auto frames = eng::DelayFrame(5);
  co_await frames;

  SetProgress(0.1f);
  Guard("starting the store", [] {
    if (PurchaseManager* store = Session<PurchaseManager>()) store->StartInitIAPProduct();
  });
  auto frames2 = eng::DelayFrame(5);
  co_await frames2;

  Guard("starting analytics", [] {
    if (AnalyticsManager* analytics = Session<AnalyticsManager>()) analytics->InitAnalyticsApp();
  });
  SetProgress(0.2f);
  auto second = eng::Delay(1.f);
  co_await second;

  Report(1, "Get PlayerData from Local");
  if (GameConfig::NoInternet()) {
    Reach("offline");
    if (!DataManager::ExistPlayerData) {
      Report(2, "Create New Acc");
      co_await CreateNewAccountLocal();
    }
    co_await LoadingLastStep();
    co_return;
  }

  SetProgress(0.3f);
  auto frames3 = eng::DelayFrame(5);
  co_await frames3;
  Reach("asking the backend for the record");
  eng::Ref<DownloadDataManager> self(this);
  // An answer that comes after the wait has given up is dropped: the choice is made by then.
  auto waiting = std::make_shared<bool>(true);
  std::function<void(std::shared_ptr<::PlayerData>)> onDone = [self, waiting](std::shared_ptr<::PlayerData> record) {
    if (!*waiting) return;
    ServerPlayerData = std::move(record);
    if (DownloadDataManager* d = self.Get()) d->serverAnswered = true;
  };
  std::function<void(std::int64_t)> onFail = [self, waiting](std::int64_t code) {
    DownloadDataManager* d = self.Get();
    if (d == nullptr || !*waiting) return;
    d->statusCode = static_cast<std::int32_t>(code);
    reportedStatus = d->statusCode;
    if (code == 404) {
      ServerPlayerData.reset();
      d->serverAnswered = true;
    }
  };
  // A failure here counts as no answer: the local record is used and the next start asks again.
  // A backend that does not answer is waited for as long as the other start-up waits, no longer.
  auto fetch = Awaited("asking the backend for the record", DataManager::GetPlayerData(onDone, onFail));
  auto bounded = eng::Timeout(std::move(fetch), kPlayerDataWait);
  std::optional<bool> fetched = co_await bounded;
  *waiting = false;
  if (!fetched) {
    eng::Log::Info("start-up: no backend answer after {} s, going on with the local record", kPlayerDataWait);
    if (!serverAnswered) {
      ServerPlayerData.reset();
      statusCode = 0;  // as for any request that got no whole reply
      reportedStatus = statusCode;
    }
  }

  Report(2, "Get PlayerData from Server");
  SetProgress(0.5f);
  TryLoginAccount([self] {
    if (DownloadDataManager* d = self.Get()) eng::StartTask(d, d->LoadingLastStep()).Forget();
  });
}

void DownloadDataManager::TryLoginAccount(std::function<void()> continuation) {
  const bool local = DataManager::ExistPlayerData;
  Reach("choosing the save");
  if (!serverAnswered) {
    if (!local) LocalDatabaseManager::SavePlayerData(DataManager::PlayerData).Forget();
    continuation();
    return;
  }
  if (local && ServerPlayerData) {
    if (UISelectAccountLayer* layer = selectAccountLayer.Get()) {
      Reach("waiting for the account choice");
      layer->InitData(std::move(continuation));
      layer->ShowLayerAsync();
      return;
    }
    // Without the layer nothing is adopted: the next start offers the choice again.
    Failed("the account choice", "the boot scene has no account-choice layer; the local record is kept");
    continuation();
    return;
  }
  if (local) {
    DataManager::SetPlayerDataOverride(DataManager::PlayerData);
  } else if (ServerPlayerData) {
    DataManager::SetPlayerDataOverride(ServerPlayerData);
  } else {
    ServerPlayerData = LocalDatabaseManager::CreateNewAcc();
    UserBehaviorTracker::SendNewAccountTracking();
    DataManager::SetPlayerDataOverride(ServerPlayerData);
  }
  continuation();
}

Task<void> DownloadDataManager::CreateNewAccountLocal() {
  std::shared_ptr<::PlayerData> record = DataManager::PlayerData;
  if (!record) record = LocalDatabaseManager::CreateNewAcc();
  auto save = LocalDatabaseManager::SavePlayerData(record);
  co_await save;
  UserBehaviorTracker::SendNewAccountTracking();
}

Task<void> DownloadDataManager::LoadingLastStep() {
  if (lastStepStarted_) co_return;
  lastStepStarted_ = true;
  SetProgress(0.6f);
  if (!GameConfig::NoInternet()) {
    Reach("waiting for the remote configuration");
    Task<void> ready = eng::WaitUntil([] { return AnalyticsManager::GetRemoteConfigValueComplete; });
    bool read = co_await eng::Timeout(std::move(ready), kRemoteConfigWait);
    if (!read) eng::Log::Info("start-up: remote configuration not read after {} s, going on", kRemoteConfigWait);
    Guard("starting the store again", [] {
      if (PurchaseManager* store = Session<PurchaseManager>()) store->StartInitIAPProduct();
    });
  }
  SetProgress(0.7f);
  if (!GameConfig::NoInternet()) {
    Reach("waiting for the store");
    auto settle = eng::Delay(kStoreSettle);
    co_await settle;
    Task<void> store = eng::WaitUntil([] {
      PurchaseManager* p = PurchaseManager::Existing();
      return p != nullptr && p->IsStoreInitialized();
    });
    bool started = co_await eng::Timeout(std::move(store), kStoreWait);
    if (!started) eng::Log::Info("start-up: the store is not ready after {} s, going on", kStoreSettle + kStoreWait);
  }
  co_await LoadAuth();

  auto second = eng::Delay(1.f);
  co_await second;
  Guard("starting the growth funds", [] {
    if (GrowthFundManager* funds = Session<GrowthFundManager>()) funds->Initialize();
  });
  SetProgress(0.8f);
  auto frames = eng::DelayFrame(5);
  co_await frames;
  SetProgress(0.9f);
  auto frames2 = eng::DelayFrame(5);
  co_await frames2;
  Guard("the first-login report", [] {
    if (AnalyticsManager* analytics = Session<AnalyticsManager>()) analytics->TrackingFirstLogin();
  });
  auto second2 = eng::Delay(1.f);
  co_await second2;
  StartGame();
  SetProgress(1.f);
  UpdateAdsIdToPlayerData();
  Reach("loading the scenes");
  lastStepDone_ = true;
}

Task<void> DownloadDataManager::LoadAuth() {
  Reach("signing in");
  auto status = std::make_shared<std::optional<eng::SignInStatus>>();
  const bool asked = Guard("signing in", [status] {
    AuthUtility::Activate();
    AuthUtility::Authenticate([status](eng::SignInStatus s) { *status = s; });
  });
  if (!asked) co_return;
  Task<void> answered = eng::WaitUntil([status] { return status->has_value(); });
  bool done = co_await eng::Timeout(std::move(answered), kSignInWait);
  if (!done) {
    eng::Log::Info("start-up: no sign-in answer after {} s, going on", kSignInWait);
    co_return;
  }
  if (**status == eng::SignInStatus::Canceled)
    Guard("signing in by hand", [] { AuthUtility::ManuallyAuthenticate({}); });
}

void DownloadDataManager::StartGame() {
  Guard("starting the play-time tracker", [] {
    if (PlaytimeTracker* t = Session<PlaytimeTracker>()) t->Active();
  });
  LoadMainScene();
}
