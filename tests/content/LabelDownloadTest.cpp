/*
 * Exercises AddressableDownloadManager against a local content server and looks at sizes,
 * progress, cached files and requests. SetUp writes the bundle files, describes them with size and
 * MD5 in a catalogue, and installs that catalogue in the ContentSystem before a test starts. The
 * downloads are tasks that advance as the world steps, so the helpers pass them through Await.
 * Server faults and the request log show what was fetched, while the cache folder shows what was
 * kept.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/download/AddressableDownloadManager.h"
#include "data/config/CampaignConfigSO.h"
#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "engine/content/ContentSystem.h"
#include "engine/net/Md5.h"
#include "engine/sdk/LocalContentServer.h"
#include "support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;

// A content server with one bundle per era of timeline 1 (eras 1 to 4) and timeline 2 (eras
// 1 and 2); "timeline_N" labels every era of a timeline, and era 1_4 shares era 1_3's bundle.
class LabelDownloadTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    // The base goes first, because the rest relies on its profile folder and on the world's
    // services.
    HeadlessWorld::SetUp();
    served = profile() / "served";
    fs::create_directories(served / "c");
    nlohmann::json bundles = nlohmann::json::object(), entries = nlohmann::json::object(), labels = nlohmann::json::object();
    for (const auto& [t, e] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}}) {
      const std::string era = TimelineAddressableKeys::GetEraLabel(t, e);
      // Era 1_3 comes before 1_4 in the list, so the shared bundle is already registered when 1_4
      // arrives and is not written twice.
      const std::string bundleName = (t == 1 && e == 4) ? "era_1_3" : era;
      if (!bundles.contains(bundleName)) {
        // The length differs for each bundle, so a sum of sizes tells which ones were counted:
        // era_1_1 has 21007 bytes, era_1_3 has 23007 and era_2_1 has 21014. Eras 1_2 and 2_1 share
        // a fill letter, but their lengths keep the contents, and so the digests, apart.
        std::string bytes(20000 + 1000 * e + 7 * t, static_cast<char>('a' + e + t));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything serves it.
        std::ofstream(served / "c" / (bundleName + ".bundle"), std::ios::binary) << bytes;
        bundles[bundleName] = {{"file", bundleName + ".bundle"}, {"size", bytes.size()}, {"md5", eng::Md5::OfText(bytes)}};
        sizes[bundleName] = static_cast<std::int64_t>(bytes.size());
      }
      entries["Map_" + era] = {{"bundle", bundleName}, {"type", "MapDataSO"}};
      // A label seen for the first time is a null JSON value, which push_back turns into an array.
      labels[era].push_back("Map_" + era);
      labels[TimelineAddressableKeys::GetTimelineLabel(t)].push_back("Map_" + era);
    }
    eng::LocalContentServer::Options o;
    o.folder = served;
    server = std::make_unique<eng::LocalContentServer>(o);
    ASSERT_TRUE(server->running()) << server->error();
    std::string error;
    // The catalogue needs the server's base address, so the server has to be running before this.
    auto catalog = eng::ContentCatalog::Parse(nlohmann::json{{"bundles", bundles}, {"entries", entries}, {"labels", labels}}.dump(),
                                              server->baseUrl() + "c/", &error);
    ASSERT_TRUE(catalog) << error;
    content().SetCatalog(std::move(*catalog));
    manager = AddressableDownloadManager::Instance();
    ASSERT_TRUE(manager);
  }
  eng::ContentSystem& content() { return world_->Service<eng::ContentSystem>(); }
  template <typename T>
  eng::Task<T> Await(eng::Task<T> task) {
    // The limit is wall time: a download that hangs fails the test after 20 seconds instead of
    // blocking the run. The task then comes back still pending, so callers check IsSucceeded
    // before asking for the result.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (task.IsPending() && std::chrono::steady_clock::now() < until) Step();
    EXPECT_FALSE(task.IsPending());
    return task;
  }
  bool Download(const std::string& label, std::vector<float>* progress = nullptr) {
    // The pointer may be null when a test does not care about progress. It is captured by value,
    // so the vector behind it must live until the task has ended.
    auto task = Await(manager->DownloadByLabelAsync(label, [progress](float p) {
      if (progress) progress->push_back(p);
    }));
    EXPECT_TRUE(task.IsSucceeded());
    return task.IsSucceeded() && task.GetResult();
  }
  std::int64_t Size(const std::string& label) {
    auto task = Await(manager->GetDownloadSizeByLabelAsync(label));
    EXPECT_TRUE(task.IsSucceeded());
    // No real size is negative, so a failed query cannot pass for an expected value, not even for
    // 0.
    return task.IsSucceeded() ? task.GetResult() : -1;
  }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a cache folder that does not exist gives an empty range instead of an
    // exception, so "no folder" and "no files" look the same to the tests.
    for (const auto& e : fs::directory_iterator(eng::Application::persistentDataPath() / "content", ec))
      out.push_back(e.path().filename().string());
    // Directory order is unspecified, and sorting makes the lists comparable.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::size_t RequestsOf(const std::string& bundle) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : server->requests()) n += r.path == "/c/" + bundle + ".bundle";
    return n;
  }

  fs::path served;
  std::map<std::string, std::int64_t> sizes;
  std::unique_ptr<eng::LocalContentServer> server;
  AddressableDownloadManager* manager = nullptr;
};

// timeline_1 labels four eras but three bundles, so its size is 21007 + 22007 + 23007 = 66021
// bytes.
TEST_F(LabelDownloadTest, SizesProgressCacheAndClear) {
  // Shared bundles count once; a label with nothing to fetch is ready.
  EXPECT_EQ(Size("timeline_1"), sizes["era_1_1"] + sizes["era_1_2"] + sizes["era_1_3"]);
  EXPECT_EQ(Size("era_1_4"), sizes["era_1_3"]);
  EXPECT_EQ(Size("no_such_label"), 0);

  std::vector<float> progress;
  EXPECT_TRUE(Download("era_1_3", &progress));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.f);
  // Progress may repeat a value but must not go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(manager->GetDownloadProgress("era_1_3"), 1.f);
  EXPECT_EQ(Size("era_1_4"), 0);  // its bundle came with era 1_3

  // Already here: 1.0 once, nothing fetched, no fraction stored.
  progress.clear();
  const std::size_t before = server->requests().size();
  EXPECT_TRUE(Download("era_1_4", &progress));
  EXPECT_EQ(progress, std::vector<float>{1.f});
  EXPECT_EQ(server->requests().size(), before);
  EXPECT_EQ(manager->GetDownloadProgress("era_1_4"), 0.f);

  // The cache holds whole bundles under their digest's name, nothing else.
  const std::string md5 = content().catalog()->Bundle("era_1_3")->md5;
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{md5 + ".bundle"});

  manager->ClearCacheByLabel("era_1_3");
  EXPECT_EQ(manager->GetDownloadProgress("era_1_3"), 0.f);
  // Clearing removes the bundle file as well as the stored fraction, so the full size is due
  // again.
  EXPECT_EQ(Size("era_1_3"), sizes["era_1_3"]);
  EXPECT_TRUE(CacheFiles().empty());
}

// A bundle that does not check out never enters the cache: the download reports false and
// stores no fraction. Two labels sharing a bundle fetch it once.
TEST_F(LabelDownloadTest, FailuresLeaveNothingAndSharedBundlesTravelOnce) {
  struct Case {
    const char* what;
    eng::ContentFault fault;
  };
  // Starts from a default fault and lets the caller set one field, so each case differs from a
  // good reply in a single way.
  auto fault = [](auto set) {
    eng::ContentFault f;
    set(f);
    return f;
  };
  // The bundle under test has 21014 bytes. A declared length of 90000 therefore exceeds it, and a
  // cut at 5000 falls inside the body.
  const std::vector<Case> cases = {
      {"corrupted", fault([](eng::ContentFault& f) { f.corrupt = true; })},
      {"short", fault([](eng::ContentFault& f) { f.shortBody = 100; })},
      {"longer than the catalogue says", fault([](eng::ContentFault& f) { f.contentLength = 90000; })},
      {"404", fault([](eng::ContentFault& f) { f.status = 404; })},
      {"cut", fault([](eng::ContentFault& f) { f.cutAt = 5000; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Faults stay on the server until cleared. The same label is used again in each case, which
    // also shows that a failed attempt does not block the next one.
    server->ClearFaults();
    server->SetFault("/c/era_2_1.bundle", c.fault);
    EXPECT_FALSE(Download("era_2_1"));
    EXPECT_EQ(manager->GetDownloadProgress("era_2_1"), 0.f);
    EXPECT_TRUE(CacheFiles().empty());
  }
  server->ClearFaults();
  server->ClearRequests();
  // Both downloads start before either is awaited, so this covers two overlapping requests and not
  // a second one served from the cache.
  auto a = manager->DownloadByLabelAsync("era_1_3");
  auto b = manager->DownloadByLabelAsync("era_1_4");
  Await(std::move(a));
  auto bt = Await(std::move(b));
  EXPECT_TRUE(bt.IsSucceeded() && bt.GetResult());
  EXPECT_EQ(RequestsOf("era_1_3"), 1u);
}

// From timeline 1, era 3: (1,3), (1,4), (2,1), (2,2) in order. A failed era is skipped
// without its completion call; total progress reaches 1.0 through the final call.
TEST_F(LabelDownloadTest, AllErasFromAStartInOrder) {
  auto campaign = std::make_shared<CampaignConfigSO>();
  for (int t = 1; t <= 2; ++t) {
    auto timeline = std::make_shared<TimelineDataSO>();
    timeline->TimelineIndex = t;
    for (int e = 1; e <= (t == 1 ? 4 : 2); ++e) {
      auto era = std::make_shared<EraDataSO>();
      era->EraIndex = e;
      timeline->Eras.push_back(era);
    }
    // The null entry after the first era, and the null timeline added below, must be stepped over
    // without shifting the order or the count.
    timeline->Eras.insert(timeline->Eras.begin() + 1, nullptr);
    campaign->Timelines.push_back(timeline);
  }
  campaign->Timelines.push_back(nullptr);
  eng::ContentFault broken;
  broken.corrupt = true;
  server->SetFault("/c/era_2_1.bundle", broken);

  std::vector<std::pair<int, int>> completed;
  std::vector<float> total;
  auto task = Await(manager->DownloadAllErasSequentiallyAsync(
      campaign, 1, 3, {}, [&total](float p) { total.push_back(p); },
      [&completed](int t, int e) { completed.emplace_back(t, e); }));
  EXPECT_TRUE(task.IsSucceeded());
  // Era 1_4 gets its completion call although its bundle already came with 1_3. Era 2_1 is missing
  // because its bundle arrives corrupted.
  EXPECT_EQ(completed, (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}, {2, 2}}));
  ASSERT_FALSE(total.empty());
  EXPECT_EQ(total.back(), 1.f);
  EXPECT_LT(total[total.size() - 2], 1.f);  // three of four: only the final call says 1.0
  // Eras before the start pair are not downloaded.
  EXPECT_EQ(RequestsOf("era_1_1"), 0u);

  // A start pair never met queues nothing; a null campaign calls nothing.
  total.clear();
  Await(manager->DownloadAllErasSequentiallyAsync(campaign, 9, 9, {}, [&total](float p) { total.push_back(p); }));
  // With an empty queue the final call is still made, so a caller waiting for 1.0 is not left
  // hanging.
  EXPECT_EQ(total, std::vector<float>{1.f});
  total.clear();
  Await(manager->DownloadAllErasSequentiallyAsync(nullptr, 1, 1, {}, [&total](float p) { total.push_back(p); }));
  EXPECT_TRUE(total.empty());

  // A size query that fails ends the sequence with that fault.
  content().failSizeQueries = true;
  auto failed = Await(manager->DownloadAllErasSequentiallyAsync(campaign, 1, 1));
  // A download that fails costs one era, but a size query that fails faults the whole task.
  EXPECT_TRUE(failed.IsFaulted());
}

}  // namespace
