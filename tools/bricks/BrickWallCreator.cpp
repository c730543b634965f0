/*
 * Computes where each brick of a round wall stands and places copies of the prefab there. Build
 * works ring by ring, row by row and brick by brick, taking radius, brick count and row count from
 * the three helpers. Each ring becomes a BrickLayer under the root, and the list returned runs
 * from the innermost ring outwards. The jitter comes from noise over the indices, so equal inputs
 * give equal walls.
 */
#include "tools/bricks/BrickWallCreator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Template.h"
#include "gameplay/items/BrickLayer.h"
#include "gameplay/items/CapacityBrick.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

float BrickWallCreator::LayerRadius(float centerRadius, float brickWidth, float brickLength, float brickRadialOffset,
                                    int layer) {
  return std::max(centerRadius + brickWidth / 2.f + brickRadialOffset + brickLength * static_cast<float>(layer),
                  centerRadius + 0.001f);
}

int BrickWallCreator::BricksPerRing(float radius, float brickWidth, float brickPadding) {
  return std::max(1, static_cast<int>(std::ceil(2.f * kPi * radius / std::max(brickWidth + brickPadding, 0.0001f))));
}

// Only whole rows count: height 4 with bricks of 0.3 gives 13 rows and leaves 0.1 uncovered.
int BrickWallCreator::Rows(float centerHeight, float brickHeight) {
  if (brickHeight <= 0.f) return 1;
  return std::max(1, static_cast<int>(std::floor(centerHeight / brickHeight)));
}

std::vector<BrickLayer*> BrickWallCreator::Build(CapacityBrick* brickPrefab, eng::Transform* bricksRoot, float centerRadius,
                                                 float centerHeight, int numberOfLayers, float brickPadding,
                                                 float brickRotationJitterDegrees, float brickRadialOffset,
                                                 bool firstLayerNoJitter) {
  std::vector<BrickLayer*> layers;
  if (brickPrefab == nullptr || bricksRoot == nullptr || centerRadius <= 0.f) return layers;
  const eng::Vector3 size = brickPrefab->GetBrickSize();  // width, length, height
  const int rows = Rows(centerHeight, size.z);
  for (int L = 0; L < numberOfLayers; ++L) {
    eng::GameObject* layerObject = eng::GameObject::Create("Layer_" + std::to_string(L), bricksRoot).Get();
    BrickLayer* layer = layerObject->AddComponent<BrickLayer>().Get();
    layer->layerIndex = L;
    const float radius = LayerRadius(centerRadius, size.x, size.y, brickRadialOffset, L);
    layer->radius = radius;
    const int n = BricksPerRing(radius, size.x, brickPadding);
    const bool jitter = !(L == 0 && firstLayerNoJitter);
    for (int r = 0; r < rows; ++r) {
      // The step between bricks is 2 pi / n, so pi / n is half a step and the joints of
      // neighbouring rows do not line up.
      const float rowTurn = (r % 2 == 1) ? kPi / static_cast<float>(n) : 0.f;
      // Noise around 0.5 becomes a turn of about plus or minus the full jitter, shared by the
      // whole row. The turn per brick below adds up to half of that.
      const float rowYaw =
          jitter ? (eng::Mathf::PerlinNoise(r * 2.317f, L * 0.457f) - 0.5f) * 2.f * brickRotationJitterDegrees : 0.f;
      for (int i = 0; i < n; ++i) {
        const float a = rowTurn + static_cast<float>(i) * 2.f * kPi / static_cast<float>(n);
        // The half row lifts the brick's centre, so the lowest row stands on the root's base: 0.15
        // for a height of 0.3.
        const eng::Vector3 at{radius * std::cos(a), size.z * (static_cast<float>(r) + 0.5f), radius * std::sin(a)};
        CapacityBrick* brick = eng::Instantiate(brickPrefab, layerObject->transform()).Get();
        if (brick == nullptr) continue;
        brick->gameObject()->SetName("Brick_" + std::to_string(r) + "_" + std::to_string(i));
        brick->gameObject()->SetActive(true);
        eng::Transform* t = brick->transform();
        t->SetLocalPosition(at);
        // Points the brick level at the axis. The radius is above zero here, so the vector has a
        // length to normalise.
        eng::Quaternion facing = eng::QuatLookRotation(glm::normalize(eng::Vector3(-at.x, 0.f, -at.z)));
        if (jitter) {
          const float brickYaw =
              (eng::Mathf::PerlinNoise((r + L) * 0.137f, i * 1.913f) - 0.5f) * brickRotationJitterDegrees;
          facing = eng::QuatFromEuler({0.f, rowYaw + brickYaw, 0.f}) * facing;
        }
        t->SetLocalRotation(facing);
        layer->bricks.emplace_back(brick);
      }
    }
    layers.push_back(layer);
  }
  return layers;
}
