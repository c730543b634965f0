#include "engine/sdk/LocalSocialSdk.h"

#include "engine/core/Log.h"

namespace eng::sdk {

using nlohmann::json;

SocialSdk& Social() { return World::Current().Service<LocalSocialSdk>(); }

LocalSocialSdk::LocalSocialSdk(World& world) : SdkStandIn(world, "social") {}

LocalSocialSdk::~LocalSocialSdk() { StopWorker(); }

bool LocalSocialSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  Record("Init");
  json step = NextStep("Init");
  const bool ok = !Fails(step);
  {
    std::lock_guard lock(mutex_);
    onHide_ = std::move(onHideGame);
  }
  Answer(step, On::Main, [this, ok, done = std::move(onInitComplete)] {
    {
      std::lock_guard lock(mutex_);
      if (ok) initialized_ = true;
    }
    if (done) done();
  });
}

void LocalSocialSdk::ActivateApp() {
  Record("ActivateApp");
  std::lock_guard lock(mutex_);
  if (!initialized_) {
    Log::Warning("social stand-in: ActivateApp before initialisation ignored");
    return;
  }
  ++activations_;
}

int LocalSocialSdk::Activations() const {
  std::lock_guard lock(mutex_);
  return activations_;
}

void LocalSocialSdk::SimulateGameShown(bool shown) {
  Answer(json::object(), On::Main, [this, shown] {
    std::function<void(bool)> cb;
    {
      std::lock_guard lock(mutex_);
      cb = onHide_;
    }
    if (cb) cb(shown);
  });
}

}  // namespace eng::sdk
