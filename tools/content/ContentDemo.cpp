/*
 * Runs the content pipeline from end to end against a server inside the process and logs each
 * stage. Run starts the server, points the timeline update at it and lists what was served, then
 * hands the campaign to Bundles. Bundles fetches the catalogue, downloads era labels, loads an era
 * back and drives the download screen. The stages build on one another: the server must be running
 * first, and the downloads need the catalogue. Run quits the application at the end.
 */
#include "tools/content/ContentDemo.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "content/catalog/AddressableUpdateChecker.h"
#include "content/download/AddressableDownloadManager.h"
#include "content/download/DownloadManager.h"
#include "content/download/DownloadScreens.h"
#include "content/timeline/RuntimeTimelineImporter.h"
#include "content/timeline/TimelineUpdateManager.h"
#include "content/load/AddressableAssetLoader.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "engine/async/StartTask.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Scene.h"
#include "engine/sdk/LocalContentServer.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BuildInfo.h"

namespace fs = std::filesystem;

namespace {
// A non-empty environment variable wins. Otherwise the folder is found from the executable:
// build/bin/dovaleth leads to build/assets/dev/content. If the link cannot be read, the relative
// path depends on the working directory.
fs::path DevContentFolder() {
  if (const char* v = std::getenv("DOVALETH_DEV_CONTENT"); v && *v) return v;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("build/assets/dev/content") : exe.parent_path().parent_path() / "assets" / "dev" / "content";
}
// The download screen's template.
constexpr const char* kDownloadScreen = "../ui/screens/DownloadScreen";
}  // namespace

void ContentDemo::Register() {
  eng::SceneManager::RegisterScene("content_demo", [](eng::Scene&) {
    eng::GameObject::Create("ContentDemo")->AddComponent<ContentDemo>();
  });
}

void ContentDemo::Start() { eng::StartTask(this, Run()).Forget(); }

// Lets go of the server together with the component that started it.
void ContentDemo::OnDestroy() { server_.reset(); }

eng::Task<void> ContentDemo::Run() {
  eng::LocalContentServer::Options options;
  options.folder = DevContentFolder();
  server_ = std::make_shared<eng::LocalContentServer>(options);
  if (!server_->running()) {
    eng::Log::Error("content demo: the content server did not start: {}", server_->error());
    eng::Application::Quit();
    co_return;
  }
  eng::Log::Info("content demo: serving {} at {}", options.folder.string(), server_->baseUrl());
  // A fault script that does not load is reported, and the demo goes on without its faults.
  if (!faultsFile.empty()) {
    if (auto r = server_->LoadFaults(faultsFile); !r)
      eng::Log::Error("content demo: fault script: {}", r.error);
    else
      eng::Log::Info("content demo: faults from {}", faultsFile);
  }
  TimelineUpdateManager* manager = TimelineUpdateManager::Instance();
  if (!manager) co_return;
  // Must be set before the update begins, so that its requests go to the local server.
  manager->baseAddressOverride = server_->baseUrl();
  auto update = manager->UpdateTimelinesAsync([](float p) { eng::Log::Info("content demo: progress {:.2f}", p); });
  co_await update;
  // Read after the update has been awaited and before Bundles starts, so the list shows the
  // timeline requests and not the bundle traffic. A request without a range is printed without
  // brackets.
  for (const auto& r : server_->requests())
    eng::Log::Info("content demo: served {}{} -> {}", r.path, r.range.empty() ? "" : " (" + r.range + ")", r.status);
  eng::Log::Info("content demo: update ended: {}", manager->LastError().empty() ? "ok" : manager->LastError());
  // Stays null when no campaign is configured; Bundles is still called with it.
  std::shared_ptr<CampaignConfigSO> campaign;
  if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->CampaignConfigSO) {
    campaign = holder->CampaignConfigSO;
    for (const auto& t : campaign->Timelines)
      if (t)
        eng::Log::Info("content demo: timeline {} \"{}\" ({} eras): {}", t->TimelineIndex, t->TimelineName,
                       t->GetTotalEras(), t->Description);
  }
  co_await Bundles(campaign);
  eng::Application::Quit();
}

eng::Task<void> ContentDemo::Bundles(std::shared_ptr<CampaignConfigSO> campaign) {
  // The catalogue: checked, fetched against its hash and put in use.
  auto& content = eng::World::Current().Service<eng::ContentSystem>();
  // Set before the check below, which uses it. The build's version is part of the path, so each
  // version looks for a catalogue of its own.
  content.catalogUrl = server_->baseUrl() + "dlc/dovaleth/" + BuildInfo::Version() + "/content/catalog.json";
  AddressableUpdateChecker* checker = AddressableUpdateChecker::Instance();
  // All three handlers are added before the check starts, so its outcome cannot slip by unheard.
  checker->OnUpdateAvailable.Add([](std::vector<std::string> keys) {
    eng::Log::Info("content demo: catalogue updated, {} key(s) to fetch", keys.size());
  });
  checker->OnNoUpdatesAvailable.Add([] { eng::Log::Info("content demo: catalogue up to date"); });
  checker->OnCheckError.Add([](std::string e) { eng::Log::Info("content demo: catalogue check failed: {}", e); });
  co_await checker->CheckForContentUpdates();
  // The later stages read the catalogue, so without one the method returns and Run goes on to
  // quit.
  if (!content.catalog()) co_return;

  // Era labels of timeline 2, one after the other.
  AddressableDownloadManager* labels = AddressableDownloadManager::Instance();
  // Shared because std::function copies its lambda and every copy must see the same value.
  // Starting at -1 lets the first report through, even at 0%.
  auto lastQuarter = std::make_shared<int>(-1);
  std::function<void(float)> onTotal = [lastQuarter](float p) {
    // Thins the log to one line per quarter: 0.30 and 0.45 both give 1 and print once, 0.60 gives
    // 2, and a finished download gives 4.
    const int quarter = static_cast<int>(p * 4);
    if (quarter == *lastQuarter) return;
    *lastQuarter = quarter;
    eng::Log::Info("content demo: era labels {:.0f}%", p * 100);
  };
  std::function<void(int, int)> onEra = [](int t, int e) {
    eng::Log::Info("content demo: label {} on the device", TimelineAddressableKeys::GetEraLabel(t, e));
  };
  auto sequence = labels->DownloadAllErasSequentiallyAsync(campaign, 2, 1, {}, onTotal, onEra);
  // A failed download is logged here, so the loading and screen stages below still run.
  try {
    co_await sequence;
  } catch (const std::exception& e) {
    eng::Log::Info("content demo: era labels failed: {}", e.what());
  }

  // An era read back out of its downloaded bundle through the cached loader.
  AddressableAssetLoader* assets = AddressableAssetLoader::Instance();
  auto eraLoad = assets->LoadAssetAsync<EraDataSO>("Era_T2_E1");
  std::shared_ptr<EraDataSO> era = co_await eraLoad;
  std::string sizeError;
  const std::vector<std::string> eraKeys(1, "Era_T2_E1");
  const auto left = content.GetDownloadSize(eraKeys, &sizeError);
  // A remaining size of 0 means the bundle is already on the device. A size above 0, or a query
  // that failed, is reported as built-in content. This affects only the wording of the log.
  const char* from = (left && *left == 0) ? "its downloaded bundle" : "the built-in content";
  if (era)
    eng::Log::Info("content demo: loaded Era_T2_E1 from {}: era {} '{}'", from, era->EraIndex, era->EraName);
  else
    eng::Log::Info("content demo: Era_T2_E1 did not load");

  // The download screen over the bundles of timeline 1, through the resumable downloader.
  auto opening = assets->InstantiateAsync(kDownloadScreen);
  eng::Ref<eng::GameObject> screenObject = co_await opening;
  // The opened object may be null or lack the component; both end in the error below.
  DownloadManagerUI* screen = screenObject ? screenObject->GetComponent<DownloadManagerUI>() : nullptr;
  if (!screen) {
    eng::Log::Error("content demo: the download screen '{}' did not open", kDownloadScreen);
    co_return;
  }
  for (const std::string& key : content.catalog()->Keys()) {
    // A test for the start of the key: "Era_T1_E2" passes, while "Era_T2_E1" and "Era_T10_E1" do
    // not, thanks to the closing underscore.
    if (key.rfind("Era_T1_", 0) != 0) continue;
    MapDownloadData map;
    map.mapName = key;
    map.addressableKey = key;
    screen->mapDataList.push_back(map);
  }
  auto next = eng::NextFrame();
  co_await next;  // the screen subscribes when it starts
  DownloadManager* downloads = DownloadManager::Instance();
  downloads->retryDelay = 0.2f;
  // The handlers below stay with the download manager after this coroutine has ended, so they
  // share ownership of the counter instead of pointing at a local variable.
  auto ended = std::make_shared<std::size_t>(0);
  downloads->OnTaskCompleted.Add([ended](std::string) { ++*ended; });
  // Errors count as ended too; otherwise one failed download would hold the loop below until its
  // time limit.
  downloads->OnTaskError.Add([ended](std::string id, std::string e) {
    ++*ended;
    eng::Log::Info("content demo: download {} failed: {}", id, e);
  });
  // Comes after the handlers are added, so that a download ending quickly is still counted.
  screen->OnDownloadAllClicked();
  const std::size_t wanted = screen->mapDataList.size();
  // Wall-clock bound: headless frames run far faster than the network.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Gives up one frame per pass so the downloads can advance. With an empty list wanted is 0 and
  // the loop is skipped; after the time limit the demo carries on and reports how many ended.
  while (*ended < wanted && std::chrono::steady_clock::now() < until) {
    auto frame = eng::NextFrame();
    co_await frame;
  }
  eng::Log::Info("content demo: {} of {} download(s) ended", *ended, wanted);
  const DownloadManagerStats stats = downloads->TotalStats();
  eng::Log::Info("content demo: download screen: {:.0f}% of {}, {}", stats.TotalProgress * 100,
                 DownloadItemUI::FormatSize(downloads->totalBytesToDownload()), DownloadManagerUI::FormatSpeed(stats.DownloadSpeedBytesPerSec));
  // Reads the texts from the rows themselves, so the log shows what the screen displays. Children
  // that are not download rows are passed over.
  for (const auto& t : screen->contentRoot->children())
    if (auto* r = t->gameObject()->GetComponent<DownloadItemUI>())
      eng::Log::Info("content demo:   {}  {}  {}", r->fileNameText->text(), r->statusText->text(), r->sizeText->text());
}
