/*
 * Moves values between JSON and typed fields in two layers. FieldTable walks the fields of a type,
 * and a field hands its value to the FieldCodec chosen at compile time by the value's type; codecs
 * of containers, optionals and nested structs call further codecs, so the recursion follows the
 * type. A read fails through ctx.Fail, which throws FieldError, and the FieldPathScope objects on
 * the way down build the path it reports. References are bound only after the tree is built: their
 * codec queues a step that writes into the field later, so containers must not move elements in
 * between.
 */
#pragma once
// The value codecs of the field tables and the bodies of the table operations: reading from
// JSON (with errors that name the file and the field path), writing to JSON and copying.
// Included by the units that read, write or copy fields, or that build a table through
// FieldTableOf<T>(); a component header includes only FieldTable.h.
//
// A codec for another kind of value specialises FieldCodec<V> with
//   template <typename J> static void Read(const J& j, V& v, ReadContext& ctx);
//   static OrderedJson Write(const V& v, const WriteContext& ctx);
//   static void Copy(const V& from, V& to, const CopyContext& ctx);
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/FieldTable.h"

namespace eng {

// ---------------------------------------------------------------- field operations

namespace detail {
// The JSON goes straight into the member itself, so a nested struct keeps the current value of an
// optional field that the JSON leaves out.
template <typename T, typename V>
void MemberField<T, V>::Read(const Json& j, T& obj, ReadContext& ctx) const {
  static_assert(sizeof(FieldCodec<V>) > 0, "no field codec for this member type");
  FieldCodec<V>::Read(j, obj.*member_, ctx);
}
template <typename T, typename V>
void MemberField<T, V>::Read(const OrderedJson& j, T& obj, ReadContext& ctx) const {
  FieldCodec<V>::Read(j, obj.*member_, ctx);
}
template <typename T, typename V>
OrderedJson MemberField<T, V>::Write(const T& obj, const WriteContext& ctx) const {
  return FieldCodec<V>::Write(obj.*member_, ctx);
}
template <typename T, typename V>
void MemberField<T, V>::Copy(const T& from, T& to, const CopyContext& ctx) const {
  FieldCodec<V>::Copy(from.*member_, to.*member_, ctx);
}

template <typename T, typename V>
void PropertyField<T, V>::Read(const Json& j, T& obj, ReadContext& ctx) const {
  ReadImpl(j, obj, ctx);
}
template <typename T, typename V>
void PropertyField<T, V>::Read(const OrderedJson& j, T& obj, ReadContext& ctx) const {
  ReadImpl(j, obj, ctx);
}
template <typename T, typename V>
OrderedJson PropertyField<T, V>::Write(const T& obj, const WriteContext& ctx) const {
  return FieldCodec<V>::Write(get_(obj), ctx);
}
// Starts from the target's current value, copies the source's over it and passes the result
// through the setter, so whatever the setter does happens on a copy as well.
template <typename T, typename V>
void PropertyField<T, V>::Copy(const T& from, T& to, const CopyContext& ctx) const {
  V v = get_(to);
  FieldCodec<V>::Copy(get_(from), v, ctx);
  set_(to, std::move(v));
}
// A property is reached only through its getter and setter, so a local value is read and then set.
// It starts from the getter's value so that partial JSON keeps the rest, and the setter does not
// run when the read fails.
template <typename T, typename V>
template <typename J>
void PropertyField<T, V>::ReadImpl(const J& j, T& obj, ReadContext& ctx) const {
  V v = get_(obj);
  FieldCodec<V>::Read(j, v, ctx);
  set_(obj, std::move(v));
}

// Hands the derived object, seen as its base B, to the wrapped field f_, so inherited fields need
// no writing code of their own.
template <typename T, typename B>
OrderedJson BaseField<T, B>::Write(const T& obj, const WriteContext& ctx) const {
  return f_->Write(static_cast<const B&>(obj), ctx);
}
}  // namespace detail

// Goes through the fields in table order, not in the JSON's, so setters run in the same order
// whatever the file looks like. An absent optional field is left as it is; a required one fails
// under its own path. A failure can leave earlier fields already read.
template <typename T>
template <typename J>
void FieldTable<T>::Read(const J& j, T& obj, ReadContext& ctx) const {
  if (!j.is_object()) ctx.Fail("expected an object, got " + JsonTypeName(j));
  std::size_t matched = 0;
  for (const auto& f : fields_) {
    auto it = j.find(f->name());
    if (it == j.end()) {
      if (f->required()) {
        FieldPathScope scope(ctx, f->name());
        ctx.Fail("required field is missing");
      }
      continue;
    }
    ++matched;
    FieldPathScope scope(ctx, f->name());
    f->Read(*it, obj, ctx);
  }
  // A match count below the key count means that at least one key has no field. With 5 keys and 4
  // matches this second pass finds the stray key and names it; when the counts agree it is
  // skipped.
  if (matched < j.size() && ctx.unknown == UnknownFields::Error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!Find(it.key())) {
        FieldPathScope scope(ctx, it.key());
        ctx.Fail("unknown field");
      }
    }
  }
}
// Fields are written even when they hold defaults, in table order, which OrderedJson keeps.
template <typename T>
OrderedJson FieldTable<T>::Write(const T& obj, const WriteContext& ctx) const {
  OrderedJson out = OrderedJson::object();
  for (const auto& f : fields_) out[f->name()] = f->Write(obj, ctx);
  return out;
}
template <typename T>
void FieldTable<T>::Copy(const T& from, T& to, const CopyContext& ctx) const {
  for (const auto& f : fields_) f->Copy(from, to, ctx);
}

// ---------------------------------------------------------------- entry points

// Reads the fields of a plain struct (or a component) from a JSON object. Throws FieldError.
template <typename T, typename J>
void ReadFields(const J& j, T& obj, ReadContext& ctx) {
  FieldTableOf<T>().Read(j, obj, ctx);
}
template <typename T, typename J>
void ReadFields(const J& j, T& obj, std::string source, UnknownFields unknown = UnknownFields::Error) {
  ReadContext ctx;
  ctx.source = std::move(source);
  ctx.unknown = unknown;
  ReadFields(j, obj, ctx);
}
// Same, without exceptions: false with the error text.
template <typename T, typename J>
bool TryReadFields(const J& j, T& obj, std::string source, std::string& error,
                   UnknownFields unknown = UnknownFields::Error) {
  // Only FieldError becomes a result; other exceptions pass through. On false, obj may already
  // hold the fields read before the error.
  try {
    ReadFields(j, obj, std::move(source), unknown);
    return true;
  } catch (const FieldError& e) {
    error = e.what();
    return false;
  }
}

// Parses a JSON file (ordered, so written-back files keep their order). False with an
// error that names the file.
bool ReadJsonFile(const std::filesystem::path& file, OrderedJson& out, std::string& error);

// Reads a JSON file into `obj`.
template <typename T>
bool ReadFieldsFromFile(const std::filesystem::path& file, T& obj, std::string& error,
                        UnknownFields unknown = UnknownFields::Error) {
  OrderedJson j;
  if (!ReadJsonFile(file, j, error)) return false;
  return TryReadFields(j, obj, file.string(), error, unknown);
}

template <typename T>
OrderedJson WriteFields(const T& obj, const WriteContext& ctx = {}) {
  return FieldTableOf<T>().Write(obj, ctx);
}

// Copies every declared field; references into the source tree are remapped when asked.
template <typename T>
void CopyFields(const T& from, T& to, const CopyContext& ctx = {}) {
  FieldTableOf<T>().Copy(from, to, ctx);
}

// ---------------------------------------------------------------- codecs

template <>
struct FieldCodec<bool> {
  template <typename J>
  static void Read(const J& j, bool& v, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonTypeName(j));
    v = j.template get<bool>();
  }
  static OrderedJson Write(bool v, const WriteContext&) { return v; }
  static void Copy(bool from, bool& to, const CopyContext&) { to = from; }
};

// Covers the integer types of every width. bool is left out because is_integral counts it too, and
// its own codec above handles it.
template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  template <typename J>
  static void Read(const J& j, V& v, ReadContext& ctx) {
    // The JSON library holds parsed non-negative integers as unsigned and answers true to
    // is_number_integer for them as well, so the unsigned case comes first. For a uint8_t field
    // 255 passes and 256 fails before the cast could wrap it.
    if (j.is_number_unsigned()) {
      const auto u = j.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) ctx.Fail("number out of range");
      v = static_cast<V>(u);
    } else if (j.is_number_integer()) {
      // Reached by negative numbers and by signed values put into the JSON from code, which is why
      // an unsigned field still needs both checks.
      const auto i = j.template get<std::int64_t>();
      if constexpr (std::is_unsigned_v<V>) {
        if (i < 0) ctx.Fail("number out of range");
        if (static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
          ctx.Fail("number out of range");
      } else {
        if (i < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
            i > static_cast<std::int64_t>(std::numeric_limits<V>::max()))
          ctx.Fail("number out of range");
      }
      v = static_cast<V>(i);
    } else if (j.is_number_float()) {
      // 3.0 is refused too, since the JSON type counts and not the value.
      ctx.Fail("expected a whole number, got " + j.dump());
    } else {
      ctx.Fail("expected a whole number, got " + JsonTypeName(j));
    }
  }
  static OrderedJson Write(V v, const WriteContext&) { return v; }
  static void Copy(V from, V& to, const CopyContext&) { to = from; }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  template <typename J>
  static void Read(const J& j, V& v, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(j));
    v = j.template get<V>();
  }
  static OrderedJson Write(V v, const WriteContext&) { return v; }
  static void Copy(V from, V& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  template <typename J>
  static void Read(const J& j, std::string& v, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, got " + JsonTypeName(j));
    v = j.template get<std::string>();
  }
  static OrderedJson Write(const std::string& v, const WriteContext&) { return v; }
  static void Copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
};

// Enumerations by name when they have a name table (a declared value's number is accepted
// too); by number otherwise.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  template <typename J>
  static void Read(const J& j, E& v, ReadContext& ctx) {
    if constexpr (HasEnumTable<E>) {
      const auto& table = EnumTableOf<E>();
      if (j.is_string()) {
        const auto name = j.template get<std::string>();
        if (auto parsed = table.Parse(name)) {
          v = *parsed;
          return;
        }
        std::string known;
        for (const auto& e : table) {
          if (!known.empty()) known += ", ";
          known += e.name;
        }
        ctx.Fail("unknown name '" + name + "' (expected one of: " + known + ")");
      }
      if (!j.is_number_integer()) ctx.Fail("expected a name, got " + JsonTypeName(j));
      // Goes through the underlying type's codec, so the range check runs before the cast: for a
      // uint8_t enumeration 256 fails and does not wrap to 0. IsDefined then refuses a number that
      // is in range but has no name.
      U u{};
      FieldCodec<U>::Read(j, u, ctx);
      if (!table.IsDefined(static_cast<E>(u))) ctx.Fail("no name has the value " + j.dump());
      v = static_cast<E>(u);
    } else {
      U u{};
      FieldCodec<U>::Read(j, u, ctx);
      v = static_cast<E>(u);
    }
  }
  static OrderedJson Write(E v, const WriteContext&) {
    if constexpr (HasEnumTable<E>) {
      const auto name = EnumTableOf<E>().Name(v);
      if (!name.empty()) return std::string(name);
    }
    return static_cast<U>(v);
  }
  static void Copy(E from, E& to, const CopyContext&) { to = from; }
};

namespace detail {
// Reads N numbers from [a, b, ...] or {"x": a, "y": b, ...}.
template <typename S, typename J>
void ReadComponents(const J& j, S* out, int n, const char* const* names, ReadContext& ctx) {
  // The array form must have exactly n numbers. The object form may give only some of them, and
  // the others keep what the caller put into out: {"y": 2} over (1, 5, 3) gives (1, 2, 3).
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != n) ctx.Fail("expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
    for (int i = 0; i < n; ++i) {
      FieldPathScope scope(ctx, static_cast<std::size_t>(i));
      FieldCodec<S>::Read(j[static_cast<std::size_t>(i)], out[i], ctx);
    }
  } else if (j.is_object()) {
    std::size_t matched = 0;
    for (int i = 0; i < n; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) continue;
      ++matched;
      FieldPathScope scope(ctx, names[i]);
      FieldCodec<S>::Read(*it, out[i], ctx);
    }
    // A name matches at most one key, so a difference means a key outside the first n names. With
    // n = 2, {"x": 1, "z": 3} has 1 match against 2 keys and fails.
    if (matched != j.size()) ctx.Fail("unexpected key in " + j.dump());
  } else {
    ctx.Fail("expected an array of " + std::to_string(n) + " numbers, got " + JsonTypeName(j));
  }
}
inline const char* const kXyzw[] = {"x", "y", "z", "w"};
}  // namespace detail

template <glm::length_t N, typename S, glm::qualifier Q>
struct FieldCodec<glm::vec<N, S, Q>> {
  using V = glm::vec<N, S, Q>;
  template <typename J>
  static void Read(const J& j, V& v, ReadContext& ctx) {
    // Seeded with the current values for the keys that the object form may leave out; v changes
    // only once the whole read has succeeded.
    S tmp[N];
    for (int i = 0; i < N; ++i) tmp[i] = v[i];
    detail::ReadComponents<S>(j, tmp, N, detail::kXyzw, ctx);
    for (int i = 0; i < N; ++i) v[i] = tmp[i];
  }
  static OrderedJson Write(const V& v, const WriteContext&) {
    OrderedJson a = OrderedJson::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Copy(const V& from, V& to, const CopyContext&) { to = from; }
};

// Quaternions: [x, y, z, w] or {"x", "y", "z", "w"}; three numbers are Euler degrees.
template <>
struct FieldCodec<Quaternion> {
  template <typename J>
  static void Read(const J& j, Quaternion& q, ReadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
      Vector3 e{0.f};
      FieldCodec<Vector3>::Read(j, e, ctx);
      q = QuatFromEuler(e);
      return;
    }
    float c[4] = {q.x, q.y, q.z, q.w};
    detail::ReadComponents<float>(j, c, 4, detail::kXyzw, ctx);
    // The glm constructor takes w first while the JSON has it last, so c[3] leads.
    Quaternion r(c[3], c[0], c[1], c[2]);
    const float len = glm::length(r);
    // Written as a negation so that a NaN length fails as well. A longer rotation is scaled to
    // unit length: [0, 0, 0, 2] has length 2 and becomes [0, 0, 0, 1].
    if (!(len > 1e-6f)) ctx.Fail("a rotation cannot be zero");
    q = r / len;
  }
  static OrderedJson Write(const Quaternion& q, const WriteContext&) { return OrderedJson::array({q.x, q.y, q.z, q.w}); }
  static void Copy(const Quaternion& from, Quaternion& to, const CopyContext&) { to = from; }
};

template <typename V>
struct FieldCodec<std::optional<V>> {
  template <typename J>
  static void Read(const J& j, std::optional<V>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    // A value already present is read into, so partial JSON changes only what it names; an empty
    // optional starts from a default value.
    if (!v) v.emplace();
    FieldCodec<V>::Read(j, *v, ctx);
  }
  static OrderedJson Write(const std::optional<V>& v, const WriteContext& ctx) {
    return v ? FieldCodec<V>::Write(*v, ctx) : OrderedJson(nullptr);
  }
  static void Copy(const std::optional<V>& from, std::optional<V>& to, const CopyContext& ctx) {
    if (!from) {
      to.reset();
      return;
    }
    if (!to) to.emplace();
    FieldCodec<V>::Copy(*from, *to, ctx);
  }
};

template <typename V, typename A>
struct FieldCodec<std::vector<V, A>> {
  using Vec = std::vector<V, A>;
  template <typename J>
  static void Read(const J& j, Vec& v, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, got " + JsonTypeName(j));
    // The old elements go first, so each new one starts from its default and does not inherit
    // fields from the element that stood at its index.
    v.clear();
    // Sized first so elements keep their addresses while references wait to be resolved.
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldPathScope scope(ctx, i);
      // A vector of bool packs its elements and gives no bool&, so the value goes through a local.
      if constexpr (std::is_same_v<V, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(j[i], b, ctx);
        v[i] = b;
      } else {
        FieldCodec<V>::Read(j[i], v[i], ctx);
      }
    }
  }
  static OrderedJson Write(const Vec& v, const WriteContext& ctx) {
    OrderedJson a = OrderedJson::array();
    for (std::size_t i = 0; i < v.size(); ++i) {
      if constexpr (std::is_same_v<V, bool>)
        a.push_back(static_cast<bool>(v[i]));
      else
        a.push_back(FieldCodec<V>::Write(v[i], ctx));
    }
    return a;
  }
  static void Copy(const Vec& from, Vec& to, const CopyContext& ctx) {
    // Sizing and then copying one by one, rather than assigning the vector, lets references inside
    // the elements be remapped.
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
      if constexpr (std::is_same_v<V, bool>)
        to[i] = static_cast<bool>(from[i]);
      else
        FieldCodec<V>::Copy(from[i], to[i], ctx);
    }
  }
};

// Map keys as JSON object keys: strings, whole numbers and enumerations (as their text).
template <typename K, typename Enable = void>
struct FieldKeyCodec;
template <>
struct FieldKeyCodec<std::string> {
  static bool Parse(const std::string& s, std::string& k) {
    k = s;
    return true;
  }
  static std::string Text(const std::string& k) { return k; }
};
template <typename K>
struct FieldKeyCodec<K, std::enable_if_t<std::is_integral_v<K> && !std::is_same_v<K, bool>>> {
  // Parses wide and checks the range before narrowing, so "300" fails for a uint8_t key. Text that
  // does not begin with a number, or that overflows the wide type, makes the standard function
  // throw, which becomes false here.
  static bool Parse(const std::string& s, K& k) {
    if (s.empty()) return false;
    try {
      std::size_t used = 0;
      if constexpr (std::is_signed_v<K>) {
        const long long v = std::stoll(s, &used);
        if (v < std::numeric_limits<K>::min() || v > std::numeric_limits<K>::max()) return false;
        k = static_cast<K>(v);
      } else {
        // stoull takes a minus sign and wraps the result, so "-1" would become
        // 18446744073709551615 for a 64-bit key.
        if (s[0] == '-') return false;
        const unsigned long long v = std::stoull(s, &used);
        if (v > std::numeric_limits<K>::max()) return false;
        k = static_cast<K>(v);
      }
      // The whole text must be used: "12a" stops after 2 of 3 characters and fails. k has been set
      // by then, so its value counts only on true.
      return used == s.size();
    } catch (const std::exception&) {
      return false;
    }
  }
  static std::string Text(K k) { return std::to_string(k); }
};
template <typename E>
struct FieldKeyCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static bool Parse(const std::string& s, E& k) {
    // With a name table the key is whatever the table parses; there is no separate try as a
    // number, unlike in the value codec.
    if constexpr (HasEnumTable<E>) {
      if (auto v = EnumTableOf<E>().Parse(s)) {
        k = *v;
        return true;
      }
      return false;
    } else {
      U u{};
      if (!FieldKeyCodec<U>::Parse(s, u)) return false;
      k = static_cast<E>(u);
      return true;
    }
  }
  static std::string Text(E k) {
    if constexpr (HasEnumTable<E>) return EnumTableOf<E>().ToString(k);
    return FieldKeyCodec<U>::Text(static_cast<U>(k));
  }
};

namespace detail {
// Any map-like container: key_type, mapped_type, try_emplace, iteration over pairs.
template <typename M>
struct MapCodec {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  template <typename J>
  static void Read(const J& j, M& m, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + JsonTypeName(j));
    m.clear();
    // Every key first, then the values in place: no value moves once it is read, so
    // references inside values can wait to be resolved (vector-backed maps included).
    std::vector<K> keys;
    keys.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldPathScope scope(ctx, it.key());
      K key{};
      if (!FieldKeyCodec<K>::Parse(it.key(), key)) ctx.Fail("not a valid key");
      // Different JSON keys can mean the same K: "1" and "01" both parse to 1.
      if (!m.try_emplace(key).second) ctx.Fail("duplicate key");
      keys.push_back(std::move(key));
    }
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      FieldPathScope scope(ctx, it.key());
      // Looked up again by key because adding later entries may have moved earlier ones. keys[i]
      // fits because both loops visit the JSON in the same order.
      FieldCodec<V>::Read(it.value(), m.find(keys[i])->second, ctx);
    }
  }
  static OrderedJson Write(const M& m, const WriteContext& ctx) {
    OrderedJson o = OrderedJson::object();
    for (const auto& [k, v] : m) o[FieldKeyCodec<K>::Text(k)] = FieldCodec<V>::Write(v, ctx);
    return o;
  }
  static void Copy(const M& from, M& to, const CopyContext& ctx) {
    to.clear();
    for (const auto& [k, v] : from) {
      // Unlike in a read, values may move while later keys are added, since the codecs here finish
      // a copy at once and leave nothing waiting on an address.
      auto [pos, inserted] = to.try_emplace(k);
      FieldCodec<V>::Copy(v, pos->second, ctx);
    }
  }
};
}  // namespace detail

template <typename K, typename V, typename C, typename A>
struct FieldCodec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {};
template <typename K, typename V, typename H, typename E>
struct FieldCodec<OrderedMap<K, V, H, E>> : detail::MapCodec<OrderedMap<K, V, H, E>> {};

// Nested structs with their own tables.
template <typename V>
struct FieldCodec<V, std::enable_if_t<kHasFieldTable<V> && !std::is_base_of_v<Object, V>>> {
  template <typename J>
  static void Read(const J& j, V& v, ReadContext& ctx) {
    // Fields missing from the JSON keep the values v already has, unless the table marks them as
    // required.
    FieldTableOf<V>().Read(j, v, ctx);
  }
  static OrderedJson Write(const V& v, const WriteContext& ctx) { return FieldTableOf<V>().Write(v, ctx); }
  static void Copy(const V& from, V& to, const CopyContext& ctx) { FieldTableOf<V>().Copy(from, to, ctx); }
};

// References to objects and components: relative node paths, resolved after the tree is built.
template <typename T>
struct FieldCodec<Ref<T>> {
  static_assert(std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>,
                "references point at game objects or components");
  // Checks the path now and binds later, because the target may come after this node in the data.
  // Null and an empty string clear the reference at once and need no resolver.
  template <typename J>
  static void Read(const J& j, Ref<T>& r, ReadContext& ctx) {
    if (j.is_null()) {
      r.Reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a node path or null, got " + JsonTypeName(j));
    std::string path = j.template get<std::string>();
    if (path.empty()) {
      r.Reset();
      return;
    }
    if (!ctx.refs) ctx.Fail("a reference (\"" + path + "\") can only be read in a scene or a template");
    std::string error;
    bool (*is)(const Component*) = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if (!ctx.refs->CheckTarget(path, is, error)) ctx.Fail(error);
    // Emptied until the deferred step runs, so the field does not go on pointing at its old
    // target.
    r.Reset();
    // The step writes through this address, so the Ref must stay where it is until then; that is
    // why the vector and map codecs make all their elements before reading them.
    Ref<T>* field = &r;
    // ctx.path goes along because the scopes that built it have ended when the step runs, and an
    // error then still needs it.
    ctx.refs->Defer(std::move(path), ctx.path, [field](GameObject* target, std::string& error) {
      if (target == nullptr) {
        field->Reset();
        return true;
      }
      if constexpr (std::is_base_of_v<GameObject, T>) {
        T* t = dynamic_cast<T*>(target);
        if (!t) {
          error = "not an object of the expected type";
          return false;
        }
        field->Reset(t);
      } else {
        T* c = target->GetComponent<T>();
        if (!c) {
          error = "'" + target->name() + "' has no component of the expected type";
          return false;
        }
        field->Reset(c);
      }
      return true;
    });
  }
  static OrderedJson Write(const Ref<T>& r, const WriteContext& ctx) {
    T* t = r.Get();
    // Null for an empty or destroyed target, and when there is no origin to measure the path from.
    if (!t || !ctx.origin) return nullptr;
    return RelativeNodePath(ctx.origin, t->transform());
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) {
    T* t = from.Get();
    if (t && ctx.remap) {
      // The result of remap is final: null clears the reference and does not fall back to the
      // source's target. The cast relies on remap giving back an object of type T. Without remap
      // the copy points at the same object as the source.
      Object* mapped = ctx.remap(t);
      to.Reset(mapped ? static_cast<T*>(mapped) : nullptr);
    } else {
      to = from;
    }
  }
};

}  // namespace eng
