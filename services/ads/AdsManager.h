#pragma once
// The holder of the game's one ad manager: every screen that offers or forces an ad asks
// AdsManager::Instance(). Main thread.
#include <memory>

#include "services/ads/BaseAdManager.h"

namespace AdMod {

class AdsManager {
 public:
  AdsManager() = delete;

  // The held manager; made and started by Initialize when none is held.
  static BaseAdManager* Instance();
  // Makes a MediationAdManager, holds it, then starts it; nothing when one is held.
  static void Initialize();
  // Disposes of the held manager and holds none.
  static void Reset();
  // The held manager without making one (null when none).
  static BaseAdManager* Current() { return held_.get(); }
  // Holds `manager` in place of the current one (which is disposed); tests and the demo.
  static void Hold(std::shared_ptr<BaseAdManager> manager);

 private:
  static inline std::shared_ptr<BaseAdManager> held_;
};

}  // namespace AdMod
