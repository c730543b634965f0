#include "tools/content/ContentDemo.h"

#include <cstdlib>
#include <filesystem>

#include "content/timeline/RuntimeTimelineImporter.h"
#include "content/timeline/TimelineUpdateManager.h"
#include "data/config/ConfigHolder.h"
#include "engine/async/StartTask.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/LocalContentServer.h"

namespace fs = std::filesystem;

namespace {
fs::path DevContentFolder() {
  if (const char* v = std::getenv("DOVALETH_DEV_CONTENT"); v && *v) return v;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("build/assets/dev/content") : exe.parent_path().parent_path() / "assets" / "dev" / "content";
}
}  // namespace

void ContentDemo::Register() {
  eng::SceneManager::RegisterScene("content_demo", [](eng::Scene&) {
    eng::GameObject::Create("ContentDemo")->AddComponent<ContentDemo>();
  });
}

void ContentDemo::Start() { eng::StartTask(this, Run()).Forget(); }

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
  if (!faultsFile.empty()) {
    if (auto r = server_->LoadFaults(faultsFile); !r)
      eng::Log::Error("content demo: fault script: {}", r.error);
    else
      eng::Log::Info("content demo: faults from {}", faultsFile);
  }
  TimelineUpdateManager* manager = TimelineUpdateManager::Instance();
  if (!manager) co_return;
  manager->baseAddressOverride = server_->baseUrl();
  auto update = manager->UpdateTimelinesAsync([](float p) { eng::Log::Info("content demo: progress {:.2f}", p); });
  co_await update;
  for (const auto& r : server_->requests())
    eng::Log::Info("content demo: served {}{} -> {}", r.path, r.range.empty() ? "" : " (" + r.range + ")", r.status);
  eng::Log::Info("content demo: update ended: {}", manager->LastError().empty() ? "ok" : manager->LastError());
  if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->CampaignConfigSO)
    for (const auto& t : holder->CampaignConfigSO->Timelines)
      if (t)
        eng::Log::Info("content demo: timeline {} \"{}\" ({} eras): {}", t->TimelineIndex, t->TimelineName,
                       t->GetTotalEras(), t->Description);
  eng::Application::Quit();
}
