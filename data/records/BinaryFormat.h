#pragma once
// The binary object format: a record is its member-count byte (255 for null) followed by its
// members in declaration order. Readers accept fewer members than they know (the rest read as
// zero, false or null) and refuse more. Every record type lists its members once in Fields().
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/records/BinaryFormatError.h"
#include "data/records/BinaryReader.h"
#include "data/records/BinaryWriter.h"
#include "data/records/RecordField.h"
#include "engine/math/MathTypes.h"

namespace binfmt {

template <typename T>
struct IsNullableList : std::false_type {};
template <typename E>
struct IsNullableList<std::optional<std::vector<E>>> : std::true_type {};

template <typename T>
struct IsNullableDict : std::false_type {};
template <typename K, typename V>
struct IsNullableDict<std::optional<eng::OrderedMap<K, V>>> : std::true_type {};

template <typename T>
struct IsRecordRef : std::false_type {};
template <StoredRecord R>
struct IsRecordRef<std::shared_ptr<R>> : std::true_type {};

template <typename T>
void WriteValue(BinaryWriter& w, const T& v);
template <typename T>
void ReadValue(BinaryReader& r, T& v);

// Bytes the value takes when written (exact for well-formed texts), so a writer is sized once.
// `kAsSnapshot`: what a snapshot writes, leaving out the records it keeps by reference.
template <bool kAsSnapshot = false, typename T>
std::size_t MeasureValue(const T& v);

template <bool kAsSnapshot = false, StoredRecord T>
std::size_t MeasureRecord(const T* rec) {
  if (!rec) return 1;
  std::size_t n = 1;
  std::apply([&](const auto&... f) { ((n += MeasureValue<kAsSnapshot>(rec->*(f.member))), ...); }, T::Fields());
  return n;
}

template <bool kAsSnapshot, typename T>
std::size_t MeasureValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return 1;
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, NullableText>) {
    return v && !v->empty() ? 8 + v->size() : 4;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v.empty() ? 4 : 8 + v.size();
  } else if constexpr (std::is_same_v<T, eng::Vector2> || std::is_same_v<T, eng::Vector3> ||
                       std::is_same_v<T, eng::Vector4>) {
    return sizeof(float) * T::length();
  } else if constexpr (IsRecordRef<T>::value) {
    if constexpr (kAsSnapshot && std::is_const_v<typename T::element_type>) {
      if (v) return 0;
    }
    return MeasureRecord<kAsSnapshot>(v.get());
  } else if constexpr (IsNullableList<T>::value) {
    std::size_t n = 4;
    if (v) {
      using E = typename T::value_type::value_type;
      if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>)
        n += v->size() * sizeof(E);
      else
        for (const auto& e : *v) n += MeasureValue<kAsSnapshot>(e);
    }
    return n;
  } else if constexpr (IsNullableDict<T>::value) {
    std::size_t n = 4;
    if (v)
      for (const auto& [key, value] : *v) n += MeasureValue<kAsSnapshot>(key) + MeasureValue<kAsSnapshot>(value);
    return n;
  } else {
    static_assert(sizeof(T) == 0, "type has no encoding in the binary object format");
  }
}

template <StoredRecord T>
void WriteRecordMembers(BinaryWriter& w, const T& rec, std::size_t count) {
  w.WriteRecordHeader(static_cast<int>(count));
  std::size_t i = 0;
  std::apply([&](const auto&... f) { ((i++ < count ? WriteValue(w, rec.*(f.member)) : void()), ...); },
             T::Fields());
}

template <StoredRecord T>
void WriteRecord(BinaryWriter& w, const T* rec) {
  if (!rec) {
    w.WriteNullRecord();
    return;
  }
  WriteRecordMembers(w, *rec, kMemberCount<T>);
}

// The member count a record starts with; 255 for a null record. More members than the type
// knows are refused.
template <StoredRecord T>
std::uint8_t ReadMemberCount(BinaryReader& r) {
  static_assert(kMemberCount<T> < 250, "a record holds at most 249 members");
  const std::uint8_t count = r.ReadByte();
  if (count != 255 && count > kMemberCount<T>)
    r.Fail(std::string("invalid member count of ") + T::RecordName + ": " + std::to_string(count) + " (knows " +
           std::to_string(kMemberCount<T>) + ")");
  return count;
}

template <StoredRecord T>
std::shared_ptr<T> ReadRecord(BinaryReader& r) {
  const std::uint8_t count = ReadMemberCount<T>(r);
  if (count == 255) return nullptr;
  // Constructed first, then every member assigned: a member missing from the data is zero,
  // false or null, never the constructor's value.
  auto rec = std::make_shared<T>();
  std::size_t i = 0;
  std::apply(
      [&](const auto&... f) {
        ((i++ < count ? ReadValue(r, (*rec).*(f.member))
                      : void((*rec).*(f.member) = std::remove_reference_t<decltype((*rec).*(f.member))>{})),
         ...);
      },
      T::Fields());
  return rec;
}

// Reading into values that already hold an earlier read (a reused target): texts, lists,
// dictionaries and sub-records keep their memory where the data has the same shape, and the
// result is exactly what a fresh read gives. A sub-record also held elsewhere is never written
// into: it is replaced by a new one. After a throw the target holds part of the data.
template <typename T>
void ReadValueInto(BinaryReader& r, T& v);

template <StoredRecord T>
void ReadRecordInto(BinaryReader& r, std::shared_ptr<T>& rec) {
  using R = std::remove_const_t<T>;
  const std::uint8_t count = ReadMemberCount<R>(r);
  if (count == 255) {
    rec.reset();
    return;
  }
  R* target = nullptr;
  if (rec && rec.use_count() == 1) {
    // No one else holds it, so no one sees it change. (Records kept as RecordRef<const T> are
    // made as T, so refilling the only copy is allowed.) The fence orders our writes after the
    // reads of a holder on another thread that has just let go.
    std::atomic_thread_fence(std::memory_order_acquire);
    target = const_cast<R*>(rec.get());
  } else {
    auto fresh = std::make_shared<R>();
    target = fresh.get();
    rec = std::move(fresh);
  }
  std::size_t i = 0;
  std::apply(
      [&](const auto&... f) {
        ((i++ < count ? ReadValueInto(r, target->*(f.member))
                      : void(target->*(f.member) = std::remove_reference_t<decltype(target->*(f.member))>{})),
         ...);
      },
      R::Fields());
}

// Drops the entries from position `n` on (the last first: no entry moves).
template <typename Map>
void TruncateEntries(Map& map, std::size_t n) {
  while (map.size() > n) map.erase(std::prev(map.end()));
}

template <typename T>
void ReadValueInto(BinaryReader& r, T& v) {
  if constexpr (std::is_same_v<T, NullableText>) {
    r.ReadTextInto(v);
  } else if constexpr (IsRecordRef<T>::value) {
    ReadRecordInto(r, v);
  } else if constexpr (IsNullableList<T>::value) {
    const std::int32_t count = r.ReadCount();
    if (count < 0) {
      v.reset();
      return;
    }
    if (!v) v.emplace();
    v->resize(static_cast<std::size_t>(count));
    for (auto& e : *v) ReadValueInto(r, e);
  } else if constexpr (IsNullableDict<T>::value) {
    using Map = typename T::value_type;
    using K = typename Map::key_type;
    const std::int32_t count = r.ReadCount();
    if (count < 0) {
      v.reset();
      return;
    }
    if (!v) v.emplace();
    Map& map = *v;
    const auto n = static_cast<std::size_t>(count);
    // While every key is the one already at its position, values are read in place; from the
    // first other key on, the old entries go and the rest are added as a fresh read adds them.
    bool inPlace = true;
    std::string scratch;
    for (std::size_t k = 0; k < n; ++k) {
      K key{};
      if constexpr (std::is_same_v<K, std::string>) {
        const std::string_view text = r.ReadKeyText(scratch);
        if (inPlace && k < map.size() && map.EntryAt(k).first == text) {
          ReadValueInto(r, map.EntryAt(k).second);
          continue;
        }
        key.assign(text);
      } else {
        ReadValue(r, key);
        if (inPlace && k < map.size() && map.EntryAt(k).first == key) {
          ReadValueInto(r, map.EntryAt(k).second);
          continue;
        }
      }
      if (inPlace) {
        TruncateEntries(map, k);
        inPlace = false;
      }
      typename Map::mapped_type value{};
      ReadValue(r, value);
      if (!map.try_emplace(key, std::move(value)).second) r.Fail("repeated dictionary key");
    }
    TruncateEntries(map, n);
  } else {
    ReadValue(r, v);  // numbers and vectors: nothing to keep
  }
}

template <typename T>
void WriteValue(BinaryWriter& w, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    w.WriteBool(v);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    w.WriteInt32(v);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    w.WriteInt64(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.WriteFloat(v);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) == 4, "stored enumerations have int values");
    w.WriteInt32(static_cast<std::int32_t>(v));
  } else if constexpr (std::is_same_v<T, NullableText>) {
    w.WriteText(v);
  } else if constexpr (std::is_same_v<T, eng::Vector2> || std::is_same_v<T, eng::Vector3> ||
                       std::is_same_v<T, eng::Vector4>) {
    for (int k = 0; k < T::length(); ++k) w.WriteFloat(v[k]);
  } else if constexpr (IsRecordRef<T>::value) {
    using R = typename T::element_type;
    if constexpr (std::is_const_v<R>) {
      // A record that never changes once stored: a snapshot keeps it and writes it later.
      if (v && w.SharesStoredOnce()) {
        w.ShareRecord(
            v, [](BinaryWriter& out, const void* rec) { WriteRecord(out, static_cast<R*>(rec)); },
            [](const void* rec) { return MeasureRecord(static_cast<R*>(rec)); });
        return;
      }
    }
    WriteRecord(w, v.get());
  } else if constexpr (IsNullableList<T>::value) {
    if (!v) {
      w.WriteCount(-1);
      return;
    }
    w.WriteCount(static_cast<std::int64_t>(v->size()));
    for (const auto& e : *v) WriteValue(w, e);
  } else if constexpr (IsNullableDict<T>::value) {
    if (!v) {
      w.WriteCount(-1);
      return;
    }
    w.WriteCount(static_cast<std::int64_t>(v->size()));
    for (const auto& [key, value] : *v) {
      WriteValue(w, key);
      WriteValue(w, value);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.WriteText(std::string_view(v));  // dictionary keys
  } else {
    static_assert(sizeof(T) == 0, "type has no encoding in the binary object format");
  }
}

template <typename T>
void ReadValue(BinaryReader& r, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    v = r.ReadBool();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    v = r.ReadInt32();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    v = r.ReadInt64();
  } else if constexpr (std::is_same_v<T, float>) {
    v = r.ReadFloat();
  } else if constexpr (std::is_enum_v<T>) {
    v = static_cast<T>(r.ReadInt32());
  } else if constexpr (std::is_same_v<T, NullableText>) {
    v = r.ReadText();
  } else if constexpr (std::is_same_v<T, eng::Vector2> || std::is_same_v<T, eng::Vector3> ||
                       std::is_same_v<T, eng::Vector4>) {
    for (int k = 0; k < T::length(); ++k) v[k] = r.ReadFloat();
  } else if constexpr (IsRecordRef<T>::value) {
    v = ReadRecord<std::remove_const_t<typename T::element_type>>(r);
  } else if constexpr (IsNullableList<T>::value) {
    const std::int32_t count = r.ReadCount();
    if (count < 0) {
      v.reset();
      return;
    }
    typename T::value_type list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
      list.emplace_back();
      ReadValue(r, list.back());
    }
    v = std::move(list);
  } else if constexpr (IsNullableDict<T>::value) {
    using Map = typename T::value_type;
    const std::int32_t count = r.ReadCount();
    if (count < 0) {
      v.reset();
      return;
    }
    Map map;
    map.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
      typename Map::key_type key{};
      ReadValue(r, key);
      typename Map::mapped_type value{};
      ReadValue(r, value);
      if (!map.try_emplace(key, std::move(value)).second) r.Fail("repeated dictionary key");
    }
    v = std::move(map);
  } else if constexpr (std::is_same_v<T, std::string>) {
    NullableText t = r.ReadText();
    if (!t) r.Fail("null dictionary key");
    v = std::move(*t);
  } else {
    static_assert(sizeof(T) == 0, "type has no encoding in the binary object format");
  }
}

}  // namespace binfmt

// Whole records to and from bytes. A null record is the single byte 255.
template <StoredRecord T>
std::vector<std::uint8_t> Serialize(const T* record) {
  BinaryWriter w(binfmt::MeasureRecord(record));
  binfmt::WriteRecord(w, record);
  return w.Take();
}
template <StoredRecord T>
std::vector<std::uint8_t> Serialize(const std::shared_ptr<T>& record) {
  return Serialize(record.get());
}
template <StoredRecord T>
std::vector<std::uint8_t> Serialize(const T& record) {
  return Serialize(&record);
}
// Only the first `memberCount` members, as an older build of the game wrote the record.
template <StoredRecord T>
std::vector<std::uint8_t> SerializeFirstMembers(const T& record, std::size_t memberCount) {
  BinaryWriter w;
  binfmt::WriteRecordMembers(w, record, memberCount < kMemberCount<T> ? memberCount : kMemberCount<T>);
  return w.Take();
}

// Null for a null record; throws BinaryFormatError on malformed data. Bytes after the
// top-level record are not examined.
template <StoredRecord T>
std::shared_ptr<T> Deserialize(std::span<const std::uint8_t> bytes) {
  BinaryReader r(bytes);
  return binfmt::ReadRecord<T>(r);
}

// As Deserialize, but the bytes must hold exactly one record with nothing after it (a stored
// file is exactly one record).
template <StoredRecord T>
std::shared_ptr<T> DeserializeExact(std::span<const std::uint8_t> bytes) {
  BinaryReader r(bytes);
  auto rec = binfmt::ReadRecord<T>(r);
  if (r.remaining() != 0) r.Fail(std::to_string(r.remaining()) + " bytes after the record");
  return rec;
}

// Reads into `record`, keeping the memory of what it holds from an earlier read (see
// ReadRecordInto): afterwards it is the record Deserialize() gives. Throws as Deserialize() does.
template <StoredRecord T>
void DeserializeInto(std::span<const std::uint8_t> bytes, std::shared_ptr<T>& record) {
  BinaryReader r(bytes);
  binfmt::ReadRecordInto(r, record);
}

// A deep copy (sub-records are shared between copies of a record, so copy through bytes).
template <StoredRecord T>
std::shared_ptr<T> CloneRecord(const T& record) {
  return Deserialize<T>(Serialize(record));
}

// The per-record formatter: forwards to the generic writer and reader.
template <StoredRecord T>
struct RecordFormatter {
  static void Serialize(BinaryWriter& w, const std::shared_ptr<T>& value) { binfmt::WriteRecord(w, value.get()); }
  static void Deserialize(BinaryReader& r, std::shared_ptr<T>& value) { value = binfmt::ReadRecord<T>(r); }
};
