/*
 * Throws a random number of pooled blocks out of a hit component. Each block gets a start point
 * from DebrisPosition, a random turn and scale, the shared tint and a velocity away from the
 * centre, and DebrisBlock::Initialize then runs its flight. A missing hit component, prefab or
 * pool makes the trigger do nothing.
 */
#include "gameplay/effects/BlockDebrisController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ShaderProperty.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

eng::Vector3 BlockDebrisController::DebrisPosition(ShapeType shape, const eng::Vector3& size, const eng::Vector3& center) {
  using eng::Random;
  switch (shape) {
    case ShapeType::Sphere:
      return center + eng::Vector3(0.f, size.y, 0.f) + Random::insideUnitSphere() * (size.x * 0.5f);
    case ShapeType::Box: {
      const float x = Random::Range(-size.x, size.x);
      const float y = size.y + Random::Range(-size.y, size.y);
      const float z = Random::Range(-size.z, size.z);
      return center + eng::Vector3(x, y, z);
    }
    case ShapeType::Cylinder: {
      const float angle = Random::Range(0.f, kTwoPi);
      // The square root spreads the points evenly over the disc, where a plain random radius would
      // crowd them at the axis: a draw of 0.25 gives half of size.x.
      const float r = size.x * std::sqrt(Random::Range(0.f, 1.f));
      const float y = size.y + Random::Range(-size.y, size.y);
      return center + eng::Vector3(r * std::cos(angle), y, r * std::sin(angle));
    }
    // Any other shape starts its blocks at the centre itself, so their directions come out random
    // below.
    default:
      return center;
  }
}

void BlockDebrisController::TriggerDebrisEffect() {
  HitComponent* hit = hitComponent.Get();
  DebrisBlock* prefab = debrisPrefab.Get();
  if (hit == nullptr || prefab == nullptr) return;
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  // Both ends inclusive.
  const int count = eng::Random::Range(minBlocks, maxBlocks + 1);
  const eng::Vector3 center = hit->Position();
  const eng::Vector3 size = hit->colliderSize;
  eng::MaterialPropertyBlock tint;
  tint.SetColor(eng::ShaderProperty::PropertyToID("_Color"), BaseColor);
  for (int i = 0; i < count; ++i) {
    const eng::Vector3 position = DebrisPosition(hit->shapeType, size, center);
    DebrisBlock* block = pool->Get(prefab);
    if (block == nullptr) continue;
    eng::Transform* t = block->transform();
    t->SetParent(pool->transform(), true);
    // Must come before Initialize, which takes the block's current position as the start of its
    // flight.
    t->SetPosition(position);
    t->SetRotation(eng::Random::rotation());
    if (!block->gameObject()->activeSelf()) block->gameObject()->SetActive(true);
    t->SetLocalScale(eng::Vector3(eng::Random::Range(blockScaleRange.x, blockScaleRange.y)));
    eng::Vector3 direction = position - center;
    const float length = glm::length(direction);
    // A block at the very centre has no direction to normalise; a random one avoids dividing by
    // zero.
    direction = length < 0.00001f ? eng::Random::onUnitSphere() : direction / length;
    if (eng::MeshRenderer* r = block->meshRenderer.Get()) r->SetPropertyBlock(tint);
    // With the default forces, a block straight out along x leaves at (5, 3, 0).
    block->Initialize(direction * explosionForce + eng::Vector3(0.f, upwardForce, 0.f), lifetime);
  }
}
