/*
 * Hands out copies of template objects and takes them back through their own deactivation.
 * PoolManager finds or creates the MyPool for the template's id; the pool gives each copy it makes
 * a ReturnToMyPool, whose OnDisable puts the object on the free list again. Callers therefore just
 * deactivate a copy to return it.
 */
#include "framework/core/PoolManager.h"

#include "engine/core/Scene.h"
#include "engine/reflect/Template.h"
#include "framework/core/ReturnToMyPool.h"

eng::GameObject* MyPool::Get() {
  while (!freeObjects_.empty()) {
    eng::GameObject* go = freeObjects_.back().Get();
    freeObjects_.pop_back();
    // The entry is already popped, so a dead or dying copy leaves the list for good and the loop
    // tries the next.
    if (go == nullptr || go->IsDestroying()) continue;
    go->SetActive(true);
    lastObject_ = go;
    return go;
  }
  eng::GameObject* t = template_.Get();
  if (t == nullptr) return nullptr;
  eng::GameObject* copy = eng::Instantiate(t);
  if (copy == nullptr) return nullptr;
  ReturnToMyPool* returner = copy->AddComponent<ReturnToMyPool>();
  if (!returner) return nullptr;
  // A weak link: copies do not keep the pool alive, and once it is gone OnDisable does nothing.
  returner->pool = weak_from_this();
  lastReturner_ = returner;
  lastObject_ = copy;
  return copy;
}

void MyPool::AddToPool(eng::GameObject* obj) { freeObjects_.push_back(eng::Ref<eng::GameObject>(obj)); }

void ReturnToMyPool::OnDisable() {
  if (auto p = pool.lock()) p->AddToPool(gameObject());
}

PoolManager* PoolManager::Instance() { return slot_.Get(); }

void PoolManager::Awake() {
  // A second manager loses the claim and removes its whole object; the return keeps it from being
  // marked to survive scene loads.
  if (!slot_.Claim(this)) {
    eng::Object::DestroyImmediate(gameObject());
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
}

eng::GameObject* PoolManager::Get(eng::GameObject* obj) {
  if (obj == nullptr) return nullptr;
  auto& pool = pools_[obj->GetInstanceID()];
  if (!pool) pool = std::make_shared<MyPool>(obj);
  eng::GameObject* go = pool->Get();
  lastObject_ = go;
  return go;
}

eng::GameObject* PoolManager::Get(eng::GameObject* obj, const eng::Vector3& position) {
  eng::GameObject* go = Get(obj);
  if (go) go->transform()->SetPosition(position);
  return go;
}
