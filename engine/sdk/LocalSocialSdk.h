#pragma once
// The local social SDK. Script (sdk/social.json): "Init" steps may "delay", "never" or
// "fail" (init completes but the SDK stays uninitialised). Activation is accepted only once
// initialised.
#include <mutex>

#include "engine/core/World.h"
#include "engine/sdk/SdkStandIn.h"
#include "engine/sdk/SocialSdk.h"

namespace eng::sdk {

class LocalSocialSdk final : public SocialSdk, public SdkStandIn, public WorldService {
 public:
  explicit LocalSocialSdk(World& world);
  ~LocalSocialSdk() override;

  bool IsInitialized() const override;
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  void ActivateApp() override;

  int Activations() const;
  // As if the SDK showed (false) or closed (true) one of its screens over the game.
  void SimulateGameShown(bool shown);

 private:
  mutable std::mutex mutex_;
  bool initialized_ = false;
  int activations_ = 0;
  std::function<void(bool)> onHide_;
};

}  // namespace eng::sdk
