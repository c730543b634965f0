#pragma once
// A hero's skill settings: bound to the hero's transform, applied when the hero's attack lands.
// The settings are plain designer data that the hero skill system reads, so by default these
// do nothing.
#include <string>

#include "engine/core/Transform.h"
#include "engine/reflect/ModuleRegistry.h"

class IHeroSkill {
 public:
  virtual ~IHeroSkill() = default;
  virtual void Initialize(eng::Transform*) {}
  virtual void Dispose() {}
  virtual void Apply() {}
  virtual void Cancel() {}
};

template <>
struct ModuleKindName<IHeroSkill> {
  static constexpr const char* value = "hero skill";
};
