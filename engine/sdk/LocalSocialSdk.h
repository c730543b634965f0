#pragma once
// The local social SDK; it answers on the main thread. Script (sdk/social.json, see
// StandIn.h): "Init" may wait, "never" answer, or "fail" (init completes but the SDK stays
// uninitialised). Activation is accepted only once initialised.
#include <mutex>

#include "engine/sdk/StandIn.h"
#include "engine/sdk/SocialSdk.h"

namespace eng::sdk {

class LocalSocialSdk final : public SocialSdk, public StandIn {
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
