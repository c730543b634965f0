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
//
// This header only declares: a component header includes it to declare its table and pays
// for no JSON and no value codec. The units that read, write or copy fields (and the ones
// that call FieldTableOf<T>() or T::Fields) include "engine/reflect/FieldCodecs.h", which
// holds the codecs and the bodies of the table operations.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

  // The declared type of the field's value.
  virtual const std::type_info& valueType() const = 0;
  // Where the value lives inside `obj`; null for a field reached through a getter and a
  // setter, whose value has no address.
  virtual void* Address(T& obj) const = 0;
  const void* Address(const T& obj) const { return Address(const_cast<T&>(obj)); }

  // Typed access: the value when the field holds exactly a V and has an address, else null.
  template <typename V>
  V* As(T& obj) const {
    return valueType() == typeid(V) ? static_cast<V*>(Address(obj)) : nullptr;
  }
  template <typename V>
  const V* As(const T& obj) const {
    return valueType() == typeid(V) ? static_cast<const V*>(Address(obj)) : nullptr;
  }

 private:
  std::string name_;
  bool required_ = false;
};

// The three kinds of field. Their JSON and copy operations are defined in FieldCodecs.h, next
// to the codecs they call, so that declaring a table instantiates none of them.
namespace detail {
template <typename T, typename V>
class MemberField final : public FieldBase<T> {
 public:
  MemberField(std::string name, V T::*member) : FieldBase<T>(std::move(name)), member_(member) {}
  void Read(const Json& j, T& obj, ReadContext& ctx) const override;
  void Read(const OrderedJson& j, T& obj, ReadContext& ctx) const override;
  OrderedJson Write(const T& obj, const WriteContext& ctx) const override;
  void Copy(const T& from, T& to, const CopyContext& ctx) const override;
  const std::type_info& valueType() const override { return typeid(V); }
  void* Address(T& obj) const override { return &(obj.*member_); }
  using FieldBase<T>::Address;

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
  void Read(const Json& j, T& obj, ReadContext& ctx) const override;
  void Read(const OrderedJson& j, T& obj, ReadContext& ctx) const override;
  OrderedJson Write(const T& obj, const WriteContext& ctx) const override;
  void Copy(const T& from, T& to, const CopyContext& ctx) const override;
  const std::type_info& valueType() const override { return typeid(V); }
  void* Address(T&) const override { return nullptr; }
  using FieldBase<T>::Address;

 private:
  template <typename J>
  void ReadImpl(const J& j, T& obj, ReadContext& ctx) const;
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
  OrderedJson Write(const T& obj, const WriteContext& ctx) const override;
  void Copy(const T& from, T& to, const CopyContext& ctx) const override {
    f_->Copy(static_cast<const B&>(from), static_cast<B&>(to), ctx);
  }
  const std::type_info& valueType() const override { return f_->valueType(); }
  void* Address(T& obj) const override { return f_->Address(static_cast<B&>(obj)); }
  using FieldBase<T>::Address;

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

  // Defined in FieldCodecs.h.
  template <typename J>
  void Read(const J& j, T& obj, ReadContext& ctx) const;
  OrderedJson Write(const T& obj, const WriteContext& ctx) const;
  void Copy(const T& from, T& to, const CopyContext& ctx) const;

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
