#pragma once
// Type tests over class templates. C++ decides these at compile time:
//   TypeExtensions::IsSubclassOfRawGeneric<MyTable, AssetDictionary>()  // derives some AssetDictionary<...>
// `ToCheck` itself counts (AssetDictionary<A, B> is a "subclass" of AssetDictionary).
#include <type_traits>

namespace type_extensions_detail {
template <template <typename...> class G>
struct RawGenericProbe {
  template <typename... A>
  static std::true_type Test(const volatile G<A...>*);
  static std::false_type Test(...);
};
}  // namespace type_extensions_detail

class TypeExtensions {
 public:
  template <typename ToCheck, template <typename...> class Generic>
  static constexpr bool IsSubclassOfRawGeneric() {
    if constexpr (std::is_class_v<ToCheck>)
      return decltype(type_extensions_detail::RawGenericProbe<Generic>::Test(
          static_cast<const volatile ToCheck*>(nullptr)))::value;
    else
      return false;
  }
};
