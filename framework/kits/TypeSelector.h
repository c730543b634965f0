#pragma once
// Markers for fields that hold an object of any subclass of their declared type (the authors'
// editor offers a choice of concrete type), and casts and type tests for such values.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

enum class DrawMode { Default = 0, NoFoldout = 1, Inline = 2 };

struct TypeSelectorAttribute {
  DrawMode Mode = DrawMode::Default;
  explicit TypeSelectorAttribute(DrawMode mode = DrawMode::Default) : Mode(mode) {}
};

struct TypeSelectorNameAttribute {
  std::string Name;
  explicit TypeSelectorNameAttribute(std::string name) : Name(std::move(name)) {}
};

class TypeSelectorExtensions {
 public:
  template <typename T, typename B>
  static T* As(B* obj) {
    return dynamic_cast<T*>(obj);
  }
  template <typename T, typename B>
  static T* SafeCast(B* obj) {
    return As<T>(obj);
  }
  template <typename T, typename B>
  static T* AsSceneObject(B* obj) {
    return As<T>(obj);
  }
  // Null stays null; an object of another type throws std::bad_cast's kin with
  // "Cannot cast <type> to <T>".
  template <typename T, typename B>
  static T* ForceCast(B* obj) {
    if (obj == nullptr) return nullptr;
    if (T* t = dynamic_cast<T*>(obj)) return t;
    throw std::invalid_argument("Cannot cast " + ShortName(typeid(*obj)) + " to " + ShortName(typeid(T)));
  }
  template <typename T, typename B>
  static bool TryCast(B* obj, T*& result) {
    result = dynamic_cast<T*>(obj);
    return result != nullptr;
  }
  template <typename T, typename B>
  static bool Is(B* obj) {
    return dynamic_cast<T*>(obj) != nullptr;
  }
  template <typename T, typename B>
  static bool IsNotNullAndIs(B* obj) {
    return obj != nullptr && Is<T>(obj);
  }
  // For engine objects: alive (not being destroyed) and a T.
  template <typename T, typename B>
  static bool IsValidAndIs(B* obj) {
    return obj != nullptr && !obj->IsDestroying() && Is<T>(obj);
  }
  // For a null value: true when T can hold "nothing" (a class held by pointer, a pointer or
  // an optional), false for plain values.
  template <typename T, typename B>
  static bool IsAssignableTo(B* obj) {
    if (obj == nullptr) return std::is_class_v<T> || std::is_pointer_v<T> || IsOptional<T>::value;
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<T*>(obj) != nullptr;
    else return std::is_same_v<std::remove_cv_t<B>, T>;
  }
  template <typename B>
  static const std::type_info* GetActualType(B* obj) {
    return obj ? &typeid(*obj) : nullptr;
  }
  template <typename B>
  static std::string GetTypeName(B* obj) {
    return obj ? ShortName(typeid(*obj)) : "null";
  }
  template <typename B>
  static std::string GetFullTypeName(B* obj) {
    return obj ? FullName(typeid(*obj)) : "null";
  }
  template <typename T, typename B>
  static bool IfIs(B* obj, const std::function<void(T*)>& action) {
    T* t = dynamic_cast<T*>(obj);
    if (!t) return false;
    if (action) action(t);
    return true;
  }
  template <typename T, typename TResult, typename B>
  static TResult IfIs(B* obj, const std::function<TResult(T*)>& func, TResult defaultValue) {
    T* t = dynamic_cast<T*>(obj);
    if (t && func) return func(t);
    return defaultValue;
  }
  template <typename T, typename B>
  static std::vector<T*> OfTypeSelector(const std::vector<B*>* collection) {
    std::vector<T*> out;
    if (collection)
      for (B* e : *collection)
        if (T* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
  }
  template <typename T, typename B>
  static T* FirstOfType(const std::vector<B*>* collection) {
    if (collection)
      for (B* e : *collection)
        if (T* t = dynamic_cast<T*>(e)) return t;
    return nullptr;
  }
  template <typename T, typename B>
  static bool ContainsType(const std::vector<B*>* collection) {
    return FirstOfType<T>(collection) != nullptr;
  }

  static std::string FullName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    std::free(d);
    return out;
  }
  // The name without namespaces or template arguments' namespaces at the front.
  static std::string ShortName(const std::type_info& t) {
    std::string full = FullName(t);
    const auto lt = full.find('<');
    const auto cut = full.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return cut == std::string::npos ? full : full.substr(cut + 2);
  }

 private:
  template <typename X>
  struct IsOptional : std::false_type {};
  template <typename X>
  struct IsOptional<std::optional<X>> : std::true_type {};
};
