#pragma once
// The developer start of a run: when the gameplay scene "S_GamePlay" loads, the chosen level
// (`--level T,E,C` as road_preview reads it, 1,1,0 by default) is loaded through the level driver, the in-run state is
// played (its entry starts the run), and when the run ends its result, progress and rewards
// are printed, the end-of-level layer is shown, and the game quits. The boot sequence takes
// this over once it exists.
class GamePlayDeveloperStart {
 public:
  // Listens for the gameplay scene of the current World.
  static void Register();
  // A scene started on its own lacks what the main scene gives the boot: the layer stack and
  // the overlays (input blocker, loading screen, reward flight) are each made when missing.
  static void EnsureLayerRoot();
  // Simulated seconds after which a run that has not ended is reported and stopped.
  static inline float TimeLimitSeconds = 900.f;
  // Whether the last developer run failed (the level did not load, the run did not end): the
  // executable then exits with a failure status.
  static inline bool RunFailed = false;
};
