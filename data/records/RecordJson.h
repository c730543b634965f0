#pragma once
// The JSON form of stored records: an object with the members by name, in declaration order.
// Dictionaries are objects keyed by the key's text (enumeration keys by name). Reading fills a
// new record: members absent from the JSON keep the constructor's values, unknown members are
// ignored, and a value of the wrong kind fails with RecordJsonError. Floats are always written
// finite (JSON has no NaN or infinity) and a null float reads as 0.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/records/BinaryFormat.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Utf.h"
#include "engine/reflect/JsonLimits.h"

class RecordJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace recjson {

using Json = nlohmann::ordered_json;

template <typename T>
Json ToJson(const T& v);
template <typename T>
void FromJson(const Json& j, T& v, std::string_view where);

[[noreturn]] inline void Fail(std::string_view where, std::string_view what) {
  throw RecordJsonError(std::string(where) + ": " + std::string(what));
}

template <typename K>
std::string KeyText(const K& k) {
  if constexpr (std::is_same_v<K, std::string>) {
    return k;
  } else if constexpr (std::is_enum_v<K>) {
    if constexpr (eng::HasEnumTable<K>)
      return eng::EnumToString(k);
    else
      return std::to_string(static_cast<long long>(k));
  } else {
    return std::to_string(k);
  }
}

template <typename K>
K KeyFromText(const std::string& s, std::string_view where) {
  if constexpr (std::is_same_v<K, std::string>) {
    return s;
  } else if constexpr (std::is_enum_v<K>) {
    if constexpr (eng::HasEnumTable<K>) {
      if (auto v = eng::EnumTableOf<K>().ParseNameOrNumber(s)) return *v;
      Fail(where, "unknown key \"" + s + "\"");
    } else {
      return static_cast<K>(KeyFromText<std::underlying_type_t<K>>(s, where));
    }
  } else {
    K n{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || p != s.data() + s.size()) Fail(where, "key \"" + s + "\" is not a number");
    return n;
  }
}

template <StoredRecord R>
Json RecordObject(const R& rec) {
  Json obj = Json::object();
  std::apply([&](const auto&... f) { ((obj[f.name] = ToJson(rec.*(f.member))), ...); }, R::Fields());
  return obj;
}

template <StoredRecord R>
std::shared_ptr<R> RecordFromObject(const Json& j, std::string_view where) {
  if (j.is_null()) return nullptr;
  if (!j.is_object()) Fail(where, "expected an object");
  auto rec = std::make_shared<R>();
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              auto it = j.find(f.name);
              if (it != j.end()) FromJson(*it, (*rec).*(f.member), f.name);
            }(),
            ...);
      },
      R::Fields());
  return rec;
}

template <typename Int>
Int IntegerFromJson(const Json& j, std::string_view where) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Fail(where, "number out of range");
      return static_cast<Int>(u);
    }
    auto n = j.get<std::int64_t>();
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max()) Fail(where, "number out of range");
    return static_cast<Int>(n);
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (std::floor(d) != d || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d >= -static_cast<double>(std::numeric_limits<Int>::min()))
      Fail(where, "not an integer in range");
    return static_cast<Int>(d);
  }
  Fail(where, "expected a number");
}

// JSON has no NaN or infinity: NaN is written as 0, an infinity as the largest float of its
// sign, so that every record written reads back.
inline float FiniteFloat(float v) {
  if (std::isnan(v)) return 0.f;
  if (std::isinf(v)) return v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  return v;
}

template <typename T>
Json ToJson(const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                std::is_same_v<T, std::string>) {
    return Json(v);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(FiniteFloat(v));
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_same_v<T, NullableText>) {
    return v ? Json(*v) : Json(nullptr);
  } else if constexpr (binfmt::IsRecordRef<T>::value) {
    return v ? recjson::RecordObject(*v) : Json(nullptr);
  } else if constexpr (binfmt::IsNullableList<T>::value) {
    if (!v) return Json(nullptr);
    Json arr = Json::array();
    for (const auto& e : *v) arr.push_back(ToJson(e));
    return arr;
  } else if constexpr (binfmt::IsNullableDict<T>::value) {
    if (!v) return Json(nullptr);
    Json obj = Json::object();
    for (const auto& [k, value] : *v) obj[KeyText(k)] = ToJson(value);
    return obj;
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form");
  }
}

template <typename T>
void FromJson(const Json& j, T& v, std::string_view where) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Fail(where, "expected true or false");
    v = j.get<bool>();
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
    v = IntegerFromJson<T>(j, where);
  } else if constexpr (std::is_same_v<T, float>) {
    // Null is what earlier writers made of a non-finite value; it reads as 0.
    if (j.is_null()) {
      v = 0.f;
      return;
    }
    if (!j.is_number()) Fail(where, "expected a number");
    const double d = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    v = std::isnan(d) ? 0.f : static_cast<float>(std::clamp(d, -kMax, kMax));
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_string()) {
      v = KeyFromText<T>(j.get<std::string>(), where);
    } else {
      v = static_cast<T>(IntegerFromJson<std::underlying_type_t<T>>(j, where));
    }
  } else if constexpr (std::is_same_v<T, NullableText>) {
    if (j.is_null())
      v.reset();
    else if (j.is_string())
      v = eng::SanitizeUtf8(j.get_ref<const std::string&>());
    else
      Fail(where, "expected a text or null");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) Fail(where, "expected a text");
    v = j.get<std::string>();
  } else if constexpr (binfmt::IsRecordRef<T>::value) {
    v = recjson::RecordFromObject<std::remove_const_t<typename T::element_type>>(j, where);
  } else if constexpr (binfmt::IsNullableList<T>::value) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_array()) Fail(where, "expected an array or null");
    typename T::value_type list;
    list.reserve(j.size());
    for (const auto& e : j) {
      list.emplace_back();
      FromJson(e, list.back(), where);
    }
    v = std::move(list);
  } else if constexpr (binfmt::IsNullableDict<T>::value) {
    using Map = typename T::value_type;
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_object()) Fail(where, "expected an object or null");
    Map map;
    map.reserve(j.size());
    for (const auto& [key, value] : j.items()) {
      typename Map::mapped_type m{};
      FromJson(value, m, where);
      if (!map.try_emplace(KeyFromText<typename Map::key_type>(key, where), std::move(m)).second)
        Fail(where, "repeated key \"" + key + "\"");
    }
    v = std::move(map);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form");
  }
}

}  // namespace recjson

namespace recjson {

// No record nests deeper than this; text nested deeper is refused before it is parsed (a reply
// nested millions of levels deep takes long to parse and to free).
inline constexpr int kMaxDepth = 64;

// Whether the arrays and objects of the JSON text nest at most `maxDepth` deep (texts skipped).
inline bool DepthWithin(std::string_view text, int maxDepth) { return eng::JsonDepthWithin(text, maxDepth); }

// Parses a JSON text no deeper than kMaxDepth; throws RecordJsonError naming `what` otherwise.
inline Json ParseText(std::string_view text, std::string_view what) {
  if (!DepthWithin(text, kMaxDepth)) Fail(what, "nested too deep");
  auto j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) Fail(what, "not valid JSON");
  return j;
}

// Whether the object names at least one member of the record.
template <StoredRecord R>
bool NamesAnyMember(const Json& obj) {
  if (!obj.is_object()) return false;
  return std::apply([&](const auto&... f) { return (obj.contains(f.name) || ...); }, R::Fields());
}

}  // namespace recjson

template <StoredRecord T>
nlohmann::ordered_json RecordToJson(const T& record) {
  return recjson::RecordObject(record);
}
template <StoredRecord T>
std::string RecordToJsonText(const T& record) {
  return recjson::RecordObject(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
// Null for the JSON text "null"; throws RecordJsonError on malformed JSON, nesting deeper than
// any record, or a value of the wrong kind.
template <StoredRecord T>
std::shared_ptr<T> RecordFromJsonText(std::string_view text) {
  return recjson::RecordFromObject<T>(recjson::ParseText(text, T::RecordName), T::RecordName);
}
