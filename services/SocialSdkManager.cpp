/*
 * Starts the social SDK once, or only reports activation if it is already running, and freezes
 * game time while the SDK covers the game.
 */
#include "services/SocialSdkManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/SocialSdk.h"

void SocialSdkManager::Awake() {
  auto& sdk = eng::sdk::Social();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // Init can finish after this component is gone; the token stops the call on a dead object.
  const eng::LifeToken life = Lifetime();
  sdk.Init(
      [this, life] {
        if (!life.expired()) OnInitComplete();
      },
      [](bool shown) { OnHideGame(shown); });
}

void SocialSdkManager::OnInitComplete() {
  auto& sdk = eng::sdk::Social();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    eng::Log::Warning("social SDK failed to initialise");
  }
}

void SocialSdkManager::OnHideGame(bool isGameShown) { eng::Time::SetTimeScale(isGameShown ? 1.f : 0.f); }
