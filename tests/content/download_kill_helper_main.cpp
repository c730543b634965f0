// Child process for the download kill test: downloads one bundle with the resumable
// downloader, resuming whatever an earlier (killed) run left, and exits 0 once it is complete.
// Usage: download_kill_helper_main <profile> <catalogue file> <catalogue folder address>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "content/download/DownloadManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "engine/storage/FileUtil.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  eng::WorldConfig config;
  config.profile = argv[1];
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  auto text = eng::FileUtil::ReadAllText(argv[2]);
  std::string error;
  auto catalog = text ? eng::ContentCatalog::Parse(*text, argv[3], &error) : std::nullopt;
  if (!catalog) return 3;
  world.Service<eng::ContentSystem>().SetCatalog(std::move(*catalog));
  DownloadManager* manager = DownloadManager::Instance();
  if (!manager) return 4;
  manager->retryDelay = 0.01f;
  bool failed = false;
  manager->OnTaskError.Add([&failed](std::string, std::string) { failed = true; });
  const std::vector<std::string> left = manager->TaskIds();
  if (left.empty()) manager->EnqueueAddressable("Era_T2");
  for (const std::string& id : left) manager->Resume(id);
  for (;;) {
    world.Step();
    if (failed) return 5;
    bool pending = false;
    for (const std::string& id : manager->TaskIds())
      if (const DownloadTask* t = manager->Find(id); t && t->State != DownloadState::Completed) pending = true;
    if (!pending && !manager->processing()) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
