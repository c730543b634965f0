#pragma once
// The JSON form of stored records: an object with the members by name, in declaration order.
// Dictionaries are objects keyed by the key's text (enumeration keys by name). Reading fills a
// new record: members absent from the JSON keep the constructor's values, unknown members are
// ignored, and a value of the wrong kind fails with RecordJsonError. Floats are always written
// finite (JSON has no NaN or infinity) and a null float reads as 0.
//
// Both directions take time linear in the text, whatever the size of an object (a dictionary
// of 100k keys is read and written in milliseconds), and keep the members' order: records in
// declaration order, dictionaries in the order of the text or of the dictionary. Objects are
// built by appending (ordered_json's own insertion looks through every member first), and a
// record's members are found through an index made once per object.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// Appends a member whose key is known not to be there yet.
inline void AppendMember(Json& obj, std::string key, Json value) {
  obj.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

// The members of an object by key; of repeated keys the last one counts.
inline std::unordered_map<std::string_view, const Json*> MemberIndex(const Json& obj) {
  std::unordered_map<std::string_view, const Json*> index;
  const auto& members = obj.get_ref<const Json::object_t&>();
  index.reserve(members.size());
  for (const auto& [key, value] : members) index.insert_or_assign(std::string_view(key), &value);
  return index;
}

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
  std::apply([&](const auto&... f) { (AppendMember(obj, f.name, ToJson(rec.*(f.member))), ...); }, R::Fields());
  return obj;
}

template <StoredRecord R>
std::shared_ptr<R> RecordFromObject(const Json& j, std::string_view where) {
  if (j.is_null()) return nullptr;
  if (!j.is_object()) Fail(where, "expected an object");
  auto rec = std::make_shared<R>();
  const auto members = MemberIndex(j);
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              auto it = members.find(std::string_view(f.name));
              if (it != members.end()) FromJson(*it->second, (*rec).*(f.member), f.name);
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
    obj.get_ref<Json::object_t&>().reserve(v->size());
    // The dictionary's keys are distinct, and so are their texts.
    for (const auto& [k, value] : *v) AppendMember(obj, KeyText(k), ToJson(value));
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
    // A key text given twice: the last value counts, in the first one's place. Two texts of
    // one key ("1" and "01") are refused.
    std::unordered_map<std::string_view, typename Map::key_type> seen;
    seen.reserve(j.size());
    for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
      typename Map::mapped_type m{};
      FromJson(value, m, where);
      if (auto again = seen.find(std::string_view(key)); again != seen.end()) {
        map.insert_or_assign(again->second, std::move(m));
        continue;
      }
      auto k = KeyFromText<typename Map::key_type>(key, where);
      if (!map.try_emplace(k, std::move(m)).second) Fail(where, "repeated key \"" + key + "\"");
      seen.emplace(std::string_view(key), std::move(k));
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

// Builds the parsed value by appending each member to its object, in the order of the text;
// a key given twice stays twice (readers take the last).
class AppendingParser {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  Json& result() { return root_; }

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool v) { return Add(Json(v)); }
  bool number_integer(number_integer_t v) { return Add(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Add(Json(v)); }
  bool number_float(number_float_t v, const string_t&) { return Add(Json(v)); }
  bool string(string_t& v) { return Add(Json(std::move(v))); }
  bool binary(binary_t& v) { return Add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // Places a value in the open container (or as the whole text); returns where it went.
  Json* Place(Json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.get_ref<Json::array_t&>().push_back(std::move(v));
      return &parent.get_ref<Json::array_t&>().back();
    }
    auto& members = parent.get_ref<Json::object_t&>();
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }
  bool Add(Json v) {
    Place(std::move(v));
    return true;
  }
  // A container's own members go into it; its parent grows again only once it is closed.
  bool Open(Json v) {
    open_.push_back(Place(std::move(v)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Json*> open_;
  string_t key_;
};

// Parses a JSON text no deeper than kMaxDepth; throws RecordJsonError naming `what` otherwise.
inline Json ParseText(std::string_view text, std::string_view what) {
  if (!DepthWithin(text, kMaxDepth)) Fail(what, "nested too deep");
  AppendingParser parser;
  if (!Json::sax_parse(text.begin(), text.end(), &parser)) Fail(what, "not valid JSON");
  return std::move(parser.result());
}

// Whether the object names at least one member of the record.
template <StoredRecord R>
bool NamesAnyMember(const Json& obj) {
  if (!obj.is_object()) return false;
  const auto members = MemberIndex(obj);
  return std::apply([&](const auto&... f) { return ((members.count(std::string_view(f.name)) != 0) || ...); },
                    R::Fields());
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
