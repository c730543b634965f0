#include "engine/sdk/LocalSocialSdk.h"

#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"

namespace eng::sdk {

using nlohmann::json;

SocialSdk& Social() { return World::Current().Service<LocalSocialSdk>(); }

LocalSocialSdk::LocalSocialSdk(World& world) : StandIn(world, "social") {}

LocalSocialSdk::~LocalSocialSdk() = default;

bool LocalSocialSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  {
    std::lock_guard lock(mutex_);
    onHide_ = std::move(onHideGame);
  }
  Call("Init", json::object(), [this, done = std::move(onInitComplete)](const Answer& a) {
    const bool ok = a.Succeeded();
    {
      std::lock_guard lock(mutex_);
      if (ok) initialized_ = true;
    }
    if (done) done();
  });
}

void LocalSocialSdk::ActivateApp() {
  Record("ActivateApp", json::object());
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
  Call("SimulateGameShown", {{"shown", shown}}, [this, shown](const Answer&) {
    std::function<void(bool)> cb;
    {
      std::lock_guard lock(mutex_);
      cb = onHide_;
    }
    if (cb) cb(shown);
  });
}

}  // namespace eng::sdk
