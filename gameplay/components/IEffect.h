#pragma once
// One module of an effect entry (a punch, a dissolve, shards): bound to its entity's transform
// when the effect component initialises, applied each time the entry plays.
#include "engine/core/Transform.h"

class IEffect {
 public:
  virtual ~IEffect() = default;
  virtual void Initialize(eng::Transform* ownerTransform) = 0;
  virtual void Dispose() = 0;
  virtual void Apply() = 0;
  virtual void Cancel() = 0;
};
