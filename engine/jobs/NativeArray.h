/*
 * Owns one block from NativeMemory and releases it through whichever comes first: the destructor,
 * assignment over it, or a Dispose call. A null data_ marks an array that owns nothing, so
 * releasing twice is harmless. Element access, views and the copying calls go through fence_
 * before touching the records, and a move carries the fence along with the block it guards.
 */
#pragma once
// A fixed-length array of plain records in native memory (see NativeMemory.h for lifetimes).
// Move-only; destroying it frees the memory. Jobs take `AsSpan()` / `AsReadOnly()` views; the
// array's own methods are for the main thread and respect its fence (ContainerFence.h).
#include <cassert>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/jobs/ContainerFence.h"
#include "engine/jobs/NativeMemory.h"

namespace eng {

template <typename T>
class NativeArray {
  // Records are filled by memset and memcpy and freed without running destructors, which is valid
  // only for trivially copyable types.
  static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain records");

 public:
  NativeArray() = default;
  NativeArray(int length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory,
              const char* label = "NativeArray")
      : allocator_(allocator) {
    assert(length >= 0);
    length_ = length < 0 ? 0 : length;
    // A length of 0 still gets a non-null pointer from Allocate, so IsCreated is true for an empty
    // array and false only for a default-constructed, moved-from or disposed one.
    data_ = static_cast<T*>(NativeMemory::Allocate(sizeof(T) * static_cast<std::size_t>(length_), alignof(T), allocator, label));
    if (options == NativeArrayOptions::ClearMemory && length_ > 0) std::memset(static_cast<void*>(data_), 0, sizeof(T) * length_);
  }
  // Clearing is skipped because the memcpy overwrites every record: 5 floats ask for 20 bytes and
  // copy 20.
  NativeArray(std::span<const T> from, Allocator allocator, const char* label = "NativeArray")
      : NativeArray(static_cast<int>(from.size()), allocator, NativeArrayOptions::UninitializedMemory, label) {
    if (!from.empty()) std::memcpy(static_cast<void*>(data_), from.data(), sizeof(T) * from.size());
  }
  ~NativeArray() { Dispose(); }

  // The member initializers have already made this array empty, so the Dispose inside the
  // assignment returns at once.
  NativeArray(NativeArray&& o) noexcept { *this = std::move(o); }
  NativeArray& operator=(NativeArray&& o) noexcept {
    if (this != &o) {
      // The old block has to go before data_ is overwritten, as nothing else points to it.
      Dispose();
      data_ = std::exchange(o.data_, nullptr);
      length_ = std::exchange(o.length_, 0);
      allocator_ = o.allocator_;
      fence_ = std::move(o.fence_);
      o.fence_ = {};
    }
    return *this;
  }
  NativeArray(const NativeArray&) = delete;
  NativeArray& operator=(const NativeArray&) = delete;

  bool IsCreated() const { return data_ != nullptr; }
  int length() const { return length_; }
  Allocator allocator() const { return allocator_; }

  // Overload choice follows constness, not use: reading through a non-const array still counts as
  // a write to the fence. Use AsReadOnly or a const reference to read alongside jobs that also
  // read.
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

  // Views for jobs: taking a writable view on the main thread counts as a write.
  std::span<T> AsSpan() {
    fence_.BeforeWrite();
    return {data_, static_cast<std::size_t>(length_)};
  }
  std::span<const T> AsReadOnly() const {
    const_cast<ContainerFence&>(fence_).BeforeRead();
    return {data_, static_cast<std::size_t>(length_)};
  }
  void CopyFrom(std::span<const T> from) {
    fence_.BeforeWrite();
    assert(static_cast<int>(from.size()) == length_);
    if (!from.empty()) std::memcpy(static_cast<void*>(data_), from.data(), sizeof(T) * from.size());
  }

  ContainerFence& fence() { return fence_; }

  void Dispose() {
    if (!data_) return;
    // Jobs may still hold views of the block, so the fence comes before the free.
    fence_.BeforeWrite();
    NativeMemory::Free(data_, allocator_);
    data_ = nullptr;
    length_ = 0;
  }
  // Job lifetime: frees once `job` has completed.
  void Dispose(JobHandle job) {
    if (!data_) return;
    // The fence is not consulted here, so `job` must cover every job that still uses the block.
    // Ownership passes to NativeMemory and this array is empty at once.
    NativeMemory::FreeAfter(data_, allocator_, job);
    data_ = nullptr;
    length_ = 0;
    fence_ = {};
  }

 private:
  T* data_ = nullptr;
  int length_ = 0;
  Allocator allocator_ = Allocator::Persistent;
  ContainerFence fence_;
};

}  // namespace eng
