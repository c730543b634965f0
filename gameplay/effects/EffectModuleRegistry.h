#pragma once
// Effect modules are plain objects held by interface; in a template each is written as an
// object with its "$kind" beside its fields:
//   {"$kind": "HitScaleEffect", "punchStrength": 0.08}
// Cloning an entity gives its copy new modules of the same types (a module keeps per-entity
// state, such as the scale it returns to, so copies must never share one).
#include <string>

#include "gameplay/components/IEffect.h"
#include "engine/reflect/ModuleRegistry.h"

template <>
struct ModuleKindName<IEffect> {
  static constexpr const char* value = "effect module";
};

using EffectModuleType = ModuleType<IEffect>;
using EffectModuleRegistry = ModuleRegistry<IEffect>;

template <typename T>
void RegisterEffectModule(std::string name) {
  RegisterModule<IEffect, T>(std::move(name));
}
