#pragma once
// Field tables: a type declares its stored fields once, in order, and that one list drives
// JSON reading (with errors that name the file and the field path), JSON writing and
// field-by-field copying (which remaps references when a tree is cloned).
//
//   struct Reward {
//     int Amount = 1;
//     std::string Id;
//     static void Fields(eng::FieldTable<Reward>& t) {
//       ENG_FIELD_LIST(t, Amount, Id);
//       t.Require("Id");
//     }
//   };
//   // or, when every field is optional:  ENG_FIELDS(Reward, Amount, Id)
//
// Types that cannot carry a static member declare a specialisation instead:
//   template <> struct eng::FieldsOf<Foreign> { static void Declare(eng::FieldTable<Foreign>& t); };
//
// A missing optional field keeps the value the object already has (its default).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A field could not be read. what() is "<source>: <field path>: <problem>".
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class UnknownFields { Error, Ignore };

// References read from a scene or template are paths ("../Other/Child") that can only be
// resolved once the whole tree exists; the reader hands them to a resolver.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // `assign` runs after the tree is built with the object the path names; it returns false
  // with an error text when that object does not fit the field.
  using Assign = std::function<bool(GameObject* target, std::string& error)>;
  virtual void Defer(std::string path, std::string fieldPath, Assign assign) = 0;
  // Checks, while reading, the node a path names: false with an error when there is no
  // node there, or when `is` is given and none of its components (transform included)
  // passes it. Lets readers refuse a bad reference before the tree exists.
  virtual bool CheckTarget(const std::string& path, bool (*is)(const Component*), std::string& error) const = 0;
};

struct ReadContext {
  std::string source;  // the file (or what is being read), for error texts
  std::string path;    // the field being read, "levels[2].reward.Amount"
  UnknownFields unknown = UnknownFields::Error;
  ReferenceResolver* refs = nullptr;

  [[noreturn]] void Fail(std::string_view problem) const;
  std::string Where() const;
};

// Extends ReadContext::path for the life of the scope.
class FieldPathScope {
 public:
  FieldPathScope(ReadContext& ctx, std::string_view field) : ctx_(ctx), size_(ctx.path.size()) {
    if (!ctx.path.empty()) ctx.path += '.';
    ctx.path += field;
  }
  FieldPathScope(ReadContext& ctx, std::size_t index) : ctx_(ctx), size_(ctx.path.size()) {
    ctx.path += '[';
    ctx.path += std::to_string(index);
    ctx.path += ']';
  }
  ~FieldPathScope() { ctx_.path.resize(size_); }
  FieldPathScope(const FieldPathScope&) = delete;
  FieldPathScope& operator=(const FieldPathScope&) = delete;

 private:
  ReadContext& ctx_;
  std::size_t size_;
};

struct WriteContext {
  // The node that holds the object being written; references are written relative to it.
  // Null: references are written as null.
  const Transform* origin = nullptr;
};

struct CopyContext {
  // Maps an object of the source tree to its copy; objects outside it map to themselves.
  // Null: references are copied as they are.
  std::function<Object*(Object*)> remap;
};

// Path from one node to another ("Child", "../Sibling/Leaf", "." for itself); "/Root/..."
// when they share no root.
std::string RelativeNodePath(const Transform* from, const Transform* to);
std::string JsonTypeName(const Json& j);
std::string JsonTypeName(const OrderedJson& j);

// ---------------------------------------------------------------- tables

template <typename T>
class FieldTable;

// Specialise for types that cannot declare `static void Fields(FieldTable<T>&)` themselves.
template <typename T>
struct FieldsOf;

namespace detail {
template <typename T, typename = void>
struct HasMemberFields : std::false_type {};
template <typename T>
struct HasMemberFields<T, std::void_t<decltype(T::Fields(std::declval<FieldTable<T>&>()))>> : std::true_type {};
template <typename T, typename = void>
struct HasFieldsOf : std::false_type {};
template <typename T>
struct HasFieldsOf<T, std::void_t<decltype(FieldsOf<T>::Declare(std::declval<FieldTable<T>&>()))>> : std::true_type {};
}  // namespace detail

template <typename T>
inline constexpr bool kHasFieldTable = detail::HasMemberFields<T>::value || detail::HasFieldsOf<T>::value;

// How one kind of value is read, written and copied. Specialised below for the built-in
// kinds; a type with a field table is read as a nested object.
template <typename V, typename Enable = void>
struct FieldCodec;

template <typename T>
const FieldTable<T>& FieldTableOf();

template <typename T>
class FieldBase {
 public:
  explicit FieldBase(std::string name) : name_(std::move(name)) {}
  virtual ~FieldBase() = default;
  const std::string& name() const { return name_; }
  bool required() const { return required_; }
  void SetRequired(bool r) { required_ = r; }

  virtual void Read(const Json& j, T& obj, ReadContext& ctx) const = 0;
  virtual void Read(const OrderedJson& j, T& obj, ReadContext& ctx) const = 0;
  virtual OrderedJson Write(const T& obj, const WriteContext& ctx) const = 0;
  virtual void Copy(const T& from, T& to, const CopyContext& ctx) const = 0;

 private:
  std::string name_;
  bool required_ = false;
};

namespace detail {
template <typename T, typename V>
class MemberField final : public FieldBase<T> {
 public:
  MemberField(std::string name, V T::*member) : FieldBase<T>(std::move(name)), member_(member) {}
  void Read(const Json& j, T& obj, ReadContext& ctx) const override { FieldCodec<V>::Read(j, obj.*member_, ctx); }
  void Read(const OrderedJson& j, T& obj, ReadContext& ctx) const override {
    FieldCodec<V>::Read(j, obj.*member_, ctx);
  }
  OrderedJson Write(const T& obj, const WriteContext& ctx) const override {
    return FieldCodec<V>::Write(obj.*member_, ctx);
  }
  void Copy(const T& from, T& to, const CopyContext& ctx) const override {
    FieldCodec<V>::Copy(from.*member_, to.*member_, ctx);
  }

 private:
  V T::*member_;
};

// A field reached through a getter and a setter (state kept private behind checks).
template <typename T, typename V>
class PropertyField final : public FieldBase<T> {
 public:
  using Getter = std::function<V(const T&)>;
  using Setter = std::function<void(T&, V)>;
  PropertyField(std::string name, Getter get, Setter set)
      : FieldBase<T>(std::move(name)), get_(std::move(get)), set_(std::move(set)) {}
  void Read(const Json& j, T& obj, ReadContext& ctx) const override { ReadImpl(j, obj, ctx); }
  void Read(const OrderedJson& j, T& obj, ReadContext& ctx) const override { ReadImpl(j, obj, ctx); }
  OrderedJson Write(const T& obj, const WriteContext& ctx) const override {
    return FieldCodec<V>::Write(get_(obj), ctx);
  }
  void Copy(const T& from, T& to, const CopyContext& ctx) const override {
    V v = get_(to);
    FieldCodec<V>::Copy(get_(from), v, ctx);
    set_(to, std::move(v));
  }

 private:
  template <typename J>
  void ReadImpl(const J& j, T& obj, ReadContext& ctx) const {
    V v = get_(obj);
    FieldCodec<V>::Read(j, v, ctx);
    set_(obj, std::move(v));
  }
  Getter get_;
  Setter set_;
};

// A base class's field seen through the derived type.
template <typename T, typename B>
class BaseField final : public FieldBase<T> {
 public:
  explicit BaseField(const FieldBase<B>* f) : FieldBase<T>(f->name()), f_(f) { this->SetRequired(f->required()); }
  void Read(const Json& j, T& obj, ReadContext& ctx) const override { f_->Read(j, static_cast<B&>(obj), ctx); }
  void Read(const OrderedJson& j, T& obj, ReadContext& ctx) const override {
    f_->Read(j, static_cast<B&>(obj), ctx);
  }
  OrderedJson Write(const T& obj, const WriteContext& ctx) const override {
    return f_->Write(static_cast<const B&>(obj), ctx);
  }
  void Copy(const T& from, T& to, const CopyContext& ctx) const override {
    f_->Copy(static_cast<const B&>(from), static_cast<B&>(to), ctx);
  }

 private:
  const FieldBase<B>* f_;
};
}  // namespace detail

template <typename T>
class FieldTable {
 public:
  using Type = T;

  // Declares the next stored field. Returns the table, so `.Required()` marks that field.
  template <typename V>
  FieldTable& Field(std::string name, V T::*member) {
    static_assert(sizeof(FieldCodec<V>) > 0, "no field codec for this member type");
    return Add(std::make_unique<detail::MemberField<T, V>>(std::move(name), member));
  }
  template <typename V>
  FieldTable& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    return Add(std::make_unique<detail::PropertyField<T, V>>(std::move(name), std::move(get), std::move(set)));
  }
  // The fields of a base class, in its order, at this point of the list.
  template <typename B>
  FieldTable& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    for (const auto& f : FieldTableOf<B>().fields()) Add(std::make_unique<detail::BaseField<T, B>>(f.get()));
    return *this;
  }
  // Marks the last declared field as required.
  FieldTable& Required() {
    if (!fields_.empty()) fields_.back()->SetRequired(true);
    return *this;
  }
  // Marks fields by name as required; an unknown name is a programming error.
  template <typename... N>
  FieldTable& Require(const N&... names) {
    (MarkRequired(std::string_view(names)), ...);
    return *this;
  }

  const std::vector<std::unique_ptr<FieldBase<T>>>& fields() const { return fields_; }
  const FieldBase<T>* Find(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : fields_[it->second].get();
  }

  template <typename J>
  void Read(const J& j, T& obj, ReadContext& ctx) const {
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
    if (matched < j.size() && ctx.unknown == UnknownFields::Error) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!Find(it.key())) {
          FieldPathScope scope(ctx, it.key());
          ctx.Fail("unknown field");
        }
      }
    }
  }
  OrderedJson Write(const T& obj, const WriteContext& ctx) const {
    OrderedJson out = OrderedJson::object();
    for (const auto& f : fields_) out[f->name()] = f->Write(obj, ctx);
    return out;
  }
  void Copy(const T& from, T& to, const CopyContext& ctx) const {
    for (const auto& f : fields_) f->Copy(from, to, ctx);
  }

 private:
  FieldTable& Add(std::unique_ptr<FieldBase<T>> f) {
    if (index_.count(f->name())) throw std::logic_error("field '" + f->name() + "' is declared twice");
    index_.emplace(f->name(), fields_.size());
    fields_.push_back(std::move(f));
    return *this;
  }
  void MarkRequired(std::string_view name) {
    auto it = index_.find(std::string(name));
    if (it == index_.end()) throw std::logic_error("Require: no field named '" + std::string(name) + "'");
    fields_[it->second]->SetRequired(true);
  }
  std::vector<std::unique_ptr<FieldBase<T>>> fields_;
  std::unordered_map<std::string, std::size_t> index_;
};

// The table of T, built on first use.
template <typename T>
const FieldTable<T>& FieldTableOf() {
  static_assert(!requires { &T::Fields; } || detail::HasMemberFields<T>::value,
                "this type inherits Fields from its base: declare its own, starting with t.Base<Base>()");
  static const FieldTable<T> table = [] {
    FieldTable<T> t;
    if constexpr (detail::HasMemberFields<T>::value)
      T::Fields(t);
    else if constexpr (detail::HasFieldsOf<T>::value)
      FieldsOf<T>::Declare(t);
    return t;
  }();
  return table;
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

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  template <typename J>
  static void Read(const J& j, V& v, ReadContext& ctx) {
    if (j.is_number_unsigned()) {
      const auto u = j.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) ctx.Fail("number out of range");
      v = static_cast<V>(u);
    } else if (j.is_number_integer()) {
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
    Quaternion r(c[3], c[0], c[1], c[2]);
    const float len = glm::length(r);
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
    v.clear();
    // Sized first so elements keep their addresses while references wait to be resolved.
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldPathScope scope(ctx, i);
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
  static bool Parse(const std::string& s, K& k) {
    if (s.empty()) return false;
    try {
      std::size_t used = 0;
      if constexpr (std::is_signed_v<K>) {
        const long long v = std::stoll(s, &used);
        if (v < std::numeric_limits<K>::min() || v > std::numeric_limits<K>::max()) return false;
        k = static_cast<K>(v);
      } else {
        if (s[0] == '-') return false;
        const unsigned long long v = std::stoull(s, &used);
        if (v > std::numeric_limits<K>::max()) return false;
        k = static_cast<K>(v);
      }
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
      if (!m.try_emplace(key).second) ctx.Fail("duplicate key");
      keys.push_back(std::move(key));
    }
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      FieldPathScope scope(ctx, it.key());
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
    r.Reset();
    Ref<T>* field = &r;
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
    if (!t || !ctx.origin) return nullptr;
    return RelativeNodePath(ctx.origin, t->transform());
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) {
    T* t = from.Get();
    if (t && ctx.remap) {
      Object* mapped = ctx.remap(t);
      to.Reset(mapped ? static_cast<T*>(mapped) : nullptr);
    } else {
      to = from;
    }
  }
};

}  // namespace eng

// ---------------------------------------------------------------- declaration macros

#define ENG_PP_PARENS ()
#define ENG_PP_EXPAND(...) ENG_PP_EXPAND4(ENG_PP_EXPAND4(ENG_PP_EXPAND4(ENG_PP_EXPAND4(__VA_ARGS__))))
#define ENG_PP_EXPAND4(...) ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(__VA_ARGS__))))
#define ENG_PP_EXPAND3(...) ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(__VA_ARGS__))))
#define ENG_PP_EXPAND2(...) ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(__VA_ARGS__))))
#define ENG_PP_EXPAND1(...) __VA_ARGS__
#define ENG_PP_FOR_EACH(m, ctx, ...) __VA_OPT__(ENG_PP_EXPAND(ENG_PP_FOR_EACH_HELPER(m, ctx, __VA_ARGS__)))
#define ENG_PP_FOR_EACH_HELPER(m, ctx, a1, ...) m(ctx, a1) __VA_OPT__(ENG_PP_FOR_EACH_AGAIN ENG_PP_PARENS(m, ctx, __VA_ARGS__))
#define ENG_PP_FOR_EACH_AGAIN() ENG_PP_FOR_EACH_HELPER

#define ENG_FIELD_ONE_(table, member) \
  table.Field(#member, &std::remove_reference_t<decltype(table)>::Type::member);

// Declares members of the table's type as fields, named as in the code, in this order.
#define ENG_FIELD_LIST(table, ...) ENG_PP_FOR_EACH(ENG_FIELD_ONE_, table, __VA_ARGS__) static_assert(true)

// A whole `Fields` declaration for a type whose fields are all optional.
#define ENG_FIELDS(Type, ...)                                   \
  static void Fields(::eng::FieldTable<Type>& engFieldTable_) { \
    ENG_FIELD_LIST(engFieldTable_, __VA_ARGS__);                \
  }
