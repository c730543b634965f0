#pragma once
// Lays bricks out in rings around a pillar's centre: rows up to the centre's height, each ring
// one brick length further out, odd rows turned by half a brick, rows and bricks turned a
// little by Perlin noise so the wall does not look machined. An authoring step: its output is
// written to the pillar's layer templates, the game never builds walls.
#include <vector>

#include "engine/core/Transform.h"

class BrickLayer;
class CapacityBrick;

class BrickWallCreator {
 public:
  static std::vector<BrickLayer*> Build(CapacityBrick* brickPrefab, eng::Transform* bricksRoot, float centerRadius,
                                        float centerHeight, int numberOfLayers, float brickPadding,
                                        float brickRotationJitterDegrees, float brickRadialOffset, bool firstLayerNoJitter);
  // The ring radius of layer L and how many bricks go round it.
  static float LayerRadius(float centerRadius, float brickWidth, float brickLength, float brickRadialOffset, int layer);
  static int BricksPerRing(float radius, float brickWidth, float brickPadding);
  static int Rows(float centerHeight, float brickHeight);
};
