// Start-up from the boot scene: the save choice, the online and offline first launches, the
// bounded waits and the failures that must not stop it.
#include <gtest/gtest.h>

#include "data/records/RecordJson.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "ui/screens/PurchaseManager.h"
#include "tests/data/storage/SaveFaults.h"
#include "tests/framework/shell/BootFixture.h"

namespace {

using boot_test::BootWorld;
using boot_test::StepLine;
using testing_support::LoopbackServer;
using testing_support::ScriptedReply;

class DownloadDataManagerTest : public BootWorld {
 protected:
  static ScriptedReply RecordReply(const PlayerData& p) {
    ScriptedReply r;
    r.body = RecordToJsonText(p);
    return r;
  }
  static ScriptedReply Status(int code) {
    ScriptedReply r;
    r.status = code;
    r.body = "{}";
    return r;
  }
  std::shared_ptr<PlayerData> SavedRecord() {
    // Writes run on a worker: give a started one time to land.
    for (int i = 0; i < 20; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return LocalDatabaseManager::LoadPlayerData();
  }
};

// Each row: what the backend answered, whether a local save existed, the server record; what
// is adopted and whether start-up goes on at once.
TEST_F(DownloadDataManagerTest, SaveChoiceFollowsTheSixRows) {
  struct Row {
    const char* what;
    bool answered, localExisted, serverRecord;
    bool continues, choiceShown, keySet;
    int liveLevel;   // the live record's level afterwards
    int savedLevel;  // the save file's level afterwards; -1: no file
  };
  const Row rows[] = {
      {"no answer, no local save: the new record is written", false, false, true, true, false, false, 3, 3},
      {"no answer, local save: nothing", false, true, true, true, false, false, 5, -1},
      {"answer, both records: the player chooses", true, true, true, false, true, false, 5, -1},
      {"answer, local save, none on the server: local adopted", true, true, false, true, false, true, 5, 5},
      {"answer, no local save, server record: server adopted", true, false, true, true, false, true, 9, 9},
      {"answer, nothing anywhere: a new account", true, false, false, true, false, true, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Relaunch();
    LocalDatabaseManager::ResetAllData();
    eng::PlayerPrefs::DeleteAll();
    eng::Application::SetInternetReachable(true);
    DownloadDataManager* d = Boot(false);
    ASSERT_NE(d, nullptr);
    ReadyAnalytics();
    // As InitData leaves it: the local record, or a new account that was never saved.
    DataManager::PlayerData = row.localExisted ? Record(5, "Local") : Record(3, "New");
    DataManager::ExistPlayerData = row.localExisted;
    DownloadDataManager::ServerPlayerData = row.serverRecord ? Record(9, "Server") : nullptr;
    d->serverAnswered = row.answered;
    analytics().ClearEvents();
    bool continued = false;
    d->TryLoginAccount([&] { continued = true; });
    EXPECT_EQ(continued, row.continues);
    UISelectAccountLayer* layer = d->selectAccountLayer.Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gameObject()->activeInHierarchy(), row.choiceShown);
    ASSERT_TRUE(DataManager::PlayerData);
    EXPECT_EQ(DataManager::PlayerData->LevelDisplay, row.liveLevel);
    auto saved = SavedRecord();
    // Marked adopted once the adopted record is on disk.
    EXPECT_EQ(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey), row.keySet);
    if (row.savedLevel < 0) {
      EXPECT_FALSE(saved);
    } else {
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->LevelDisplay, row.savedLevel);
    }
    const bool newAccount = row.answered && !row.localExisted && !row.serverRecord;
    analytics().JoinWorkers();
    EXPECT_EQ(analytics().EventsNamed("new_account").size(), newAccount ? 1u : 0u);
    if (newAccount) {
      EXPECT_EQ(DownloadDataManager::ServerPlayerData, DataManager::PlayerData);
    }
  }
}

TEST_F(DownloadDataManagerTest, FirstLaunchOfflineMakesAndWritesALocalAccountWithoutTheBackend) {
  LoopbackServer server;
  UseBackend(server);
  Offline();
  Boot();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  // The new account was written before the scenes were asked for.
  EXPECT_TRUE(std::filesystem::exists(LocalDatabaseManager::savePath()));
  // A new account has its gameplay tutorial begun at step 1, so it starts in the main menu.
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  const std::vector<StepLine> expected = {{1, "Get PlayerData from Local", 200}, {2, "Create New Acc", 200},
                                          {3, "Load Scene Main", 200},           {4, "Load Scene GamePlay", 200},
                                          {5, "Start Main Menu State", 200}};
  EXPECT_EQ(Steps(), expected);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  // The boot scene goes once the gameplay scene's load has finished.
  ASSERT_TRUE(StepUntil([] { return !SceneLoaded("S_Loading"); }));
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "S_GamePlay");
  EXPECT_FALSE(UILoadingLayer::SetProgress);
}

TEST_F(DownloadDataManagerTest, FirstLaunchOnlineWithNoServerRecordAdoptsANewAccountOnce) {
  LoopbackServer server;
  server.SetReply("/api/player/get", Status(404));
  UseBackend(server);
  Boot();
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  EXPECT_EQ(Steps()[1], (StepLine{2, "Get PlayerData from Server", 404}));
  EXPECT_TRUE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  analytics().JoinWorkers();
  EXPECT_EQ(analytics().EventsNamed("new_account").size(), 1u);
  const std::size_t asked = server.requestCount();
  EXPECT_GE(asked, 1u);

  // The next launch takes the local save and does not ask for the record again.
  Step(30);
  Relaunch();
  UseBackend(server);
  Boot();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_GamePlay") && !SceneLoaded("S_Loading"); }));
  std::size_t gets = 0;
  for (const auto& r : server.requests()) gets += r.path == "/api/player/get";
  EXPECT_EQ(gets, 1u);
  EXPECT_EQ(Steps()[1], (StepLine{2, "Get PlayerData from Server", 200}));
}

TEST_F(DownloadDataManagerTest, BackendFailureKeepsTheLocalRecordAndAsksAgainNextTime) {
  WriteLocalSave(Record(5, "Local"));
  LoopbackServer server;
  server.SetReply("/api/player/get", Status(500));
  UseBackend(server);
  Boot();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_GamePlay") && !SceneLoaded("S_Loading"); }));
  const auto steps = Steps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[1], (StepLine{2, "Get PlayerData from Server", 500}));
  // Every later report carries the failure code.
  for (std::size_t i = 2; i < steps.size(); ++i) EXPECT_EQ(steps[i].status, 500) << steps[i];
  ASSERT_TRUE(DataManager::PlayerData);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 5);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  EXPECT_FALSE(driver_);  // went with the boot scene
}

// Only 404 means "the backend holds no record": a 200 with null is a bad reply, so a fresh
// install adopts nothing, posts nothing over the backend's copy, and asks again next start.
TEST_F(DownloadDataManagerTest, ANullReplyIsNoAnswerNotANewAccountToAdopt) {
  LoopbackServer server;
  ScriptedReply null;
  null.body = "null";
  server.SetReply("/api/player/get", null);
  UseBackend(server);
  Boot();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  EXPECT_EQ(Steps()[1], (StepLine{2, "Get PlayerData from Server", 400}));
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  analytics().JoinWorkers();
  EXPECT_TRUE(analytics().EventsNamed("new_account").empty());
  DataManager::SavePlayerData().Forget();
  Step(60);
  AwaitBackendReplies();
  std::size_t gets = 0;
  for (const auto& r : server.requests()) {
    EXPECT_NE(r.path, "/api/player/save");
    gets += r.path == "/api/player/get";
  }
  EXPECT_EQ(gets, 1u);

  Relaunch();
  UseBackend(server);
  Boot();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  gets = 0;
  for (const auto& r : server.requests()) gets += r.path == "/api/player/get";
  EXPECT_EQ(gets, 2u);
}

// A backend that never answers holds the start no longer than the other bounded waits; the
// local record goes on, nothing is adopted, and a late answer changes nothing.
TEST_F(DownloadDataManagerTest, TheWaitForTheBackendCopyIsBounded) {
  WriteLocalSave(Record(5, "Local"));
  LoopbackServer server;
  ScriptedReply hang;
  hang.hang = true;
  server.SetReply("/api/player/get", hang);
  UseBackend(server);
  {
    // A transfer time-out far beyond the bound: only the boot's own bound can end the wait.
    nlohmann::json j{{"baseAddress", server.baseUrl()}, {"requestKey", "test-key"}, {"timeoutMs", 600000}};
    std::ofstream(profile() / "backend.json") << j.dump();
  }
  DownloadDataManager* d = Boot();
  ASSERT_TRUE(StepUntil([this] { return TimeOfStep(2) >= 0; }));
  EXPECT_EQ(Steps()[1].status, 0);
  // Before it: 5 frames, 5 frames, 1 s, 5 frames, then the bounded wait.
  const double before = 1.0 + 15.0 / 60.0;
  EXPECT_GE(TimeOfStep(2), before + DownloadDataManager::kPlayerDataWait);
  EXPECT_LT(TimeOfStep(2), before + DownloadDataManager::kPlayerDataWait + 0.5);
  EXPECT_FALSE(d->serverAnswered);
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  // The answer that finally comes is dropped.
  server.SetReply("/api/player/get", RecordReply(*Record(50, "Server")));
  server.Release();
  Step(120);
  AwaitBackendReplies();
  ASSERT_TRUE(DataManager::PlayerData);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 5);
  EXPECT_EQ(DownloadDataManager::ServerPlayerData, nullptr);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
}

TEST_F(DownloadDataManagerTest, ReinstallWithAServerCopyAdoptsItWithoutAsking) {
  LoopbackServer server;
  auto remote = Record(12, "Server");
  server.SetReply("/api/player/get", RecordReply(*remote));
  UseBackend(server);
  Boot();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  ASSERT_TRUE(DataManager::PlayerData);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 12);
  EXPECT_TRUE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
}

TEST_F(DownloadDataManagerTest, BothRecordsPauseStartUpUntilThePlayerChooses) {
  WriteLocalSave(Record(5, "Local"));
  LoopbackServer server;
  server.SetReply("/api/player/get", RecordReply(*Record(12, "Server")));
  UseBackend(server);
  DownloadDataManager* d = Boot();
  ASSERT_TRUE(StepUntil([d] { return d->Stage() == "waiting for the account choice"; }));
  Step(600);  // ten seconds: nothing goes on by itself
  EXPECT_FALSE(SceneLoaded("S_Main"));
  UISelectAccountLayer* layer = d->selectAccountLayer.Get();
  ASSERT_TRUE(layer && layer->itemPool);
  auto rows = layer->itemPool->Data();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->source, "server");
  rows[1]->selectButton->onClick.Invoke();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 12);
}

// The sign-in is awaited at most 10 s: a platform that never answers delays start-up by that
// much and no more; a cancelled silent sign-in is followed by a manual one.
TEST_F(DownloadDataManagerTest, SignInIsBoundedAndACancelledOneIsRetriedByHand) {
  struct Case {
    const char* what;
    eng::StandIn::Answer answer;
    int manual;
  };
  const Case cases[] = {{"answers", eng::StandIn::Answer::Succeed(), 0},
                        {"never answers", eng::StandIn::Answer::Never(), 0},
                        {"cancelled", eng::StandIn::Answer::Cancel(), 1}};
  double answeredAt = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    Offline();
    WriteLocalSave(Record(4, "Player"));
    gameServices().SetAnswer("Authenticate", c.answer);
    Boot();
    ASSERT_TRUE(StepUntil([this] { return TimeOfStep(3) >= 0; }, 60 * 40));
    const double at = TimeOfStep(3);
    if (answeredAt < 0) answeredAt = at;
    if (c.answer.outcome == eng::StandIn::Outcome::Never) EXPECT_NEAR(at - answeredAt, 10.0, 0.1);
    else
      EXPECT_NEAR(at - answeredAt, 0.0, 0.1);
    EXPECT_EQ(gameServices().CountOf("ManuallyAuthenticate"), c.manual);
  }
}

// Offline the whole start-up takes its fixed waits only: nothing waits for the remote values or
// the store.
TEST_F(DownloadDataManagerTest, OfflineSkipsTheRemoteAndStoreWaits) {
  Offline();
  WriteLocalSave(Record(4, "Player"));
  Boot();
  ASSERT_TRUE(StepUntil([this] { return TimeOfStep(3) >= 0; }));
  // 5 frames, 5 frames, 1 s, then the last step: the sign-in's answer, 1 s, 10 frames, 1 s (and
  // a frame here and there between the waits).
  EXPECT_GE(TimeOfStep(3), 3.0 + 20.0 / 60.0);
  EXPECT_LT(TimeOfStep(3), 3.0 + 20.0 / 60.0 + 0.3);
}

TEST_F(DownloadDataManagerTest, OnlineWaitsAreBoundedWhenRemoteValuesAndStoreNeverComeIn) {
  LoopbackServer server;
  server.SetReply("/api/player/get", Status(404));
  UseBackend(server);
  world_->Service<eng::sdk::LocalRemoteConfigService>().SetDefaultAnswer(eng::StandIn::Answer::Never());
  // Neither the store's services nor the store itself ever answer.
  world_->Service<eng::sdk::LocalPlatformStore>().SetDefaultAnswer(eng::StandIn::Answer::Never());
  Boot();
  ASSERT_TRUE(StepUntil([this] { return TimeOfStep(3) >= 0; }));
  // On top of the offline path: 5 frames, the fetch, 3 s for the remote values, 2 s + 2 s for the store.
  const double offline = 3.0 + 20.0 / 60.0;
  EXPECT_GT(TimeOfStep(3), offline + 7.0);
  EXPECT_LT(TimeOfStep(3), offline + 7.0 + 1.0);
}

// A store whose first initialisation fails stays uninitialised until the last step starts it
// again; start-up reaches the main menu either way.
TEST_F(DownloadDataManagerTest, AStoreThatFailsItsFirstInitialisationIsStartedAgainInTheLastStep) {
  LoopbackServer server;
  server.SetReply("/api/player/get", Status(404));
  UseBackend(server);
  auto& store = world_->Service<eng::sdk::LocalPlatformStore>();
  store.QueueAnswers("Initialize", {eng::StandIn::Answer::Fail(0, "billing unavailable"), eng::StandIn::Answer::Succeed()});
  Boot();
  ASSERT_TRUE(StepUntil([this] { return TimeOfStep(1) >= 0; }));
  ASSERT_NE(PurchaseManager::Existing(), nullptr);
  EXPECT_FALSE(PurchaseManager::Existing()->IsStoreInitialized());
  EXPECT_EQ(store.CountOf("Initialize"), 1);
  ASSERT_TRUE(ReachedState(GameState::MainMenu));
  EXPECT_EQ(store.CountOf("Initialize"), 2);
  ASSERT_NE(PurchaseManager::Existing(), nullptr);
  EXPECT_TRUE(PurchaseManager::Existing()->IsStoreInitialized());
}

// A level at the remote return-to-menu value (the validated record always has its gameplay
// tutorial begun) sends the player to the main menu with the current level loaded; a level
// below it to the tutorial level in a run.
TEST_F(DownloadDataManagerTest, BranchesToTheMenuOrTheTutorialLevel) {
  struct Case {
    const char* what;
    int level, returnLevel;
    GameState state;
    const char* step5;
  };
  const Case cases[] = {{"at the return level", 3, 3, GameState::MainMenu, "Start Main Menu State"},
                        {"below the return level", 3, 4, GameState::InGame, "Load Tutorial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    Offline();
    WriteLocalSave(Record(c.level, "Player"));
    RemoteConfigDatas::LevelReturnMainMenu = c.returnLevel;
    Boot();
    ASSERT_TRUE(ReachedState(c.state));
    const auto steps = Steps();
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[3].name, c.step5);
    EXPECT_EQ(steps.back().step, c.state == GameState::MainMenu ? 5 : 6);
  }
}

// A scene that does not load shows the error with a retry instead of a bar that just stops;
// the retry loads it.
TEST_F(DownloadDataManagerTest, AMainSceneThatFailsToLoadOffersARetry) {
  Offline();
  int builds = 0;
  eng::SceneManager::SetSceneFileLoader([&builds](eng::Scene&, const std::string& path, std::string& error) {
    if (path.find("S_Main") != std::string::npos && ++builds == 1) {
      error = "broken scene file";
      return false;
    }
    std::ifstream in(path);
    const eng::OrderedJson j = eng::OrderedJson::parse(in);
    auto t = eng::Template::SceneFromJson(j, path, &error);
    return t && eng::BuildSceneObjects(*t, error);
  });
  Boot();
  UILoadingLayer* bar = eng::FindFirstObjectByType<UILoadingLayer>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StepUntil([bar] { return bar->ErrorShown(); }));
  EXPECT_FALSE(eng::CrashReports::All().empty());
  EXPECT_FALSE(LinesWith("loading S_Main failed").empty());
  bar->retryButton->onClick.Invoke();
  EXPECT_FALSE(bar->ErrorShown());
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main") && SceneLoaded("S_GamePlay"); }));
  EXPECT_EQ(builds, 2);
}

// A save that exists but cannot be read is not a damaged one: the boot shows its error with the
// retry, keeps the files as they are, and makes no new account over them.
TEST_F(DownloadDataManagerTest, AnUnreadableSaveShowsTheRetryAndNeverBecomesANewAccount) {
  Offline();
  const auto main = LocalDatabaseManager::savePath(), backup = LocalDatabaseManager::backupSavePath();
  std::filesystem::create_directories(main.parent_path());
  SaveFileSystem plain;
  ASSERT_TRUE(LocalDatabaseManager::WriteSaveBytes(plain, LocalDatabaseManager::CurrentPaths(), Serialize(Record(7, "Old"))).ok);
  ASSERT_TRUE(LocalDatabaseManager::WriteSaveBytes(plain, LocalDatabaseManager::CurrentPaths(), Serialize(Record(8, "New"))).ok);
  auto readFile = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string mainBytes = readFile(main), backupBytes = readFile(backup);
  eng::PlayerPrefs::SetInt("KeptSetting", 3);
  auto faulty = std::make_shared<testing_support::FaultyFileSystem>();
  faulty->unreadable = {main, backup};
  LocalDatabaseManager::SetFileSystem(faulty);

  Boot();
  UILoadingLayer* bar = eng::FindFirstObjectByType<UILoadingLayer>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StepUntil([bar] { return bar->ErrorShown(); }));
  Step(120);
  EXPECT_FALSE(SceneLoaded("S_Main"));
  EXPECT_EQ(DataManager::PlayerData, nullptr);
  EXPECT_EQ(readFile(main), mainBytes);
  EXPECT_EQ(readFile(backup), backupBytes);
  EXPECT_FALSE(std::filesystem::exists(eng::Application::quarantinePath()));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("KeptSetting"), 3);
  EXPECT_FALSE(LinesWith("loading the player record failed").empty());
  bool reported = false;
  for (const auto& r : eng::CrashReports::All()) reported |= r.message.find("cannot be read now: main") != std::string::npos;
  EXPECT_TRUE(reported);

  // Readable again: the retry loads the newest record, not the backup.
  faulty->unreadable.clear();
  bar->retryButton->onClick.Invoke();
  ASSERT_TRUE(StepUntil([] { return SceneLoaded("S_Main"); }));
  ASSERT_TRUE(DataManager::PlayerData);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 8);
  analytics().JoinWorkers();
  EXPECT_TRUE(analytics().EventsNamed("new_account").empty());
  LocalDatabaseManager::SetFileSystem(nullptr);
}

}  // namespace
