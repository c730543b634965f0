/*
 * Keeps length_ records at the front of a block of capacity_ records and replaces the block when
 * it is too small. Add, AddRange and Resize pass the fence, pick a power-of-two capacity with
 * Grown, and reach Reallocate through Reserve; SetCapacity calls Reallocate directly and can also
 * shrink. Any of these may change data_, so a span or reference taken earlier is valid only until
 * the next reallocation.
 */
#pragma once
// A growable list of plain records in native memory: capacity, add, add range, resize with or
// without clearing, remove at swap-back, clear, and views for jobs. Main-thread methods respect
// the list's fence (ContainerFence.h): anything that writes, resizes or removes first completes
// the jobs reading it, since growing moves the records those jobs' views point at.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/jobs/ContainerFence.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeMemory.h"

namespace eng {

template <typename T>
class NativeList {
  static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain records");

 public:
  NativeList() = default;
  NativeList(int capacity, Allocator allocator, const char* label = "NativeList") : allocator_(allocator), label_(label) {
    // At least one record is reserved, so a list built with capacity 0 still counts as created.
    Reserve(std::max(capacity, 1));
  }
  ~NativeList() { Dispose(); }

  NativeList(NativeList&& o) noexcept { *this = std::move(o); }
  NativeList& operator=(NativeList&& o) noexcept {
    if (this != &o) {
      Dispose();
      data_ = std::exchange(o.data_, nullptr);
      length_ = std::exchange(o.length_, 0);
      capacity_ = std::exchange(o.capacity_, 0);
      allocator_ = o.allocator_;
      label_ = o.label_;
      fence_ = std::move(o.fence_);
      o.fence_ = {};
    }
    return *this;
  }
  NativeList(const NativeList&) = delete;
  NativeList& operator=(const NativeList&) = delete;

  bool IsCreated() const { return data_ != nullptr; }
  int length() const { return length_; }
  int capacity() const { return capacity_; }
  bool IsEmpty() const { return length_ == 0; }

  // Never below the length.
  void SetCapacity(int capacity) {
    fence_.BeforeWrite();
    // With 5 records, SetCapacity(2) gives 5: shrinking stops at the length, and an empty list
    // keeps room for one.
    capacity = std::max({capacity, length_, 1});
    if (capacity != capacity_) Reallocate(capacity);
  }

  T& operator[](int i) {
    fence_.BeforeWrite();
    assert(i >= 0 && i < length_);
    return data_[i];
  }
  const T& operator[](int i) const {
    const_cast<ContainerFence&>(fence_).BeforeRead();
    assert(i >= 0 && i < length_);
    return data_[i];
  }

  void Add(const T& value) {
    fence_.BeforeWrite();
    // A list built with capacity 10 takes its 11th record by moving to Grown(11) = 16. A
    // default-constructed list starts at capacity 0 and gets its first block here.
    if (length_ == capacity_) Reserve(Grown(length_ + 1));
    data_[length_++] = value;
  }
  void AddRange(std::span<const T> values) {
    fence_.BeforeWrite();
    if (values.empty()) return;
    const int n = static_cast<int>(values.size());
    if (length_ + n > capacity_) Reserve(Grown(length_ + n));
    std::memcpy(static_cast<void*>(data_ + length_), values.data(), sizeof(T) * values.size());
    length_ += n;
  }
  void Resize(int length, NativeArrayOptions options = NativeArrayOptions::ClearMemory) {
    fence_.BeforeWrite();
    assert(length >= 0);
    length = std::max(length, 0);
    if (length > capacity_) Reserve(Grown(length));
    // Only the added tail is cleared. Going from 8 records to 3 and then to 5 zeroes slots 3 and
    // 4, which still held old values; with UninitializedMemory those values would show again.
    if (length > length_ && options == NativeArrayOptions::ClearMemory)
      std::memset(static_cast<void*>(data_ + length_), 0, sizeof(T) * static_cast<std::size_t>(length - length_));
    length_ = length;
  }
  // The last record moves into `index`.
  void RemoveAtSwapBack(int index) {
    fence_.BeforeWrite();
    assert(index >= 0 && index < length_);
    if (index < 0 || index >= length_) return;
    // Order is not kept: removing index 1 from a, b, c, d leaves a, d, c. For the last index this
    // is a self-assignment, and only the length changes.
    data_[index] = data_[length_ - 1];
    --length_;
  }
  void Clear() {
    fence_.BeforeWrite();
    // The block and its capacity stay for reuse; Dispose gives them back.
    length_ = 0;
  }

  // The view covers length_ records, not the spare capacity, and does not follow later adds.
  std::span<T> AsArray() {
    fence_.BeforeWrite();
    return {data_, static_cast<std::size_t>(length_)};
  }
  std::span<const T> AsReadOnly() const {
    const_cast<ContainerFence&>(fence_).BeforeRead();
    return {data_, static_cast<std::size_t>(length_)};
  }

  ContainerFence& fence() { return fence_; }

  void Dispose() {
    if (!data_) return;
    fence_.BeforeWrite();
    NativeMemory::Free(data_, allocator_);
    data_ = nullptr;
    length_ = capacity_ = 0;
  }

 private:
  // Smallest power of two that is at least `needed`: 5 gives 8, and 8 stays 8. Doubling keeps the
  // number of copies low when records are added one at a time.
  static int Grown(int needed) {
    int c = 1;
    while (c < needed) c *= 2;
    return c;
  }
  void Reserve(int capacity) {
    if (capacity > capacity_) Reallocate(capacity);
  }
  // Requires capacity >= length_, and callers must have passed the fence already, since the old
  // block is freed here.
  void Reallocate(int capacity) {
    // Allocating before the old block is freed leaves the list unchanged if Allocate throws. With
    // Temp memory the old block lies under the new one, so its space returns only after the new
    // one is freed too.
    T* fresh = static_cast<T*>(NativeMemory::Allocate(sizeof(T) * static_cast<std::size_t>(capacity), alignof(T), allocator_, label_));
    if (length_ > 0) std::memcpy(static_cast<void*>(fresh), data_, sizeof(T) * static_cast<std::size_t>(length_));
    if (data_) NativeMemory::Free(data_, allocator_);
    data_ = fresh;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  int length_ = 0;
  int capacity_ = 0;
  Allocator allocator_ = Allocator::Persistent;
  // Kept as a pointer and passed to each reallocation, so the text must outlive the list and its
  // blocks; a string literal does.
  const char* label_ = "NativeList";
  ContainerFence fence_;
};

}  // namespace eng
