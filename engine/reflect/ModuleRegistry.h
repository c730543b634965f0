#pragma once
// Plain objects held by interface (effect modules, hero skills) are written in a template as
// an object with its "$kind" beside its fields:
//   {"$kind": "HitScaleEffect", "punchStrength": 0.08}
// Cloning an entity gives its copy new objects of the same types (they may keep per-entity
// state, so copies must never share one). An interface opts in with a ModuleKindName.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

// What the error messages call one object of the interface; only interfaces that name it
// get the "$kind" codec.
template <typename I>
struct ModuleKindName;

template <typename I>
struct ModuleType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<I>()> create;
  void (*read)(const eng::Json&, I&, eng::ReadContext&) = nullptr;
  void (*readOrdered)(const eng::OrderedJson&, I&, eng::ReadContext&) = nullptr;
  eng::OrderedJson (*write)(const I&, const eng::WriteContext&) = nullptr;
  void (*copy)(const I&, I&, const eng::CopyContext&) = nullptr;
};

template <typename I>
class ModuleRegistry {
 public:
  // Registering again (every start-up path calls the type lists) keeps the first entry.
  static void Add(ModuleType<I> type) {
    Tables& t = T();
    if (t.byName.count(type.name) != 0) return;
    auto owned = std::make_unique<ModuleType<I>>(std::move(type));
    t.byName[owned->name] = owned.get();
    t.byType.emplace(owned->type, owned.get());
    t.types.push_back(std::move(owned));
  }
  static const ModuleType<I>* Find(const std::string& name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : it->second;
  }
  static const ModuleType<I>* Find(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
  }

 private:
  struct Tables {
    std::vector<std::unique_ptr<ModuleType<I>>> types;
    std::map<std::string, const ModuleType<I>*> byName;
    std::map<std::type_index, const ModuleType<I>*> byType;
  };
  static Tables& T() {
    static Tables t;
    return t;
  }
};

template <typename I, typename T>
void RegisterModule(std::string name) {
  static_assert(std::is_base_of_v<I, T>);
  ModuleType<I> t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.create = [] { return std::make_shared<T>(); };
  t.read = [](const eng::Json& j, I& e, eng::ReadContext& ctx) {
    eng::FieldTableOf<T>().Read(j, static_cast<T&>(e), ctx);
  };
  t.readOrdered = [](const eng::OrderedJson& j, I& e, eng::ReadContext& ctx) {
    eng::FieldTableOf<T>().Read(j, static_cast<T&>(e), ctx);
  };
  t.write = [](const I& e, const eng::WriteContext& ctx) {
    return eng::FieldTableOf<T>().Write(static_cast<const T&>(e), ctx);
  };
  t.copy = [](const I& from, I& to, const eng::CopyContext& ctx) {
    eng::FieldTableOf<T>().Copy(static_cast<const T&>(from), static_cast<T&>(to), ctx);
  };
  ModuleRegistry<I>::Add(std::move(t));
}

namespace eng {

template <typename I>
struct FieldCodec<std::shared_ptr<I>, std::void_t<decltype(ModuleKindName<I>::value)>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<I>& e, ReadContext& ctx) {
    const std::string noun = ModuleKindName<I>::value;
    e.reset();
    if (j.is_null()) return;
    if (!j.is_object()) ctx.Fail("expected " + Article(noun) + " {\"$kind\": ...} or null, got " + JsonTypeName(j));
    auto typeIt = j.find("$kind");
    if (typeIt == j.end() || !typeIt->is_string()) ctx.Fail(Article(noun) + " needs its \"$kind\"");
    const std::string name = typeIt->template get<std::string>();
    const ModuleType<I>* type = ModuleRegistry<I>::Find(name);
    if (type == nullptr) ctx.Fail("'" + name + "' is not a registered " + noun);
    J fields = j;
    fields.erase("$kind");
    e = type->create();
    if constexpr (std::is_same_v<J, OrderedJson>)
      type->readOrdered(fields, *e, ctx);
    else
      type->read(fields, *e, ctx);
  }
  static OrderedJson Write(const std::shared_ptr<I>& e, const WriteContext& ctx) {
    if (!e) return nullptr;
    const I& ref = *e;
    const ModuleType<I>* type = ModuleRegistry<I>::Find(std::type_index(typeid(ref)));
    if (type == nullptr) return nullptr;
    OrderedJson o = OrderedJson::object();
    o["$kind"] = type->name;
    const OrderedJson fields = type->write(ref, ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it) o[it.key()] = it.value();
    return o;
  }
  static void Copy(const std::shared_ptr<I>& from, std::shared_ptr<I>& to, const CopyContext& ctx) {
    to.reset();
    if (!from) return;
    const I& ref = *from;
    const ModuleType<I>* type = ModuleRegistry<I>::Find(std::type_index(typeid(ref)));
    // An object of an unregistered type cannot be copied; the copy goes without it.
    if (type == nullptr) return;
    to = type->create();
    type->copy(ref, *to, ctx);
  }

 private:
  static std::string Article(const std::string& noun) {
    const bool vowel = !noun.empty() && std::string("aeiou").find(noun[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + noun;
  }
};

}  // namespace eng
