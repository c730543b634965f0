#pragma once
// Entries that come and go in constant time: a removed entry's slot is reused, and a
// (slot, generation) pair held by its owner tells a live entry from a later one in the same
// slot. The one table behind the World's objects, the tweens, cancellation registrations and
// the main-thread queue's sources. Callers lock around it themselves.
//
// Generations: each slot counts its own by default (never 0). A table given a generation
// source draws every new entry's generation from it instead (the World's process-wide counter,
// so a handle of an ended World never resolves in the next), and a removed entry reads 0.
// Slot 0 can be kept empty, so that a zero handle is no entry.
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

template <typename T>
class SlotTable {
 public:
  struct Entry {
    T value{};
    std::uint32_t generation = 1;
    bool live = false;
  };
  using GenerationSource = std::uint32_t (*)();

  SlotTable() = default;
  explicit SlotTable(bool keepSlotZeroEmpty, GenerationSource source = nullptr)
      : source_(source), reserved_(keepSlotZeroEmpty ? 1u : 0u) {
    if (keepSlotZeroEmpty) entries_.emplace_back();
  }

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
    if (source_) e.generation = source_();
    generation = e.generation;
    return slot;
  }

  // The live entry's value, or null when the slot holds no entry of that generation.
  T* Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot < reserved_ || slot >= entries_.size()) return nullptr;
    Entry& e = entries_[slot];
    return e.live && e.generation == generation ? &e.value : nullptr;
  }
  const T* Find(std::uint32_t slot, std::uint32_t generation) const {
    return const_cast<SlotTable*>(this)->Find(slot, generation);
  }
  // A live entry by its slot alone (its owner knows it is live).
  T& At(std::uint32_t slot) { return entries_[slot].value; }

  // Takes the entry out (into `out`); false when it went already.
  bool Take(std::uint32_t slot, std::uint32_t generation, T& out) {
    if (Find(slot, generation) == nullptr) return false;
    TakeAt(slot, out);
    return true;
  }
  // The same by position, for a walk over every slot.
  bool TakeLive(std::size_t slot, T& out) {
    if (slot < reserved_ || slot >= entries_.size() || !entries_[slot].live) return false;
    TakeAt(static_cast<std::uint32_t>(slot), out);
    return true;
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t liveCount() const { return entries_.size() - free_.size() - reserved_; }
  const Entry& operator[](std::size_t slot) const { return entries_[slot]; }
  // Drops every entry (their values are destroyed in slot order).
  void Clear() {
    entries_.resize(reserved_);
    free_.clear();
  }

 private:
  void TakeAt(std::uint32_t slot, T& out) {
    Entry& e = entries_[slot];
    out = std::move(e.value);
    e.value = T{};
    e.live = false;
    if (source_) {
      e.generation = 0;
    } else if (++e.generation == 0) {
      e.generation = 1;
    }
    free_.push_back(slot);
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  GenerationSource source_ = nullptr;
  std::uint32_t reserved_ = 0;
};

}  // namespace eng
