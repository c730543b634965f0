#pragma once
// A configured event: a list of calls (target object, method by name, optional argument)
// bound from data and invoked by code. In a scene or template a field of this type reads
//   "onOpened": [
//     {"target": "../Door", "component": "DoorSound", "method": "Play"},
//     {"target": "../Door/Light", "method": "SetActive", "arg": true},
//     {"target": ".", "component": "Counter", "method": "Link", "arg": {"object": "../Other"}}
//   ]
// "component" names a registered component type on the target node; without it the call
// goes to the game object itself. A ConfiguredEvent<float> (or bool, int, std::string)
// passes its Invoke value to calls that give no "arg" and whose method takes that kind.
// An unknown target, component or method is a load error; a target destroyed later is
// skipped when the event is invoked.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/FieldTable.h"
#include "engine/reflect/MethodRegistry.h"

namespace eng {

struct ConfiguredCall {
  Ref<GameObject> node;     // the target node
  std::string component;    // registered type name; empty: the game object itself
  std::string method;
  CallArg arg;              // the bound argument (kind None when the method takes none)
  bool dynamic = false;     // takes the value given to Invoke
  const MethodInfo* info = nullptr;
  Ref<Object> target;       // the component or game object called
};

class ConfiguredEventBase {
 public:
  std::size_t size() const { return calls_ ? calls_->size() : 0; }
  bool empty() const { return size() == 0; }
  const std::vector<ConfiguredCall>& calls() const;

  // Adds a call from code. False (and nothing added) when the target has no such method or
  // the argument does not fit it.
  bool AddCall(Object* target, const std::string& method, CallArg arg = {});
  void Clear() { calls_.reset(); }

  // Field codec support.
  template <typename J>
  void ReadCalls(const J& j, ReadContext& ctx, ArgKind dynamicKind);
  OrderedJson WriteCalls(const WriteContext& ctx) const;
  void CopyCalls(const ConfiguredEventBase& from, const CopyContext& ctx);

 protected:
  void InvokeCalls(const CallArg* dynamicArg) const;

 private:
  // Shared and replaced whole on change, so an Invoke in progress keeps its list even if a
  // target destroys the event's owner.
  std::shared_ptr<std::vector<ConfiguredCall>> calls_;
  void ReadOne(const OrderedJson& j, ConfiguredCall& call, ReadContext& ctx, ArgKind dynamicKind);
};

template <typename... A>
class ConfiguredEvent;

template <>
class ConfiguredEvent<> : public ConfiguredEventBase {
 public:
  static constexpr ArgKind kDynamic = ArgKind::None;
  void Invoke() const { InvokeCalls(nullptr); }
};

template <typename A>
class ConfiguredEvent<A> : public ConfiguredEventBase {
 public:
  static constexpr ArgKind kDynamic = detail::ArgKindOf<A>();
  void Invoke(A value) const {
    CallArg a;
    a.kind = kDynamic;
    using D = std::remove_cv_t<std::remove_reference_t<A>>;
    if constexpr (std::is_same_v<D, bool>)
      a.b = value;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
      a.i = static_cast<std::int64_t>(value);
    else if constexpr (std::is_floating_point_v<D>)
      a.f = value;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
      a.s = std::string(value);
    else if constexpr (std::is_base_of_v<GameObject, std::remove_pointer_t<D>>)
      a.object = value;
    else
      a.object = value ? value->gameObject() : nullptr;
    InvokeCalls(&a);
  }
};

template <typename J>
void ConfiguredEventBase::ReadCalls(const J& j, ReadContext& ctx, ArgKind dynamicKind) {
  if (j.is_null()) {
    calls_.reset();
    return;
  }
  if (!j.is_array()) ctx.Fail("expected a list of calls, got " + JsonTypeName(j));
  auto calls = std::make_shared<std::vector<ConfiguredCall>>(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldPathScope scope(ctx, i);
    if constexpr (std::is_same_v<J, OrderedJson>)
      ReadOne(j[i], (*calls)[i], ctx, dynamicKind);
    else
      ReadOne(OrderedJson(j[i]), (*calls)[i], ctx, dynamicKind);
  }
  calls_ = std::move(calls);
}

template <typename... A>
struct FieldCodec<ConfiguredEvent<A...>> {
  template <typename J>
  static void Read(const J& j, ConfiguredEvent<A...>& e, ReadContext& ctx) {
    e.ReadCalls(j, ctx, ConfiguredEvent<A...>::kDynamic);
  }
  // Deduced where it is used, so declaring an event field needs no JSON types.
  static auto Write(const ConfiguredEvent<A...>& e, const WriteContext& ctx) { return e.WriteCalls(ctx); }
  static void Copy(const ConfiguredEvent<A...>& from, ConfiguredEvent<A...>& to, const CopyContext& ctx) {
    to.CopyCalls(from, ctx);
  }
};

}  // namespace eng
