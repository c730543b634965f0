/*
 * Follows a record from a change in memory to the save file and the server, and back again through
 * fetch, backup and restart. A change such as ChangeCash asks for a save that runs over later
 * frames, so tests step frames until PendingSaves and PendingServerPosts reach 0 before they look
 * at results. A post needs both a reachable backend, set up by UseBackend, and InitDataLocalKey in
 * the preferences. The server is a loopback one whose replies each test scripts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <span>
#include <vector>
#include <nlohmann/json.hpp>

#include "data/config/IAPProductSO.h"
#include "data/records/BinaryFormat.h"
#include "data/records/PayloadData.h"
#include "data/records/RecordJson.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LoopbackServer.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

class DataManagerSaveTest : public DataManagerTest {
 protected:
  // Points the profile at the loopback server, then reports the network as reachable. The
  // temporary stream closes at the end of its statement, so the file is complete before the next
  // line runs.
  void UseBackend(const testing_support::LoopbackServer& server) {
    nlohmann::json j{{"baseAddress", server.baseUrl()}, {"requestKey", "test-key"}, {"timeoutMs", 5000}};
    std::ofstream(profile() / "backend.json") << j.dump();
    eng::Application::SetInternetReachable(true);
  }
  // The posted body is a binary payload that wraps the record as JSON text, so it is decoded
  // twice. ASSERT cannot be used in a function that returns a value, so a bad body is reported by
  // EXPECT and answered with -1.
  static std::int32_t LevelDisplayIn(const testing_support::RecordedRequest& req) {
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
    auto payload = Deserialize<PayloadData>(bytes);
    EXPECT_TRUE(payload && payload->Json);
    if (!payload || !payload->Json) return -1;
    return nlohmann::json::parse(*payload->Json).at("LevelDisplay").get<std::int32_t>();
  }
  // Steps at most maxFrames frames. The sleep gives worker threads and the server real time to get
  // on, which frames alone would not. The condition is asked once more at the end, so success on
  // the last frame still counts.
  template <typename F>
  bool StepUntil(F done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(DataManagerSaveTest, TwoSavesInOneFrameLeaveTheNewestRecordOnDisk) {
  auto& p = FreshRecord();
  // Setting a field directly asks for no save; only the two Change calls do, hence 2 pending
  // below.
  p.LevelDisplay = 5;
  DataManager::ChangeCash(10);
  p.LevelDisplay = 6;
  DataManager::ChangeGem(3);
  EXPECT_EQ(DataManager::PendingSaves(), 2);
  DrainSaves();
  EXPECT_EQ(DataManager::PendingSaves(), 0);
  auto saved = LocalDatabaseManager::LoadPlayerData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->LevelDisplay, 6);
  EXPECT_EQ(saved->Currency->Gem, p.Currency->Gem);
}

// Saves asked for before a save took its snapshot share it: one snapshot of the latest state,
// one post. A change after the snapshot gets a save of its own.
TEST_F(DataManagerSaveTest, SavesOfOneFrameShareOneSnapshotOfTheLatestState) {
  testing_support::LoopbackServer server;
  server.SetReply("/api/player/save", testing_support::ScriptedReply{200, "{}"});
  auto& p = FreshRecord();
  UseBackend(server);
  // Without this key the save would stay local and no post would reach the server.
  eng::PlayerPrefs::SetInt(DataManager::InitDataLocalKey, 1);
  // The snapshot counter is shared and may already have moved, so the checks use the difference
  // from this value.
  const auto before = LocalDatabaseManager::Snapshots().snapshots;
  for (int i = 0; i < 100; ++i) DataManager::ChangeCash(1);
  // Set after the last of the 100 requests, yet it must be in the saved record, because the shared
  // snapshot is only taken in the next frame.
  p.LevelDisplay = 7;
  EXPECT_EQ(DataManager::PendingSaves(), 100);
  ASSERT_TRUE(StepUntil([] { return DataManager::PendingSaves() == 0 && DataManager::PendingServerPosts() == 0; }));
  EXPECT_EQ(LocalDatabaseManager::Snapshots().snapshots - before, 1);
  auto saved = LocalDatabaseManager::LoadPlayerData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(Serialize(saved), Serialize(DataManager::PlayerData));
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(LevelDisplayIn(server.requests()[0]), 7);

  // The first save takes its snapshot in the next frame; a change after that is saved again.
  DataManager::ChangeCash(1);
  Step();
  DataManager::ChangeCash(1);
  ASSERT_TRUE(StepUntil([] { return DataManager::PendingSaves() == 0 && DataManager::PendingServerPosts() == 0; }));
  // One snapshot from the first part, one taken by the Step, and one for the change that came
  // after it: 3.
  EXPECT_EQ(LocalDatabaseManager::Snapshots().snapshots - before, 3);
  EXPECT_EQ(LocalDatabaseManager::LoadPlayerData()->Currency->Cash, p.Currency->Cash);
}

// Keeps what each write put in the temporary file.
class RecordingFileSystem : public SaveFileSystem {
 public:
  // The bytes are copied because the span does not own them. The lock covers only the list, as
  // writes come from a worker while the test reads, and is released before the real write.
  std::string Write(int handle, std::span<const std::uint8_t> bytes) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      writes_.emplace_back(bytes.begin(), bytes.end());
    }
    return SaveFileSystem::Write(handle, bytes);
  }
  // Returns a copy, so the caller can read it without the lock while more writes arrive.
  std::vector<std::vector<std::uint8_t>> writes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> writes_;
};

TEST_F(DataManagerSaveTest, ASaveInFlightNeverSeesALaterChangeOfThePackShowings) {
  // The save holds the pack table instead of copying it; the showings the game records right
  // after the snapshot (before the worker has written a byte) must not reach that save.
  auto fs = std::make_shared<RecordingFileSystem>();
  LocalDatabaseManager::SetFileSystem(fs);
  // Takes the recording file system out again even when an ASSERT ends the test early.
  struct Restore {
    ~Restore() { LocalDatabaseManager::SetFileSystem(nullptr); }
  } restore;
  FreshRecord();
  for (auto c : {IAPCategory::StarterPack, IAPCategory::RemoveAds, IAPCategory::EnergyJarPack})
    DataManager::TrackPackAppearance(c);
  // Lets the saves asked for by the showings finish, so the next write counted from earlier
  // belongs to the save started below.
  DrainSaves();
  const auto want = Serialize(DataManager::PlayerData);
  // Kept only to compare addresses later, never to read through.
  const auto* table = DataManager::PackAppearanceData().get();
  const std::size_t earlier = fs->writes().size();
  // The callback runs between the snapshot and the write, the moment when a shared table could
  // leak a change into the save. StarterPack is shown a second time here, which is why its count
  // ends at 2.
  auto save = LocalDatabaseManager::SavePlayerData(DataManager::PlayerData, [] {
    DataManager::TrackPackAppearance(IAPCategory::StarterPack);
    DataManager::SetPackCooldownStartTime(IAPCategory::SkipAds8);
    DataManager::SetIgnoreLastPackAll();
  });
  ASSERT_TRUE(StepUntil([&] { return !save.IsPending(); }));
  DrainSaves();
  EXPECT_NE(DataManager::PackAppearanceData().get(), table) << "the table held by the save was copied";
  const auto writes = fs->writes();
  // At least two more writes: the save in flight and the one its callback's changes asked for.
  ASSERT_GE(writes.size(), earlier + 2);
  EXPECT_EQ(writes[earlier], want) << "the save in flight wrote the record as it was at its snapshot";
  EXPECT_EQ(writes.back(), Serialize(DataManager::PlayerData)) << "the next save has the changes";
  EXPECT_TRUE(DataManager::GetPackAppearanceDataInfo(IAPCategory::SkipAds8));
  EXPECT_EQ(DataManager::GetPackAppearanceDataInfo(IAPCategory::StarterPack)->DisplayCount, 2);
}

TEST_F(DataManagerSaveTest, SavesCutOffByTheWorldEndingLeaveNothingPending) {
  FreshRecord();
  DataManager::ChangeCash(10);
  DataManager::ChangeGem(3);
  EXPECT_EQ(DataManager::PendingSaves(), 2);
  // The World ends before the saves' first frame: their waits are cancelled.
  DataManager::Shutdown();
  world_.reset();
  // Cancelled saves must also leave the count, or anything waiting for 0 would wait in vain.
  EXPECT_EQ(DataManager::PendingSaves(), 0);
  EXPECT_EQ(DataManager::PendingServerPosts(), 0);
}

TEST_F(DataManagerSaveTest, NothingIsPostedBeforeTheInstallTookItsServerCopy) {
  testing_support::LoopbackServer server;
  UseBackend(server);
  // InitDataLocalKey is left unset here, so the save stays on disk although the backend is
  // reachable.
  FreshRecord();
  DataManager::ChangeCash(10);
  DrainSaves();
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(DataManagerSaveTest, PostsGoOutOneAtATimeSoAnOlderRecordNeverArrivesLast) {
  testing_support::LoopbackServer server;
  UseBackend(server);
  auto& p = FreshRecord();
  eng::PlayerPrefs::SetInt(DataManager::InitDataLocalKey, 1);
  testing_support::ScriptedReply hang;
  // The server keeps the first request open until Release, which holds that post in flight.
  hang.hang = true;
  server.SetReply("/api/player/save", hang);

  p.LevelDisplay = 10;
  DataManager::SavePlayerData().Forget();
  ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
  p.LevelDisplay = 11;
  DataManager::SavePlayerData().Forget();
  // The second post waits while the first is in flight.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(server.requestCount(), 1u);
  // The reply is changed before the release, so the second post gets a normal answer instead of
  // hanging as well.
  server.SetReply("/api/player/save", testing_support::ScriptedReply{});
  server.Release();
  ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 2 && DataManager::PendingServerPosts() == 0; }));
  auto reqs = server.requests();
  EXPECT_EQ(LevelDisplayIn(reqs[0]), 10);
  EXPECT_EQ(LevelDisplayIn(reqs[1]), 11);
}

TEST_F(DataManagerSaveTest, BackendFetchFailureOtherThanMissingLeavesTheInstallKeyAbsent) {
  testing_support::LoopbackServer server;
  UseBackend(server);
  FreshRecord();
  testing_support::ScriptedReply fail;
  fail.status = 500;
  server.SetReply("/api/player/get", fail);
  std::optional<std::int64_t> code;
  bool done = false;
  auto task = DataManager::GetPlayerData([&](std::shared_ptr<::PlayerData>) { done = true; },
                                         [&](std::int64_t c) { code = c; });
  ASSERT_TRUE(StepUntil([&] { return !task.IsPending(); }));
  EXPECT_FALSE(done);
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 500);
  // A present key stops any further fetch, so leaving it absent lets a later start ask the server
  // again.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
}

TEST_F(DataManagerSaveTest, ServerCopyIsFetchedAndAdoptedOnce) {
  testing_support::LoopbackServer server;
  UseBackend(server);
  FreshRecord();
  ::PlayerData remote;
  remote.LevelDisplay = 77;
  testing_support::ScriptedReply reply;
  reply.body = RecordToJsonText(remote);
  server.SetReply("/api/player/get", reply);
  std::shared_ptr<::PlayerData> fetched;
  auto task = DataManager::GetPlayerData([&](std::shared_ptr<::PlayerData> r) { fetched = std::move(r); },
                                         [&](std::int64_t) {});
  ASSERT_TRUE(StepUntil([&] { return !task.IsPending(); }));
  ASSERT_TRUE(fetched);
  // The fetch only hands the record to the callback; this call makes it the current one.
  DataManager::SetPlayerDataOverride(fetched);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 77);
  DrainSaves();
  // With the key set nothing more is fetched.
  auto again = DataManager::GetPlayerData([&](std::shared_ptr<::PlayerData>) { FAIL(); }, [&](std::int64_t) { FAIL(); });
  // No frame is stepped in between, so the task must have finished inside the call.
  EXPECT_FALSE(again.IsPending());
  // Counts requests to every path, so it also shows that adopting the server copy posted nothing
  // back.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DataManagerSaveTest, CorruptMainFileFallsBackToTheBackupAtStart) {
  auto& p = FreshRecord();
  p.LevelDisplay = 20;
  DataManager::SavePlayerData().Forget();
  DrainSaves();
  // The second save puts 21 in the main file and leaves 20 as the backup. Spoiling the main file
  // therefore costs one save, and 20 is what the start must find.
  p.LevelDisplay = 21;
  DataManager::SavePlayerData().Forget();
  DrainSaves();
  {
    std::ofstream(LocalDatabaseManager::savePath(), std::ios::binary | std::ios::trunc) << "\x43garbage";
  }
  // Drops the record in memory, so InitData has to read it from disk.
  DataManager::Shutdown();
  DataManager::InitData();
  EXPECT_TRUE(DataManager::ExistPlayerData);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 20);
}

TEST_F(DataManagerSaveTest, RecordSurvivesAFreshWorldOnTheSameProfile) {
  auto& p = FreshRecord();
  DataManager::ChangeName("Rook");
  DataManager::ChangeCash(1234);
  DataManager::SetTutorialComplete("TutorialHero", {1, 2}, true);
  p.LevelSaveData->ContentId = 3;
  DataManager::SavePlayerData().Forget();
  DrainSaves();
  // The whole record is compared in serialized form, so a field lost on the way shows up even if
  // no check names it.
  const auto before = Serialize(*DataManager::PlayerData);

  // A new world (a restarted game) on the same profile folder.
  DataManager::Shutdown();
  Relaunch();
  // Offline, so the record can only come from the profile folder.
  eng::Application::SetInternetReachable(false);
  DataManager::InitData();
  ASSERT_TRUE(DataManager::ExistPlayerData);
  EXPECT_EQ(Serialize(*DataManager::PlayerData), before);
  EXPECT_EQ(*DataManager::PlayerData->NickName, "Rook");
}

}  // namespace
