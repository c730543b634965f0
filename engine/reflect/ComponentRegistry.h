#pragma once
// Component types by name, so scenes and templates can create them from data, and by type,
// so live objects can be cloned. Register at start-up (explicit calls, no static
// initialisers): RegisterComponent<Health>("Health").
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  bool isTransform = false;  // a Transform subclass: it goes into the transform slot
  // A new detached instance (for transform types only a probe for checks: an object's
  // transform slot is filled through createObject).
  std::unique_ptr<Component> (*create)() = nullptr;
  // A new object whose transform slot holds this type (transform types only).
  GameObject* (*createObject)(std::string name, Transform* parent) = nullptr;
  // The first component of this type (or a subclass) on an object.
  Component* (*find)(GameObject* go) = nullptr;
  // True when `c` is of this type or a subclass.
  bool (*is)(const Component* c) = nullptr;
  void (*read)(const Json& j, Component& c, ReadContext& ctx) = nullptr;
  void (*readOrdered)(const OrderedJson& j, Component& c, ReadContext& ctx) = nullptr;
  OrderedJson (*write)(const Component& c, const WriteContext& ctx) = nullptr;
  void (*copy)(const Component& from, Component& to, const CopyContext& ctx) = nullptr;
};

class ComponentRegistry {
 public:
  // Registers (or re-registers the same type under the same name; a name already taken by
  // another type is a programming error and throws).
  static const ComponentType& Add(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  // Type names in registration order.
  static std::vector<std::string> Names();
};

namespace detail {
template <typename T>
void ReadAs(const Json& j, Component& c, ReadContext& ctx) {
  FieldTableOf<T>().Read(j, static_cast<T&>(c), ctx);
}
template <typename T>
void ReadOrderedAs(const OrderedJson& j, Component& c, ReadContext& ctx) {
  FieldTableOf<T>().Read(j, static_cast<T&>(c), ctx);
}
template <typename T>
OrderedJson WriteAs(const Component& c, const WriteContext& ctx) {
  return FieldTableOf<T>().Write(static_cast<const T&>(c), ctx);
}
template <typename T>
void CopyAs(const Component& from, Component& to, const CopyContext& ctx) {
  FieldTableOf<T>().Copy(static_cast<const T&>(from), static_cast<T&>(to), ctx);
}
template <typename T>
ComponentType MakeComponentType(std::string name) {
  ComponentType t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.find = [](GameObject* go) -> Component* { return go ? go->GetComponent<T>() : nullptr; };
  t.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  t.read = &ReadAs<T>;
  t.readOrdered = &ReadOrderedAs<T>;
  t.write = &WriteAs<T>;
  t.copy = &CopyAs<T>;
  return t;
}
}  // namespace detail

// A component type; its fields come from its field table (none when it declares none).
template <typename T>
const ComponentType& RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                "transform types register with RegisterTransform");
  static_assert(std::is_default_constructible_v<T>, "registered components are made from data");
  ComponentType t = detail::MakeComponentType<T>(std::move(name));
  t.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
  return ComponentRegistry::Add(std::move(t));
}

// A Transform subclass (a rect transform, say) that nodes can ask for.
template <typename T>
const ComponentType& RegisterTransform(std::string name) {
  static_assert(std::is_base_of_v<Transform, T>);
  ComponentType t = detail::MakeComponentType<T>(std::move(name));
  t.isTransform = true;
  t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  t.createObject = [](std::string n, Transform* parent) { return GameObject::CreateWith<T>(std::move(n), parent).Get(); };
  return ComponentRegistry::Add(std::move(t));
}

}  // namespace eng
