/*
 * Keeps one process-wide table of methods callable by name and answers which of them fits an
 * object, a component type or GameObject. AddTo holds a single entry per name and owner type.
 * Lookups start from the name's list and then choose by type, with an exact owner preferred in
 * Find. FindFor remembers its answers, which is why each registration has to clear them.
 */
#include "engine/reflect/MethodRegistry.h"

#include <deque>
#include <map>
#include <unordered_map>

#include "engine/reflect/ComponentRegistry.h"

namespace eng {

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

namespace {
struct Methods {
  // A deque keeps its elements in place when it grows at the back, so the pointers in byName and
  // typeCache stay valid.
  std::deque<MethodInfo> all;
  std::unordered_map<std::string, std::vector<MethodInfo*>> byName;
  std::map<std::pair<std::type_index, std::string>, const MethodInfo*> typeCache;
  bool builtIns = false;
};

Methods& TheMethods();

void AddTo(Methods& r, MethodInfo m) {
  // A cached answer, null included, may be different once this entry is in.
  r.typeCache.clear();
  auto& list = r.byName[m.name];
  for (MethodInfo* existing : list) {
    if (existing->owner == m.owner) {  // registering again (each World start-up): the newest wins
      *existing = std::move(m);
      return;
    }
  }
  r.all.push_back(std::move(m));
  list.push_back(&r.all.back());
}

Methods& TheMethods() {
  static Methods r;
  // Filled on first use, before any other entry, so a later registration of the same name and
  // owner replaces the built-in one.
  if (!r.builtIns) {
    r.builtIns = true;
    MethodInfo active{"SetActive", typeid(GameObject), ArgKind::Bool, &detail::Accepts<GameObject>, {}};
    active.invoke = [](Object* t, const CallArg& a) { static_cast<GameObject*>(t)->SetActive(a.b); };
    AddTo(r, std::move(active));
    MethodInfo enabled{"SetEnabled", typeid(Component), ArgKind::Bool, &detail::Accepts<Component>, {}};
    enabled.invoke = [](Object* t, const CallArg& a) { static_cast<Component*>(t)->SetEnabled(a.b); };
    AddTo(r, std::move(enabled));
  }
  return r;
}
}  // namespace

const MethodInfo& MethodRegistry::Add(MethodInfo m) {
  Methods& r = TheMethods();
  // Copied first, because m is moved from in the AddTo call.
  const std::string name = m.name;
  const std::type_index owner = m.owner;
  AddTo(r, std::move(m));
  for (MethodInfo* e : r.byName[name])
    if (e->owner == owner) return *e;
  return r.all.back();
}

const MethodInfo* MethodRegistry::Find(const Object* target, std::string_view name) {
  if (!target) return nullptr;
  Methods& r = TheMethods();
  auto it = r.byName.find(std::string(name));
  if (it == r.byName.end()) return nullptr;
  // The method registered for the target's own type wins over one of a base.
  const MethodInfo* found = nullptr;
  const Object& obj = *target;
  const std::type_index own = typeid(obj);
  // Without an exact owner the earliest registered entry that accepts the target is used. With
  // "Open" on a base first and on Door second, a Door still gets the second.
  for (const MethodInfo* m : it->second) {
    if (!m->accepts(target)) continue;
    if (m->owner == own) return m;
    if (!found) found = m;
  }
  return found;
}

const MethodInfo* MethodRegistry::FindFor(const ComponentType& type, std::string_view name) {
  Methods& r = TheMethods();
  auto key = std::make_pair(type.type, std::string(name));
  if (auto c = r.typeCache.find(key); c != r.typeCache.end()) return c->second;
  const MethodInfo* found = nullptr;
  if (type.create) {
    // Answered with a detached instance of the type, so methods of its bases count.
    std::unique_ptr<Component> probe = type.create();
    found = Find(probe.get(), name);
  } else if (auto it = r.byName.find(std::string(name)); it != r.byName.end()) {
    // No instance can be tested here, so only entries owned by the type itself, Transform or
    // Component match, the first registered winning.
    for (const MethodInfo* m : it->second)
      if (m->owner == type.type || m->owner == std::type_index(typeid(Transform)) ||
          m->owner == std::type_index(typeid(Component))) {
        found = m;
        break;
      }
  }
  // Null is cached as well, so a missing name is searched once.
  r.typeCache.emplace(std::move(key), found);
  return found;
}

const MethodInfo* MethodRegistry::FindForGameObject(std::string_view name) {
  Methods& r = TheMethods();
  auto it = r.byName.find(std::string(name));
  if (it == r.byName.end()) return nullptr;
  for (const MethodInfo* m : it->second)
    if (m->owner == std::type_index(typeid(GameObject))) return m;
  return nullptr;
}

}  // namespace eng
