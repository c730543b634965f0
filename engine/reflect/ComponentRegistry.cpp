/*
 * Keeps one process-wide table of component types, created on first use, with two indexes, by name
 * and by type, over a list that owns the entries. Add fills all three, and the lookups return null
 * on a miss. Nothing is removed, so returned pointers stay good until exit.
 */
#include "engine/reflect/ComponentRegistry.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace eng {
namespace {
struct Registry {
  std::deque<ComponentType> types;  // stable addresses
  std::unordered_map<std::string, ComponentType*> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};
Registry& TheRegistry() {
  static Registry r;
  return r;
}
}  // namespace

const ComponentType& ComponentRegistry::Add(ComponentType type) {
  Registry& r = TheRegistry();
  if (type.name.empty()) throw std::logic_error("a component type needs a name");
  if (auto it = r.byName.find(type.name); it != r.byName.end()) {
    if (it->second->type != type.type)
      throw std::logic_error("component type name '" + type.name + "' is already taken by another type");
    // The same type under the same name keeps its first entry; the new function pointers are
    // dropped.
    return *it->second;
  }
  r.types.push_back(std::move(type));
  ComponentType* t = &r.types.back();
  // The keys come from the stored entry because type has been moved from.
  r.byName.emplace(t->name, t);
  r.byType.emplace(t->type, t);  // a type registered under two names clones as the first
  return *t;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Registry& r = TheRegistry();
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  Registry& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& t : TheRegistry().types) out.push_back(t.name);
  return out;
}

}  // namespace eng
