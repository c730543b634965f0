#pragma once
// Named single vibrations for game feedback, through the haptics service (which honours the
// player's vibration switch). Nothing happens while no manager can exist (a scene unloading).
class VibrationUtil {
 public:
  static constexpr int kLight = 30;  // the configured default of a trigger's vibration
  static constexpr int kMedium = 100;
  static constexpr int kHeavy = 200;

  static void Single(int strength);
  static void Light() { Single(kLight); }
  static void Medium() { Single(kMedium); }
  static void Heavy() { Single(kHeavy); }
};
