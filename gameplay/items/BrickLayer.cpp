/*
 * Works on the ring's resting bricks and leaves one in flight to its own fall motion, which both
 * methods check through InMotion.
 */
#include "gameplay/items/BrickLayer.h"

#include "engine/core/GameObject.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/CapacityBrick.h"

namespace {
bool InMotion(CapacityBrick* brick) {
  BrickFallMotion* motion = brick->brickFallMotion.Get();
  return motion != nullptr && motion->IsActivated();
}
}  // namespace

void BrickLayer::OnEnable() {
  for (const auto& ref : bricks)
    if (CapacityBrick* brick = ref.Get(); brick && !InMotion(brick)) brick->gameObject()->SetActive(true);
}

void BrickLayer::ResetLayer() {
  for (const auto& ref : bricks) {
    CapacityBrick* brick = ref.Get();
    // A moving brick is skipped whole: neither hidden nor put back in mid-fall.
    if (brick == nullptr || InMotion(brick)) continue;
    brick->gameObject()->SetActive(false);
    if (BrickFallMotion* motion = brick->brickFallMotion.Get()) motion->ResetBrick();
  }
}
