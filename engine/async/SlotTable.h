#pragma once
// Entries that come and go in constant time: a removed entry's slot is reused, and a
// (slot, generation) pair held by its owner tells a live entry from a later one in the
// same slot. Callers lock around it themselves.
#include <cstdint>
#include <utility>
#include <vector>

namespace eng::detail {

template <typename T>
class SlotTable {
 public:
  struct Entry {
    T value{};
    std::uint32_t generation = 1;
    bool live = false;
  };

  std::uint32_t Add(T value, std::uint32_t& generation) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(entries_.size());
      entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.value = std::move(value);
    e.live = true;
    generation = e.generation;
    return slot;
  }

  // Takes the entry out (into `out`); false when it went already.
  bool Take(std::uint32_t slot, std::uint32_t generation, T& out) {
    if (slot >= entries_.size()) return false;
    Entry& e = entries_[slot];
    if (!e.live || e.generation != generation) return false;
    TakeAt(slot, out);
    return true;
  }
  // The same by position, for a walk over every slot.
  bool TakeLive(std::size_t slot, T& out) {
    if (slot >= entries_.size() || !entries_[slot].live) return false;
    TakeAt(static_cast<std::uint32_t>(slot), out);
    return true;
  }

  std::size_t size() const { return entries_.size(); }
  const Entry& operator[](std::size_t slot) const { return entries_[slot]; }

 private:
  void TakeAt(std::uint32_t slot, T& out) {
    Entry& e = entries_[slot];
    out = std::move(e.value);
    e.value = T{};
    e.live = false;
    if (++e.generation == 0) e.generation = 1;
    free_.push_back(slot);
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};

}  // namespace eng::detail
