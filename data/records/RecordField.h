#pragma once
// How a stored record declares its members: one ordered table of (name, member pointer).
// The order is the stored order of the binary object format; the names are the JSON names.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/OrderedMap.h"

// Texts, lists and dictionaries of stored records can be null, distinct from empty.
using NullableText = std::optional<std::string>;
template <typename T>
using NullableList = std::optional<std::vector<T>>;
template <typename K, typename V>
using NullableDict = std::optional<eng::OrderedMap<K, V>>;
// A member or element that is itself a record is shared and can be null.
template <typename T>
using RecordRef = std::shared_ptr<T>;

// A record kept as RecordRef<const T> is never changed where it is: a save in flight may hold it
// (and write it later, on another thread). Writable() gives the record to change: the same one
// while nothing else holds it, else a copy that takes its place (copy on write); a new one when
// null. The record must have been made as T, never as const T.
template <typename T>
T& Writable(RecordRef<const T>& ref) {
  if (!ref) {
    ref = std::make_shared<T>();
  } else if (ref.use_count() > 1) {
    ref = std::make_shared<T>(*ref);
  } else {
    // The last other holder let go: our writes come after its reads.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return const_cast<T&>(*ref);
}

template <typename C, typename M>
struct RecordField {
  const char* name;
  M C::*member;
};

template <typename C, typename M>
constexpr RecordField<C, M> Field(const char* name, M C::*member) {
  return {name, member};
}

// A record type: `static constexpr const char* RecordName` and `static constexpr auto Fields()`.
template <typename T>
concept StoredRecord = requires {
  { T::RecordName } -> std::convertible_to<const char*>;
  T::Fields();
};

template <StoredRecord T>
inline constexpr std::size_t kMemberCount = std::tuple_size_v<decltype(T::Fields())>;
