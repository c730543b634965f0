#pragma once
// The haptics service: short single vibrations, on only while the player's vibration switch is.
#include "framework/core/MonoSingleton.h"

class VibrationManager : public MonoSingleton<VibrationManager> {
 public:
  static constexpr int kSingleDurationMs = 100;
  static constexpr int kMaxStrength = 255;

  bool WantsUpdate() const override { return false; }

  // With vibration on in the game settings, vibrates for 100 ms at `strength` (1..255). A
  // strength of 0 or less asks nothing of the device; one above 255 plays at 255 (the device
  // refuses amplitudes outside 1..255). Returns whether a vibration was asked for and accepted.
  bool ExecuteVibrationSingle(int strength);
};
