#pragma once
// Base of every scene manager: MonoSingleton<T> keeps one registered T per process and finds
// or creates it on demand through Instance(). Each T has its own static state.
//
//   class SoundManager : public MonoSingleton<SoundManager> {
//    protected:
//     void Awake() override { MonoSingleton::Awake(); ... }   // derived hooks call the base first
//   };
//
// The stored instance is held with its life token: once its object is destroyed it counts
// as absent, so the next Instance() searches the loaded scenes again and, failing that,
// creates "T(MonoSingleton)". While a scene unloads or the game quits nothing may be created,
// and Instance() answers null instead.
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/SingletonSlot.h"

template <typename T>
class MonoSingleton : public eng::Component {
 public:
  static T* Instance() {
    // An absent instance is searched for once per change of the World's objects.
    if (T* found = slot_.Find()) return found;
    if (eng::World::Current().creationBlocked()) return nullptr;
    eng::Ref<eng::GameObject> go = eng::GameObject::Create("T(MonoSingleton)");
    if (!go) return nullptr;
    // Adding the component runs its creation hook, which registers it.
    eng::Ref<T> created = go->AddComponent<T>();
    if (!slot_.Get() && created) slot_.Claim(created);
    return slot_.Get();
  }

  // The registered instance, else the first one in the loaded scenes; never creates one. A miss
  // is remembered until the World's objects change, so asking every frame costs no search.
  static T* Existing() {
    if (eng::World::CurrentOrNull() == nullptr) return nullptr;
    return slot_.Find();
  }

  // Read the transform stored by the creation hook; they never create an instance.
  static eng::Vector3 Position() { return StoredTransform()->position(); }
  static eng::Quaternion Rotation() { return StoredTransform()->rotation(); }

  // True when this component is the registered instance of T.
  bool IsRegisteredInstance() const { return slot_.Get() == static_cast<const T*>(this); }

 protected:
  // The creation-time hook.
  void Awake() override {
    if (!slot_.Claim(static_cast<T*>(this))) {
      eng::Object::Destroy(gameObject());
      return;
    }
    transform_ = transform();
    sceneObject_ = gameObject();
  }

  static eng::GameObject* SceneObject() { return transform_ ? sceneObject_.Get() : nullptr; }

 private:
  static eng::Transform* StoredTransform() {
    // Without a registered, living instance there is no transform to read: a caller error.
    eng::Transform* t = transform_.Get();
    if (t == nullptr) throw std::logic_error("MonoSingleton: no instance has registered a transform");
    return t;
  }

  static inline SingletonSlot<T> slot_;
  static inline eng::Ref<eng::Transform> transform_;
  static inline eng::Ref<eng::GameObject> sceneObject_;
};
