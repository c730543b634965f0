/*
 * Reuses components by parking them in first-in, first-out queues. Get takes the oldest live
 * element or clones the given component, then names the object after its key; Release reads that
 * name back to find the queue, so the two work together without a custom key. With a custom key,
 * the same text belongs in both calls unless the object's name still carries it. The lock is
 * recursive, so hooks run by activation on the same thread may call in again.
 */
#include "framework/core/PoolHolder.h"

#include "engine/reflect/Template.h"

std::string PoolHolder::GetKey(const eng::Component* t) {
  return t->gameObject()->name() + "-(PoolElement_No." + std::to_string(t->gameObject()->GetInstanceID()) + ")";
}

eng::Component* PoolHolder::Get(const eng::Component* t, eng::Transform* parent, const eng::Vector3& position,
                                const eng::Quaternion& rotation, const std::string& customKey) {
  std::lock_guard guard(lock_);
  const std::string key = customKey.empty() ? GetKey(t) : customKey;
  // insert reports true just for a new key. try_emplace then leaves a maximum that SetMaxSize
  // stored earlier as it is.
  if (knownKeys.insert(key).second) {
    queuesByKey[key];
    maxSizeByKey.try_emplace(key, 0);
  }
  auto& queue = queuesByKey[key];
  eng::Component* c = nullptr;
  // A queued element destroyed elsewhere is dropped rather than handed out.
  while (c == nullptr && !queue.empty()) {
    c = queue.front().Get();
    queue.pop_front();
  }
  if (c == nullptr) c = eng::Instantiate(t);
  if (c == nullptr) return nullptr;
  // Release depends on this name. A template "Orc" with id 42 gives "Orc-(PoolElement_No.42)";
  // renaming the object while it is out would send it to another queue.
  c->gameObject()->SetName(key);
  c->transform()->SetParent(parent, false);
  c->transform()->SetPosition(position);
  c->transform()->SetRotation(rotation);
  c->gameObject()->SetActive(true);
  return c;
}

void PoolHolder::Release(eng::Component* t, const std::string& customKey) {
  if (t == nullptr) return;
  std::lock_guard guard(lock_);
  const std::string key = customKey.empty() ? t->gameObject()->name() : customKey;
  if (knownKeys.insert(key).second) queuesByKey[key];
  auto& queue = queuesByKey[key];
  // A key that never got a maximum has no limit.
  auto max = maxSizeByKey.find(key);
  const int limit = max == maxSizeByKey.end() ? 0 : max->second;
  // With a maximum of 2 and two elements queued, 2 < 2 fails and the third is destroyed.
  if (limit == 0 || static_cast<int>(queue.size()) < limit) {
    queue.push_back(eng::Ref<eng::Component>(t));
    t->gameObject()->SetActive(false);
  } else {
    eng::Object::Destroy(t->gameObject());
  }
}

void PoolHolder::SetMaxSize(const eng::Component* t, int size, const std::string& customKey) {
  std::lock_guard guard(lock_);
  maxSizeByKey[customKey.empty() ? GetKey(t) : customKey] = size;
}

std::size_t PoolHolder::QueuedCount(const std::string& key) {
  std::lock_guard guard(lock_);
  auto it = queuesByKey.find(key);
  return it == queuesByKey.end() ? 0 : it->second.size();
}

void PoolHolder::OnDestroy() {
  std::lock_guard guard(lock_);
  queuesByKey.clear();
  knownKeys.clear();
}
