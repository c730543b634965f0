#pragma once
// The social SDK as the game sees it: initialise, report app activation, and hear when the
// SDK's own screens hide the game.
#include <functional>

namespace eng::sdk {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Both callbacks arrive on the main thread. `onHideGame` gets true when the game is shown again.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

SocialSdk& Social();

}  // namespace eng::sdk
