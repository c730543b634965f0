#pragma once
// Effect modules are plain objects held by interface; in a template each is written as an
// object with its "$kind" beside its fields:
//   {"$kind": "HitScaleEffect", "punchStrength": 0.08}
// Cloning an entity gives its copy new modules of the same types (a module keeps per-entity
// state, such as the scale it returns to, so copies must never share one).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/reflect/FieldTable.h"
#include "gameplay/components/IEffect.h"

struct EffectModuleType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<IEffect>()> create;
  void (*read)(const eng::Json&, IEffect&, eng::ReadContext&) = nullptr;
  void (*readOrdered)(const eng::OrderedJson&, IEffect&, eng::ReadContext&) = nullptr;
  eng::OrderedJson (*write)(const IEffect&, const eng::WriteContext&) = nullptr;
  void (*copy)(const IEffect&, IEffect&, const eng::CopyContext&) = nullptr;
};

class EffectModuleRegistry {
 public:
  static void Add(EffectModuleType type);
  static const EffectModuleType* Find(const std::string& name);
  static const EffectModuleType* Find(std::type_index type);
};

template <typename T>
void RegisterEffectModule(std::string name) {
  static_assert(std::is_base_of_v<IEffect, T>);
  EffectModuleType t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.create = [] { return std::make_shared<T>(); };
  t.read = [](const eng::Json& j, IEffect& e, eng::ReadContext& ctx) {
    eng::FieldTableOf<T>().Read(j, static_cast<T&>(e), ctx);
  };
  t.readOrdered = [](const eng::OrderedJson& j, IEffect& e, eng::ReadContext& ctx) {
    eng::FieldTableOf<T>().Read(j, static_cast<T&>(e), ctx);
  };
  t.write = [](const IEffect& e, const eng::WriteContext& ctx) {
    return eng::FieldTableOf<T>().Write(static_cast<const T&>(e), ctx);
  };
  t.copy = [](const IEffect& from, IEffect& to, const eng::CopyContext& ctx) {
    eng::FieldTableOf<T>().Copy(static_cast<const T&>(from), static_cast<T&>(to), ctx);
  };
  EffectModuleRegistry::Add(std::move(t));
}

namespace eng {

template <>
struct FieldCodec<std::shared_ptr<IEffect>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<IEffect>& e, ReadContext& ctx) {
    e.reset();
    if (j.is_null()) return;
    if (!j.is_object()) ctx.Fail("expected an effect module {\"$kind\": ...} or null, got " + JsonTypeName(j));
    auto typeIt = j.find("$kind");
    if (typeIt == j.end() || !typeIt->is_string()) ctx.Fail("an effect module needs its \"$kind\"");
    const std::string name = typeIt->template get<std::string>();
    const EffectModuleType* type = EffectModuleRegistry::Find(name);
    if (type == nullptr) ctx.Fail("'" + name + "' is not a registered effect module");
    J fields = j;
    fields.erase("$kind");
    e = type->create();
    if constexpr (std::is_same_v<J, OrderedJson>)
      type->readOrdered(fields, *e, ctx);
    else
      type->read(fields, *e, ctx);
  }
  static OrderedJson Write(const std::shared_ptr<IEffect>& e, const WriteContext& ctx) {
    if (!e) return nullptr;
    const IEffect& ref = *e;
    const EffectModuleType* type = EffectModuleRegistry::Find(std::type_index(typeid(ref)));
    if (type == nullptr) return nullptr;
    OrderedJson o = OrderedJson::object();
    o["$kind"] = type->name;
    const OrderedJson fields = type->write(ref, ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it) o[it.key()] = it.value();
    return o;
  }
  static void Copy(const std::shared_ptr<IEffect>& from, std::shared_ptr<IEffect>& to, const CopyContext& ctx) {
    to.reset();
    if (!from) return;
    const IEffect& ref = *from;
    const EffectModuleType* type = EffectModuleRegistry::Find(std::type_index(typeid(ref)));
    // A module of an unregistered type cannot be copied; the copy goes without it.
    if (type == nullptr) return;
    to = type->create();
    type->copy(ref, *to, ctx);
  }
};

}  // namespace eng
