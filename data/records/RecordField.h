#pragma once
// How a stored record declares its members: one ordered table of (name, member pointer).
// The order is the stored order of the binary object format; the names are the JSON names.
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
