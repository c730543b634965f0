#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "ContentTestWorld.h"
#include "content/download/DownloadManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/net/Md5.h"
#include "engine/sdk/LocalContentServer.h"
#include "support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::ContentFault;

constexpr const char* kBundlePath = "/content/bundles/eras_t2.bundle";

// A content server with one 300 KB bundle under the catalogue key "Era_T2" (label "era_2"),
// and the downloader of a fresh profile.
class DownloadManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    served = profile() / "served";
    fs::create_directories(served / "content/bundles");
    for (int i = 0; i < 300000; ++i) bundle.push_back(static_cast<char>((i * 131) ^ (i >> 9)));
    std::ofstream(served / "content/bundles/eras_t2.bundle", std::ios::binary) << bundle;
    eng::LocalContentServer::Options o;
    o.folder = served;
    server = std::make_unique<eng::LocalContentServer>(o);
    ASSERT_TRUE(server->running()) << server->error();
    SetCatalog(eng::Md5::OfText(bundle), static_cast<std::int64_t>(bundle.size()));
    Start();
  }
  void TearDown() override {
    server->ReleaseStalls();
    HeadlessWorld::TearDown();
  }
  void SetCatalog(const std::string& md5, std::int64_t size) {
    const nlohmann::json catalog{
        {"bundles", {{"eras_t2", {{"file", "bundles/eras_t2.bundle"}, {"size", size}, {"md5", md5}}}}},
        {"entries", {{"Era_T2", {{"bundle", "eras_t2"}, {"entry", "eras/T2_E1"}, {"type", "EraDataSO"}}}}},
        {"labels", {{"era_2", {"Era_T2"}}}}};
    std::string error;
    auto parsed = eng::ContentCatalog::Parse(catalog.dump(), server->baseUrl() + "content/", &error);
    ASSERT_TRUE(parsed) << error;
    world_->Service<eng::ContentSystem>().SetCatalog(std::move(*parsed));
  }
  // The downloader as a fresh start finds it (its scene object made anew).
  void Start() {
    if (manager) eng::Object::DestroyImmediate(manager->gameObject());
    manager = DownloadManager::Instance();
    ASSERT_TRUE(manager);
    manager->retryDelay = 0.05f;
    manager->OnTaskCompleted.Add([this](std::string id) { states[id] = DownloadState::Completed; });
    manager->OnTaskError.Add([this](std::string id, std::string error) {
      states[id] = DownloadState::Failed;
      errors[id] = error;
    });
  }
  fs::path folder() const { return manager->downloadFolder(); }
  // Steps until the task ends (or the bound passes).
  DownloadState Run(const std::string& id, int seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      Step();
      auto it = states.find(id);
      if (it != states.end()) return it->second;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return DownloadState::Downloading;
  }
  void StepUntil(const std::function<bool()>& done, int seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }
  std::string Enqueue(const std::string& key = "Era_T2") { return manager->EnqueueAddressable(key); }
  std::vector<std::string> Ranges() const {
    std::vector<std::string> out;
    for (const auto& r : server->requests())
      if (r.path == kBundlePath) out.push_back(r.range);
    return out;
  }
  nlohmann::json TaskFile(const std::string& id) const {
    return nlohmann::json::parse(content_test::ReadFile(folder() / (id + ".meta.json")), nullptr, false);
  }
  // A task file (and part file holding `partBytes` of the bundle) as an earlier run left them.
  std::string Leave(std::int64_t storedCount, std::int64_t partBytes, int state = 0, std::string url = "auto") {
    const std::string id = DownloadTask::NewId();
    const std::string fileName = "Era_T2_" + id + ".bin";
    fs::create_directories(folder());
    std::ofstream(folder() / fileName, std::ios::binary) << bundle.substr(0, static_cast<std::size_t>(partBytes));
    if (url == "auto") url = server->baseUrl() + "content/bundles/eras_t2.bundle";
    DownloadTaskDto dto{id, "Era_T2", url, fileName, 0, storedCount, state, static_cast<std::int64_t>(bundle.size()), eng::Md5::OfText(bundle)};
    std::ofstream(folder() / (id + ".meta.json")) << dto.ToJson();
    return id;
  }
  std::string PartFile(const std::string& id) const {
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.path().filename().string().find(id + ".bin") != std::string::npos) return content_test::ReadFile(e.path());
    return {};
  }

  fs::path served;
  std::string bundle;
  std::unique_ptr<eng::LocalContentServer> server;
  DownloadManager* manager = nullptr;
  std::map<std::string, DownloadState> states;
  std::map<std::string, std::string> errors;
};

// Each server fault against what the downloader makes of it: the requests it sends (their
// Range headers, in order) and how the task ends. A completed task always holds the bundle.
TEST_F(DownloadManagerTest, ServerFaultsAndTheirOutcome) {
  struct Case {
    const char* what;
    ContentFault fault;
    DownloadState end;
    std::vector<std::string> ranges;
    const char* error = "";  // part of the error text of a failed task
  };
  auto fault = [](auto set) {
    ContentFault f;
    set(f);
    return f;
  };
  const std::vector<Case> cases = {
      {"clean", {}, DownloadState::Completed, {"bytes=0-"}},
      {"cut at 70001 resumes at exactly 70001", fault([](ContentFault& f) { f.cutAt = 70001; }), DownloadState::Completed,
       {"bytes=0-", "bytes=70001-"}},
      {"short body once", fault([](ContentFault& f) { f.shortBody = 1000; f.times = 1; }), DownloadState::Completed,
       {"bytes=0-", "bytes=1000-"}},
      {"a longer length announced once", fault([](ContentFault& f) { f.contentLength = 400000; f.times = 1; }),
       DownloadState::Completed, {"bytes=0-", "bytes=300000-"}},
      {"corrupted once: fetched again from 0", fault([](ContentFault& f) { f.corrupt = true; f.times = 1; }),
       DownloadState::Completed, {"bytes=0-", "bytes=0-"}},
      {"corrupted always: fails after one more", fault([](ContentFault& f) { f.corrupt = true; }), DownloadState::Failed,
       {"bytes=0-", "bytes=0-"}, "MD5"},
      {"503 twice, then served", fault([](ContentFault& f) { f.status = 503; f.times = 2; }), DownloadState::Completed,
       {"bytes=0-", "bytes=0-", "bytes=0-"}},
      {"500 always: four attempts", fault([](ContentFault& f) { f.status = 500; }), DownloadState::Failed,
       {"bytes=0-", "bytes=0-", "bytes=0-", "bytes=0-"}, "HTTP status 500"},
      {"404", fault([](ContentFault& f) { f.status = 404; }), DownloadState::Failed,
       {"bytes=0-", "bytes=0-", "bytes=0-", "bytes=0-"}, "HTTP status 404"},
      {"slow drip", fault([](ContentFault& f) { f.dripBytesPerSecond = 3000000; }), DownloadState::Completed, {"bytes=0-"}},
      {"stall once: the stall limit ends it", fault([](ContentFault& f) { f.stall = true; f.times = 1; }),
       DownloadState::Completed, {"bytes=0-", "bytes=0-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->ClearFaults();
    server->ClearRequests();
    server->SetFault(kBundlePath, c.fault);
    manager->stallTimeout = std::chrono::seconds(1);
    const std::string id = Enqueue();
    EXPECT_EQ(Run(id), c.end);
    EXPECT_EQ(Ranges(), c.ranges);
    if (c.end == DownloadState::Completed) {
      EXPECT_TRUE(PartFile(id) == bundle) << "the part file is not the bundle";
      EXPECT_EQ(TaskFile(id)["downloadedBytes"], bundle.size());
      EXPECT_EQ(TaskFile(id)["state"], static_cast<int>(DownloadState::Completed));
    } else {
      EXPECT_NE(errors[id].find(c.error), std::string::npos) << errors[id];
      // No error page or corrupted bundle is left as if it were content.
      EXPECT_FALSE(PartFile(id) == bundle);
      const std::string part = PartFile(id);
      EXPECT_TRUE(part.empty() || bundle.rfind(part, 0) == 0) << "part file holds foreign bytes";
    }
  }
}

// What an earlier run left behind: the next start carries on from what the part file really
// holds, writes a whole answer from byte 0, completes a checked file without a request, and
// fetches only from the catalogue's host.
TEST_F(DownloadManagerTest, RestartCarriesOnFromTheTaskFiles) {
  struct Case {
    const char* what;
    std::int64_t stored, part;
    int state;
    bool ignoreRange;
    std::string url;
    DownloadState end;
    std::vector<std::string> ranges;
  };
  const std::vector<Case> cases = {
      {"paused at 120000", 120000, 120000, 2, false, "auto", DownloadState::Completed, {"bytes=120000-"}},
      {"a count beyond the part file", 250000, 90000, 0, false, "auto", DownloadState::Completed, {"bytes=90000-"}},
      {"bytes beyond the count are fetched again", 50000, 90000, 0, false, "auto", DownloadState::Completed, {"bytes=50000-"}},
      {"the server ignores the range", 120000, 120000, 0, true, "auto", DownloadState::Completed, {"bytes=120000-"}},
      {"completed and whole: no request", 300000, 300000, 3, false, "auto", DownloadState::Completed, {}},
      {"completed but short", 300000, 1000, 3, false, "auto", DownloadState::Completed, {"bytes=1000-"}},
      {"another host", 0, 0, 0, false, "https://elsewhere.example.com/content/bundles/eras_t2.bundle", DownloadState::Failed, {}},
      {"another port of this machine", 0, 0, 0, false, "http://127.0.0.1:1/content/bundles/eras_t2.bundle", DownloadState::Failed, {}},
      {"not http", 0, 0, 0, false, "file:///etc/passwd", DownloadState::Failed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->ClearFaults();
    server->ClearRequests();
    if (c.ignoreRange) {
      ContentFault f;
      f.ignoreRange = true;
      server->SetFault(kBundlePath, f);
    }
    for (const auto& e : fs::directory_iterator(folder())) fs::remove(e.path());
    const std::string id = Leave(c.stored, c.part, c.state, c.url);
    Start();
    ASSERT_TRUE(manager->Find(id));
    EXPECT_EQ(manager->Find(id)->State, static_cast<DownloadState>(c.state));
    manager->Resume(id);
    EXPECT_EQ(Run(id), c.end);
    EXPECT_EQ(Ranges(), c.ranges);
    if (c.end == DownloadState::Completed) {
      EXPECT_TRUE(PartFile(id) == bundle) << "the part file is not the bundle";
    } else {
      EXPECT_EQ(errors[id], DownloadManager::kUnresolved);
    }
  }
}

// Task files that name anything but a part file of their own are set aside, never followed.
TEST_F(DownloadManagerTest, HostileTaskFilesNeverBecomePaths) {
  // (id, fileName) of each task file; the file is named by its id where the id can name one.
  const std::string other = DownloadTask::NewId();
  const std::vector<std::function<std::pair<std::string, std::string>(const std::string&)>> hostile = {
      [](const std::string& id) { return std::make_pair(id, "../../escaped_" + id + ".bin"); },
      [](const std::string& id) { return std::make_pair(id, "/tmp/abs_" + id + ".bin"); },
      [&](const std::string& id) { return std::make_pair(id, "Era_T2_" + other + ".bin"); },  // another task's
      [](const std::string& id) { return std::make_pair(id, "a/b_" + id + ".bin"); },
      [](const std::string& id) { return std::make_pair(id, "Era_T2_" + id + ".bin/"); },
      [](const std::string&) { return std::make_pair(std::string("ABCDEF0123456789ABCDEF0123456789"), std::string("Era_T2_ABCDEF0123456789ABCDEF0123456789.bin")); },
      [](const std::string&) { return std::make_pair(std::string("../x"), std::string("Era_T2_x.bin")); },
  };
  fs::create_directories(folder());
  for (const auto& make : hostile) {
    const auto [id, fileName] = make(DownloadTask::NewId());
    DownloadTaskDto dto{id, "Era_T2", server->baseUrl() + "content/bundles/eras_t2.bundle", fileName, 0, 0, 0, 0, ""};
    const std::string taskFile = id.find('/') == std::string::npos ? id + ".meta.json" : "x.meta.json";
    std::ofstream(folder() / taskFile) << dto.ToJson();
  }
  const std::string unreadable = DownloadTask::NewId() + ".meta.json";
  std::ofstream(folder() / unreadable) << "{ not json";
  Start();
  EXPECT_EQ(manager->queued(), 0u);
  std::size_t quarantined = 0;
  for (const auto& e : fs::directory_iterator(eng::Application::quarantinePath())) quarantined += e.is_regular_file();
  EXPECT_EQ(quarantined, hostile.size());
  EXPECT_TRUE(fs::exists(folder() / unreadable));  // unreadable: skipped, left alone
  manager->Resume("x");
  Step(10);
  for (const auto& e : fs::recursive_directory_iterator(profile()))
    EXPECT_EQ(e.path().filename().string().find("escaped"), std::string::npos) << e.path();
  EXPECT_TRUE(server->requests().empty());

  // Keys of any text make plain part file names.
  std::map<std::string, std::string> added;
  manager->OnTaskAdded.Add([&added](std::string id, std::string fileName) { added[id] = fileName; });
  for (const std::string key : {"../../etc/passwd", "a/b\\c", "..", "", "Map_Doll Tunnel:1"}) {
    const std::string id = manager->EnqueueAddressable(key);
    ASSERT_TRUE(added.count(id)) << key;
    EXPECT_TRUE(DownloadTask::IsPartFileName(added[id], id)) << added[id];
    EXPECT_EQ((folder() / added[id]).parent_path(), folder()) << key;
    EXPECT_EQ(added[id].size(), std::string(key).size() + 37);
  }
}

// Pause keeps the part file and its count; resume asks for the rest; a cancel deletes the
// task's files and the queue goes on with one transfer; a lost network pauses and the
// transfer carries on when it returns.
TEST_F(DownloadManagerTest, PauseResumeCancelAndNetworkLoss) {
  ContentFault slow;
  slow.dripBytesPerSecond = 400000;
  server->SetFault(kBundlePath, slow);
  const std::string first = Enqueue();
  StepUntil([&] { return manager->Find(first) && manager->Find(first)->downloadedBytes > 20000; });
  manager->Pause(first);
  StepUntil([&] { return !manager->processing(); });
  ASSERT_TRUE(manager->Find(first));
  EXPECT_EQ(manager->Find(first)->State, DownloadState::Paused);
  const std::int64_t stored = TaskFile(first)["downloadedBytes"];
  EXPECT_GT(stored, 0);
  EXPECT_LE(stored, static_cast<std::int64_t>(PartFile(first).size()));
  manager->Resume(first);
  EXPECT_EQ(Run(first), DownloadState::Completed);
  EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=0-", "bytes=" + std::to_string(stored) + "-"}));
  EXPECT_TRUE(PartFile(first) == bundle) << "the part file is not the bundle";

  // Cancel the running task: its files go, the next one runs (one processor).
  server->ClearRequests();
  const std::string doomed = Enqueue();
  const std::string next = Enqueue();
  StepUntil([&] { return manager->Find(doomed) && manager->Find(doomed)->downloadedBytes > 0; });
  manager->Cancel(doomed);
  EXPECT_EQ(Run(next), DownloadState::Completed);
  EXPECT_FALSE(fs::exists(folder() / (doomed + ".meta.json")));
  EXPECT_TRUE(PartFile(doomed).empty());
  EXPECT_EQ(Ranges().size(), 2u);  // the cancelled transfer and the next, nothing more

  // A queued task cancelled before it starts leaves nothing either.
  const std::string running = Enqueue();
  const std::string queuedOne = Enqueue();
  manager->Cancel(queuedOne);
  EXPECT_FALSE(fs::exists(folder() / (queuedOne + ".meta.json")));

  // The network goes while `running` transfers, and comes back.
  StepUntil([&] { return manager->Find(running) && manager->Find(running)->downloadedBytes > 20000; });
  world_->app().internet = false;
  StepUntil([&] { return !manager->processing(); });
  EXPECT_EQ(manager->Find(running)->State, DownloadState::Paused);
  const std::int64_t atLoss = TaskFile(running)["downloadedBytes"];
  server->ClearRequests();
  world_->app().internet = true;
  EXPECT_EQ(Run(running), DownloadState::Completed);
  EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=" + std::to_string(atLoss) + "-"}));
  EXPECT_TRUE(PartFile(running) == bundle) << "the part file is not the bundle";
}

// Totals come from the task files; the stats give no progress before a size is known and the
// greatest time span while nothing moves.
TEST_F(DownloadManagerTest, TotalsAndStats) {
  EXPECT_EQ(manager->TotalStats().TotalProgress, 0.f);
  Step(40);
  EXPECT_EQ(manager->TotalStats().EstimatedTimeRemaining, DownloadManager::MaxTimeSpan());
  std::vector<float> progress;
  const std::string id = manager->EnqueueAddressable("Era_T2", {}, [&](float p, std::int64_t, std::int64_t) { progress.push_back(p); });
  EXPECT_EQ(Run(id), DownloadState::Completed);
  EXPECT_EQ(manager->totalBytesToDownload(), static_cast<std::int64_t>(bundle.size()));
  EXPECT_EQ(manager->totalBytesDownloaded(), static_cast<std::int64_t>(bundle.size()));
  EXPECT_FLOAT_EQ(manager->TotalStats().TotalProgress, 1.f);
  // The catalogue's size is the total from the first byte on.
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.back(), 0.f);
  EXPECT_LE(progress.back(), 1.f);

  // An unknown key fails unresolved, and so does every key while lookups fail.
  const std::string unknown = Enqueue("No_Such_Key");
  EXPECT_EQ(Run(unknown), DownloadState::Failed);
  EXPECT_EQ(errors[unknown], DownloadManager::kUnresolved);
  world_->Service<eng::ContentSystem>().failLookups = true;
  const std::string offline = Enqueue();
  EXPECT_EQ(Run(offline), DownloadState::Failed);
  EXPECT_EQ(errors[offline], DownloadManager::kUnresolved);
}

}  // namespace
