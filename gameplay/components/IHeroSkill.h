#pragma once
// A hero's skill settings: bound to the hero's transform, applied when the hero's attack lands.
#include "engine/core/Transform.h"

class IHeroSkill {
 public:
  virtual ~IHeroSkill() = default;
  virtual void Initialize(eng::Transform* ownerTransform) = 0;
  virtual void Dispose() = 0;
  virtual void Apply() = 0;
  virtual void Cancel() = 0;
};
