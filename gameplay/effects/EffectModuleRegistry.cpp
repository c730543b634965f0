/*
 * Keeps the registered module types in one table set and looks them up by name or by C++ type. The
 * vector owns each entry on the heap and both maps point at those entries, so a pointer from Find
 * stays valid while more types are added.
 */
#include "gameplay/effects/EffectModuleRegistry.h"

#include <map>
#include <vector>

namespace {
struct Tables {
  std::vector<std::unique_ptr<EffectModuleType>> types;
  std::map<std::string, const EffectModuleType*> byName;
  std::map<std::type_index, const EffectModuleType*> byType;
};
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

void EffectModuleRegistry::Add(EffectModuleType type) {
  Tables& t = T();
  // Registering again (every start-up path calls the type list) keeps the first entry.
  if (t.byName.count(type.name) != 0) return;
  auto owned = std::make_unique<EffectModuleType>(std::move(type));
  // Keyed from the owned copy, because the argument has been moved from by now.
  t.byName[owned->name] = owned.get();
  // The first entry for a C++ type stays: the same type added under a second name is found by
  // either name, but by type gives the first.
  t.byType.emplace(owned->type, owned.get());
  t.types.push_back(std::move(owned));
}

const EffectModuleType* EffectModuleRegistry::Find(const std::string& name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second;
}

const EffectModuleType* EffectModuleRegistry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}
