/*
 * Builds objects, links them under a parent or into a scene's root list, and answers questions
 * that depend on the chain of parents. Creation ties the object and its Transform together and
 * hands ownership to the World before the object joins the tree. Activation and added components
 * are recorded here first and then passed to the World, which may run callbacks that destroy the
 * object, so a Ref taken beforehand tells whether it survived.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Ref<GameObject> GameObject::Create(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

Ref<GameObject> GameObject::CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  World& world = World::Current();
  if (world.creationBlocked()) {
    Log::Warning("GameObject '{}' not created: a scene is unloading or the game is quitting", name);
    return nullptr;
  }
  if (parent && parent->gameObject()->IsDestroying()) {
    // It would be freed with the parent without ever seeing OnDisable/OnDestroy.
    Log::Warning("GameObject '{}' not created: its parent '{}' is being destroyed", name, parent->gameObject()->name());
    return nullptr;
  }
  world.CheckTreeUnlocked("GameObject::Create");
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  go->transformOwned_ = std::move(t);
  go->transform_ = go->transformOwned_.get();
  go->transform_->gameObject_ = go;
  // The transform does not pass through AddComponentPtr, so its awoken flag is set by hand.
  go->transform_->awoken_ = true;
  go->transform_->name_ = go->name_;
  world.TakeOwnership(std::move(owned));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.PushBack(go->transform_);
    parent->OnChildrenChanged();
  } else {
    // The World's build target, when there is one, wins over the active scene.
    Scene* s = world.buildTargetScene();
    if (!s) s = SceneManager::GetActiveScene();
    go->scene_ = s;
    s->roots_.PushBack(go->transform_);
  }
  return go;
}

GameObject::~GameObject() {
  // Components go first so their destructors can still see the object.
  components_.clear();
  transformOwned_.reset();
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->transform_->parent_) g = g->transform_->parent_->gameObject();
  return g->scene_;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->ParentObject())
    if (!g->activeSelf_) return false;
  return true;
}

GameObject* GameObject::ParentObject() const {
  return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag flips, so RefreshActive gets the old state. Under an inactive parent this
  // is false, and the flip leaves the hierarchy state false.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  Ref<GameObject> alive(this);
  World::Current().RefreshActive(this, was);
  if (alive) transform_->OnActiveSelfChanged();
}

Ref<Component> GameObject::AddComponentPtr(std::unique_ptr<Component> c) {
  if (!c) return nullptr;
  if (IsDestroying()) {
    Log::Warning("component not added to '{}': the object is being destroyed", name_);
    return nullptr;
  }
  Component* raw = c.get();
  // The back pointer must be set before ComponentAdded, because Awake may run inside that call and
  // look for its object.
  raw->gameObject_ = this;
  if (raw->name_.empty()) raw->name_ = name_;
  components_.push_back(std::move(c));
  Ref<Component> alive(raw);
  World::Current().ComponentAdded(raw);
  // Awake may have destroyed it at once: the handle then reads null.
  return alive;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  // A plain name matches at any depth. A path is split once: "a/b/c" looks for a root named "a",
  // then asks its transform for "b/c", and the object found there must be active too.
  const size_t slash = nameOrPath.find('/');
  World::Current().ForEachObject(
      [&](GameObject* g) {
        if (slash == std::string_view::npos) {
          if (g->name() == nameOrPath) found = g;
        } else if (g->ParentObject() == nullptr && g->name() == nameOrPath.substr(0, slash)) {
          Transform* t = g->transform()->Find(nameOrPath.substr(slash + 1));
          if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
        return found == nullptr;
      },
      false);
  return found;
}

}  // namespace eng
