#pragma once
// The game's log switch. Placed in the boot scene, it applies its flag when created; the switch
// itself is process-wide, so code may also set it directly (a release build turns it off).
// Errors are never silenced by it.
#include <atomic>

#include "engine/core/Component.h"

class DebugOnOff : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }

  // Scene content: whether plain and warning logs of `Debug` are written.
  bool debugOn = true;

  static bool IsOn() { return on_.load(std::memory_order_relaxed); }
  static void SetOn(bool on) { on_.store(on, std::memory_order_relaxed); }

  void Awake() override { SetOn(debugOn); }

 private:
  static inline std::atomic<bool> on_{true};
};
