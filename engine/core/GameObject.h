#pragma once
// A named node in a scene: its own active flag, a Transform (or a subclass such as a
// RectTransform) and components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
class GameObject;
void DontDestroyOnLoad(GameObject* go);

class GameObject : public Object {
 public:
  // A new object in the active scene, or under `parent`. Null while a scene unloads or the
  // game quits (nothing may be created then).
  static Ref<GameObject> Create(std::string name = "GameObject", Transform* parent = nullptr);
  // Same, with a Transform subclass in the transform slot.
  template <typename TTransform>
  static Ref<GameObject> CreateWith(std::string name = "GameObject", Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateInternal(std::move(name), parent, std::make_unique<TTransform>());
  }

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer = 0;
  std::string tag = "Untagged";

  // Bumped by pools on every spawn, so a late callback can tell an earlier life.
  std::uint32_t SpawnGeneration() const { return spawnGeneration_; }
  void BumpSpawnGeneration() { ++spawnGeneration_; }

  // Runs Awake/OnEnable inside the call when the object is active; the handle reads null
  // when the component (or its object) did not survive them.
  template <typename T, typename... A>
  Ref<T> AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "the transform slot is set at creation");
    auto c = MakeComponent<T>(std::forward<A>(args)...);
    T* raw = c.get();
    return AddComponentPtr(std::move(c)) ? Ref<T>(raw) : Ref<T>();
  }
  // Adds an already built component (the template loader uses it). Null on failure.
  Ref<Component> AddComponentPtr(std::unique_ptr<Component> c);

  // By exact type or any base (dynamic_cast); the transform is included.
  template <typename T>
  T* GetComponent() const {
    if (auto* t = dynamic_cast<T*>(static_cast<Component*>(transform_))) return t;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentExact() const {
    for (auto& c : components_)
      if (const Component& ref = *c; !ref.IsDestroying() && typeid(ref) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <typename T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    CollectOwn<T>(out);
    return out;
  }
  // This object and its descendants, depth first in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(this, includeInactive, [&](const GameObject* g) {
      if (!found) found = g->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(this, includeInactive, [&](const GameObject* g) {
      g->CollectOwn<T>(out);
      return true;
    });
    return out;
  }
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g != nullptr; g = g->ParentObject()) {
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* ParentObject() const;

  // Finds an object by name among all loaded scenes' active objects ("a/b" paths too).
  static GameObject* Find(std::string_view nameOrPath);

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend void DontDestroyOnLoad(GameObject* go);
  static Ref<GameObject> CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> t);

  template <typename T>
  void CollectOwn(std::vector<T*>& out) const {
    if (auto* t = dynamic_cast<T*>(static_cast<Component*>(transform_))) out.push_back(t);
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <typename F>
  static bool VisitTree(const GameObject* g, bool includeInactive, F&& f) {
    if (!includeInactive && !g->activeInHierarchy()) return true;
    if (!f(g)) return false;
    for (Transform* child : g->transform_->children()) {
      if (!VisitTree(child->gameObject(), includeInactive, f)) return false;
    }
    return true;
  }

  std::unique_ptr<Transform> transformOwned_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // set on roots only: children derive theirs from the root
  bool activeSelf_ = true;
  bool released_ = false;   // unregistered and handed to the World's graveyard
  std::uint32_t spawnGeneration_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace eng
