/*
 * Hands out ids from one atomic counter and keeps, under one mutex, a separate list of released
 * ids per listener, so one backend's collecting takes nothing from another.
 */
#include "engine/core/GpuMirror.h"

#include <mutex>
#include <unordered_map>

namespace eng {

namespace {

std::atomic<std::uint64_t> gNextId{1};

struct Listeners {
  std::mutex mutex;
  int next = 1;
  std::unordered_map<int, std::vector<std::uint64_t>> released;
};
Listeners& Table() {
  static Listeners* t = new Listeners;  // never destroyed: data may die during exit
  return *t;
}

}  // namespace

std::uint64_t GpuMirror::NextId() { return gNextId.fetch_add(1, std::memory_order_relaxed); }

int GpuMirror::Listen() {
  Listeners& t = Table();
  std::lock_guard lock(t.mutex);
  const int id = t.next++;
  // Indexing creates the empty list; Released appends only to lists that already exist.
  t.released[id];
  listeners_.fetch_add(1, std::memory_order_release);
  return id;
}

void GpuMirror::StopListening(int listener) {
  Listeners& t = Table();
  std::lock_guard lock(t.mutex);
  if (t.released.erase(listener) != 0) listeners_.fetch_sub(1, std::memory_order_release);
}

void GpuMirror::TakeReleased(int listener, std::vector<std::uint64_t>& out) {
  out.clear();
  Listeners& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.released.find(listener);
  // The swap empties the stored list but keeps its entry, so later releases still reach this
  // listener.
  if (it != t.released.end()) out.swap(it->second);
}

void GpuMirror::Released(std::uint64_t id) {
  Listeners& t = Table();
  std::lock_guard lock(t.mutex);
  for (auto& [listener, ids] : t.released) ids.push_back(id);
}

}  // namespace eng
