#pragma once
// Registers the road, content, camera and gate-look components with the engine's reflection.
class RoadTypes {
 public:
  static void Register();
};
