#pragma once
// The boot scene in a headless world: the real scene files, a temporary profile, a manual
// clock, the platform stand-ins and, when a test wants one, a loopback backend. Start-up
// steps are read back from the log lines the driver writes for each of them.
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/GameServicesPlatform.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "engine/sdk/LocalWebShop.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiTypes.h"
#include "framework/kits/FoundationTypes.h"
#include "framework/shell/DownloadDataManager.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/ShellTypes.h"
#include "framework/shell/UILoadingLayer.h"
#include "gameplay/GameplayTypes.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigDatas.h"
#include "services/ServiceTypes.h"
#include "services/ads/AdsManager.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/menu/UISelectAccountLayer.h"

namespace boot_test {

struct StepLine {
  int step = 0;
  std::string name;
  int status = 0;
  double time = 0;  // game seconds when it was reported
  friend bool operator==(const StepLine& a, const StepLine& b) {
    return a.step == b.step && a.name == b.name && a.status == b.status;
  }
};

inline std::ostream& operator<<(std::ostream& os, const StepLine& s) {
  return os << s.step << " \"" << s.name << "\" " << s.status;
}

class BootWorld : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    eng::UiTypes::Register();
    FoundationTypes::Register();
    ShellTypes::Register();
    WidgetTypes::Register();
    GameplayTypes::Register();
    UiLayerTypes::Register();
    ServiceTypes::Register();
    HeadlessWorld::SetUp();
    Reset();
    watcher_ = eng::Log::AddWatcher([this](eng::LogLevel level, std::string_view line) { Note(level, line); });
  }
  void TearDown() override {
    eng::Log::RemoveWatcher(watcher_);
    // The boot starts the ads; their process-wide holder must not outlive this World.
    AdMod::AdsManager::Reset();
    world_.reset();
    Reset();
    HeadlessWorld::TearDown();
  }
  static void Reset() {
    DataManager::Shutdown();
    DownloadDataManager::ServerPlayerData.reset();
    RemoteConfigDatas::ResetToDefaults();
    AnalyticsManager::GetRemoteConfigValueComplete = false;
    eng::CrashReports::Clear();
  }

  // Online with this backend (its player record path answers as scripted).
  void UseBackend(const testing_support::LoopbackServer& server) {
    nlohmann::json j{{"baseAddress", server.baseUrl()}, {"requestKey", "test-key"}, {"timeoutMs", 5000}};
    std::ofstream(profile() / "backend.json") << j.dump();
    eng::Application::SetInternetReachable(true);
  }
  void Offline() { eng::Application::SetInternetReachable(false); }

  // A second launch on the same profile: a new World (the first one ends), same clock.
  void Relaunch() {
    AdMod::AdsManager::Reset();
    world_.reset();
    Reset();
    {
      std::lock_guard lock(mutex_);
      steps_.clear();
      lines_.clear();
    }
    eng::WorldConfig config;
    config.profile = profile();
    config.fixedStep = 1.f / 60.f;
    config.clock = clock_;
    world_ = std::make_unique<eng::World>(config);
  }

  eng::GameServicesPlatform& gameServices() { return world_->Service<eng::GameServicesPlatform>(); }
  eng::sdk::LocalAnalyticsService& analytics() { return world_->Service<eng::sdk::LocalAnalyticsService>(); }

  // Analytics started and its first answers settled, so reports are recorded.
  void ReadyAnalytics() {
    if (AnalyticsManager* m = AnalyticsManager::Instance()) m->InitAnalyticsApp();
    for (int i = 0; i < 12; ++i) {
      Step();
      analytics().JoinWorkers();
      world_->Service<eng::sdk::LocalRemoteConfigService>().JoinWorkers();
    }
  }

  // Loads the boot scene; with `run` false the driver is switched off before its first frame.
  DownloadDataManager* Boot(bool run = true) {
    EXPECT_NE(eng::SceneManager::LoadScene("S_Loading"), nullptr);
    DownloadDataManager* d = eng::FindFirstObjectByType<DownloadDataManager>();
    EXPECT_NE(d, nullptr);
    if (d && !run) d->SetEnabled(false);
    driver_ = eng::Ref<DownloadDataManager>(d);
    bootTime_ = eng::Time::time();
    return d;
  }

  // Frames (with the stand-ins' worker answers and the backend's replies) until `done`.
  template <typename F>
  bool StepUntil(F done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Step();
      // The stand-ins' worker answers land before the next frame, so game time does not run
      // ahead of them on a busy machine; file and network work gets a moment too.
      world_->Service<eng::sdk::LocalPlatformStore>().JoinWorkers();
      world_->Service<eng::sdk::LocalWebShop>().JoinWorkers();
      analytics().JoinWorkers();
      world_->Service<eng::sdk::LocalRemoteConfigService>().JoinWorkers();
      if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      AwaitBackendReplies();
    }
    return done();
  }
  // A loopback reply or a save on a worker takes real time; on a loaded machine that could be
  // a second of game frames and push every bounded wait past its limit. Work under way gets up
  // to 2 s of real time per stretch, so a backend that never answers only costs that once.
  void AwaitBackendReplies() {
    auto& http = eng::HttpClient::Of(*world_);
    AwaitRealWork([&] { return http.inFlight(); }, httpBudgetSpent_);
    eng::TaskScheduler* scheduler = eng::TaskScheduler::Current();
    if (scheduler) AwaitRealWork([&] { return scheduler->PendingJobs(); }, fileBudgetSpent_);
  }
  template <typename Count>
  static void AwaitRealWork(Count count, bool& budgetSpent) {
    if (count() == 0) {
      budgetSpent = false;
      return;
    }
    if (budgetSpent) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (count() != 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    budgetSpent = count() != 0;
  }
  bool ReachedState(GameState state) {
    return StepUntil([state] { return GameStateManager::Current() == state; });
  }
  static bool SceneLoaded(const char* name) {
    eng::Scene* s = eng::SceneManager::GetSceneByName(name);
    return s != nullptr && s->isLoaded();
  }

  std::vector<StepLine> Steps() {
    std::lock_guard lock(mutex_);
    return steps_;
  }
  std::vector<std::string> LinesWith(std::string_view part) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  // Game seconds from loading the boot scene to the report of a step; -1 before it.
  double TimeOfStep(int step) {
    for (const auto& s : Steps())
      if (s.step == step) return s.time - bootTime_;
    return -1;
  }

  static std::shared_ptr<PlayerData> Record(int levelDisplay, const char* nick) {
    auto p = LocalDatabaseManager::CreateNewAcc();
    p->LevelDisplay = levelDisplay;
    p->NickName = nick;
    return p;
  }
  // Writes a local save as an earlier session would have left it.
  void WriteLocalSave(std::shared_ptr<PlayerData> p) {
    DataManager::PlayerData = p;
    DataManager::ValidatePlayerData();
    auto save = LocalDatabaseManager::SavePlayerData(p);
    // The write is real file work on a worker (with its syncs): wait by the clock, not by a
    // count of frames, so a busy machine cannot leave it running into the boot.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (save.IsPending() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(save.IsPending());
    DataManager::Shutdown();
  }

  eng::Ref<DownloadDataManager> driver_;
  double bootTime_ = 0;
  bool httpBudgetSpent_ = false;
  bool fileBudgetSpent_ = false;

 private:
  void Note(eng::LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    constexpr std::string_view prefix = "start-up step ";
    if (line.rfind(prefix, 0) != 0) return;
    StepLine s;
    std::string rest(line.substr(prefix.size()));
    const auto colon = rest.find(": ");
    const auto paren = rest.rfind(" (status ");
    if (colon == std::string::npos || paren == std::string::npos) return;
    s.step = std::stoi(rest.substr(0, colon));
    s.name = rest.substr(colon + 2, paren - colon - 2);
    s.status = std::stoi(rest.substr(paren + 9));
    s.time = eng::Time::time();
    steps_.push_back(s);
  }

  int watcher_ = 0;
  std::mutex mutex_;
  std::vector<StepLine> steps_;
  std::vector<std::string> lines_;
};

}  // namespace boot_test
