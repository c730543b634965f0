#pragma once
// Queues of free list elements under text keys, with an optional maximum per key (0: no
// limit). Get, Release, SetMaxSize and the destruction hook hold one lock.
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"

class PoolHolder : public MonoSingleton<PoolHolder> {
 public:
  // "<name>-(PoolElement_No.<instance id of its object>)"
  static std::string GetKey(const eng::Component* t);

  eng::Component* Get(const eng::Component* t, eng::Transform* parent, const eng::Vector3& position,
                      const eng::Quaternion& rotation, const std::string& customKey = {});
  template <typename T>
  T* Get(const T* t, eng::Transform* parent, const eng::Vector3& position, const eng::Quaternion& rotation,
         const std::string& customKey = {}) {
    return dynamic_cast<T*>(Get(static_cast<const eng::Component*>(t), parent, position, rotation, customKey));
  }
  void Release(eng::Component* t, const std::string& customKey = {});
  void SetMaxSize(const eng::Component* t, int size, const std::string& customKey = {});

  std::size_t QueuedCount(const std::string& key);

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::recursive_mutex lock_;
  std::map<std::string, std::deque<eng::Ref<eng::Component>>> queuesByKey;
  std::map<std::string, int> maxSizeByKey;
  std::set<std::string> knownKeys;
};
