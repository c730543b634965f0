/*
 * Starts a brick's fall and passes its arrival on: StartFall hooks Arrived into the motion's
 * OnReachedCapacityBar, and Arrived then runs the brick's own list of that name.
 */
#include "gameplay/items/CapacityBrick.h"

#include "engine/core/GameObject.h"
#include "gameplay/items/BrickFallMotion.h"

void CapacityBrick::Awake() {
  if (!brickFallMotion) brickFallMotion = gameObject()->GetComponent<BrickFallMotion>();
  if (!brickMeshRenderer) {
    for (eng::Renderer* r : gameObject()->GetComponentsInChildren<eng::Renderer>(true)) {
      brickMeshRenderer = r;
      break;
    }
  }
}

eng::Vector3 CapacityBrick::GetBrickSize() {
  if (eng::Renderer* r = brickMeshRenderer.Get()) {
    const eng::Vector3 size = r->bounds().size();
    if (size.x > 0.f || size.y > 0.f || size.z > 0.f) {
      brickWidth = size.x;
      brickHeight = size.y;
      brickLength = size.z;
    }
  }
  // Bounds of (0.6, 0.4, 0.3) come back as (0.6, 0.3, 0.4): length sits in y and height in z.
  return {brickWidth, brickLength, brickHeight};
}

void CapacityBrick::StartFall(eng::Vector3 outwardDirection) {
  BrickFallMotion* motion = brickFallMotion.Get();
  if (motion == nullptr) return;
  const eng::Ref<CapacityBrick> self(this);
  motion->OnReachedCapacityBar.push_back([self] {
    if (CapacityBrick* brick = self.Get()) brick->Arrived();
  });
  motion->StartFall(outwardDirection);
  isActivated = true;
}

void CapacityBrick::Arrived() {
  isActivated = false;
  // Listeners of this fall only.
  auto handlers = std::move(OnReachedCapacityBar);
  // A moved-from vector need not be empty, hence the clear. Handlers run from the local list, so
  // one may add a listener for the next fall.
  OnReachedCapacityBar.clear();
  for (auto& h : handlers)
    if (h) h(capacityValue);
}
