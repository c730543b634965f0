#pragma once
// Frame time of the current World.
namespace eng {

class Time {
 public:
  // Game time of this frame (capped at 1/3 s), or fixedDeltaTime inside a fixed step.
  static float deltaTime();
  // Real time of this frame, never capped; the same inside a fixed step.
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float s);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float d);
  static float fixedUnscaledDeltaTime();
  static double time();              // scaled seconds since start-up
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace eng
