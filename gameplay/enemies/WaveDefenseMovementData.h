#pragma once
// How a challenge entity walks: straight down the road, or, when attractive and close enough,
// turned towards the player and straight at it. A plain record for the movement job.
struct WaveDefenseMovementData {
  bool IsActive = false;
  float MoveSpeed = 0.f;       // units per second
  bool IsAttractive = false;
  float RotationSpeed = 0.f;   // interpolation rate per second
  float TriggerDistance = 0.f; // below it an attractive entity goes for the player
};
