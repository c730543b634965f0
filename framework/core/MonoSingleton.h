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

template <typename T>
class MonoSingleton : public eng::Component {
 public:
  static T* Instance() {
    if (!Alive()) {
      Store(eng::FindFirstObjectByType<T>());
    }
    if (!Alive()) {
      if (eng::World::Current().creationBlocked()) return nullptr;
      eng::GameObject* go = eng::GameObject::Create("T(MonoSingleton)");
      if (go == nullptr) return nullptr;
      // Adding the component runs its creation hook, which registers it.
      T* created = go->AddComponent<T>();
      if (!Alive()) Store(created);
    }
    return Alive() ? instance_ : nullptr;
  }

  // Read the transform stored by the creation hook; they never create an instance.
  static eng::Vector3 Position() { return StoredTransform()->position(); }
  static eng::Quaternion Rotation() { return StoredTransform()->rotation(); }

  // True when this component is the registered instance of T.
  bool IsRegisteredInstance() const { return Alive() && instance_ == static_cast<const T*>(this); }

 protected:
  // The creation-time hook.
  void Awake() override {
    if (Alive() && instance_ != static_cast<T*>(this)) {
      eng::Object::Destroy(gameObject());
      return;
    }
    Store(static_cast<T*>(this));
    transform_ = transform();
    transformLife_ = transform()->Lifetime();
    sceneObject_ = gameObject();
  }

  static eng::GameObject* SceneObject() { return transformLife_.expired() ? nullptr : sceneObject_; }

 private:
  static bool Alive() { return instance_ != nullptr && !instanceLife_.expired(); }
  static void Store(T* t) {
    instance_ = t;
    instanceLife_ = t ? t->Lifetime() : eng::LifeToken{};
  }
  static eng::Transform* StoredTransform() {
    // Without a registered, living instance there is no transform to read: a caller error.
    if (transform_ == nullptr || transformLife_.expired())
      throw std::logic_error("MonoSingleton: no instance has registered a transform");
    return transform_;
  }

  static inline T* instance_ = nullptr;
  static inline eng::LifeToken instanceLife_;
  static inline eng::Transform* transform_ = nullptr;
  static inline eng::LifeToken transformLife_;
  static inline eng::GameObject* sceneObject_ = nullptr;
};
