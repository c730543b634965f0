/*
 * Describes a callable method as data: its name, owner type, argument kind, a test for targets and
 * a function that makes the call. The RegisterMethod templates derive all of this from a member
 * function pointer at compile time, and MethodRegistry stores and finds the result. A caller looks
 * up an entry, fills a CallArg of the entry's param kind and hands target and argument to invoke,
 * which checks neither.
 */
#pragma once
// Methods that data may call by name (configured events): registered per type, with no
// argument or one of bool, whole number, number, text or object.
//   RegisterMethod<Door>("Open", &Door::Open);
//   RegisterMethod<Door>("SetSpeed", &Door::SetSpeed);   // void SetSpeed(float)
// Components inherit the methods registered on their bases. GameObject "SetActive" and
// Component "SetEnabled" are registered from the start.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {

struct ComponentType;

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ArgKindName(ArgKind k);

// One argument value as data holds it.
struct CallArg {
  // Tells which field below holds the value; the others keep their defaults.
  ArgKind kind = ArgKind::None;
  bool b = false;
  std::int64_t i = 0;
  double f = 0;
  std::string s;
  Ref<GameObject> object;

  static CallArg Bool(bool v) { CallArg a; a.kind = ArgKind::Bool; a.b = v; return a; }
  static CallArg Int(std::int64_t v) { CallArg a; a.kind = ArgKind::Int; a.i = v; return a; }
  static CallArg Float(double v) { CallArg a; a.kind = ArgKind::Float; a.f = v; return a; }
  static CallArg String(std::string v) { CallArg a; a.kind = ArgKind::String; a.s = std::move(v); return a; }
  static CallArg Object(GameObject* v) { CallArg a; a.kind = ArgKind::Object; a.object = v; return a; }
};

// invoke reads the field that belongs to param and ignores the argument's kind: CallArg::Int(3)
// given to a float method would pass f, which is 0, and not 3.
struct MethodInfo {
  std::string name;
  std::type_index owner = typeid(void);
  ArgKind param = ArgKind::None;
  // False for null and for objects of unrelated types. invoke casts the target without a check, so
  // this must hold first.
  bool (*accepts)(const Object* target) = nullptr;
  std::function<void(Object* target, const CallArg& arg)> invoke;
};

// Entries are never removed, and registering the same name and owner again overwrites the entry in
// place. A pointer kept from an earlier lookup therefore calls the newest method.
class MethodRegistry {
 public:
  static const MethodInfo& Add(MethodInfo m);
  // The method of that name for this object's type (or a base); null when there is none.
  static const MethodInfo* Find(const Object* target, std::string_view name);
  // The same for a registered component type, without an object of it at hand.
  static const MethodInfo* FindFor(const ComponentType& type, std::string_view name);
  static const MethodInfo* FindForGameObject(std::string_view name);
};

namespace detail {
// References and const are stripped first, so const std::string& counts as String.
template <typename A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cv_t<std::remove_reference_t<A>>;
  // bool has to come before the integral test, which is true for bool as well.
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgKind::String;
  else if constexpr (std::is_pointer_v<D> && (std::is_base_of_v<GameObject, std::remove_pointer_t<D>> ||
                                              std::is_base_of_v<Component, std::remove_pointer_t<D>>))
    return ArgKind::Object;
  else
    static_assert(sizeof(D) == 0, "configured events pass bool, numbers, text or objects");
}

// The std::string case returns a reference to the argument's own text, and a string_view points
// into it too, so neither may outlive the CallArg.
template <typename A>
decltype(auto) ArgValue(const CallArg& a) {
  using D = std::remove_cv_t<std::remove_reference_t<A>>;
  if constexpr (std::is_same_v<D, bool>)
    return a.b;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return static_cast<D>(a.i);
  else if constexpr (std::is_floating_point_v<D>)
    return static_cast<D>(a.f);
  else if constexpr (std::is_same_v<D, std::string>)
    return static_cast<const std::string&>(a.s);
  else if constexpr (std::is_same_v<D, std::string_view>)
    return std::string_view(a.s);
  else {
    using P = std::remove_pointer_t<D>;
    // An object argument travels as a GameObject; a component parameter receives that object's
    // component of its type, or null when there is no object.
    GameObject* go = a.object.Get();
    if constexpr (std::is_base_of_v<GameObject, P>)
      return static_cast<D>(dynamic_cast<P*>(go));
    else
      return static_cast<D>(go ? go->GetComponent<P>() : nullptr);
  }
}

// Uses dynamic_cast, so types derived from T pass as well.
template <typename T>
bool Accepts(const Object* o) {
  return dynamic_cast<const T*>(o) != nullptr;
}
}  // namespace detail

// R only lets methods with any return type match; the lambda drops the result.
template <typename T, typename R>
const MethodInfo& RegisterMethod(std::string name, R (T::*fn)()) {
  MethodInfo m{std::move(name), typeid(T), ArgKind::None, &detail::Accepts<T>, {}};
  m.invoke = [fn](Object* target, const CallArg&) { (static_cast<T*>(target)->*fn)(); };
  return MethodRegistry::Add(std::move(m));
}
template <typename T, typename R, typename A>
const MethodInfo& RegisterMethod(std::string name, R (T::*fn)(A)) {
  MethodInfo m{std::move(name), typeid(T), detail::ArgKindOf<A>(), &detail::Accepts<T>, {}};
  m.invoke = [fn](Object* target, const CallArg& a) { (static_cast<T*>(target)->*fn)(detail::ArgValue<A>(a)); };
  return MethodRegistry::Add(std::move(m));
}
// A pointer to a const method is a distinct type, so const methods need overloads of their own.
template <typename T, typename R>
const MethodInfo& RegisterMethod(std::string name, R (T::*fn)() const) {
  MethodInfo m{std::move(name), typeid(T), ArgKind::None, &detail::Accepts<T>, {}};
  m.invoke = [fn](Object* target, const CallArg&) { (static_cast<T*>(target)->*fn)(); };
  return MethodRegistry::Add(std::move(m));
}
template <typename T, typename R, typename A>
const MethodInfo& RegisterMethod(std::string name, R (T::*fn)(A) const) {
  MethodInfo m{std::move(name), typeid(T), detail::ArgKindOf<A>(), &detail::Accepts<T>, {}};
  m.invoke = [fn](Object* target, const CallArg& a) { (static_cast<T*>(target)->*fn)(detail::ArgValue<A>(a)); };
  return MethodRegistry::Add(std::move(m));
}

}  // namespace eng
