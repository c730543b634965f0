#pragma once
// Copies between a configuration asset (or one of its nested entries) and its content export
// record, field by field and by name: the record side is its member table, the configuration
// side its field table. `Apply` writes a downloaded record onto the asset it replaces, loading
// every addressed configuration asset on the spot; `Map` makes a record from an asset for the
// authoring side (addresses come out empty: the game cannot tell an asset's address).
//
// For each record member, the first rule that fits:
//   1. a configuration field of the same name that takes the member's value: copied;
//   2. a member ending in "Address"/"Addresses" and a field named by its base name (B, _B, b,
//      then the same with "s"): a configuration reference is loaded from the address, a
//      template or picture address is copied as text; a null address list changes nothing;
//   3. a nested record and a field of the same name: mapped recursively;
//   4. a list and a list field of the same name: element by element, the list taking the
//      record's length; a null list empties the field;
//   5. nothing.
// "N/A", "None", the empty text and null name no asset.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "content/catalog/AddressableGroupHelper.h"
#include "content/export/ExportPairs.h"
#include "engine/math/MathTypes.h"

namespace content_detail {

// A record's members as (name, member pointer) pairs. The hero catalogue's record carries its
// single list outside the member tables (only its null form has a layout).
template <typename R>
constexpr auto MembersOf() {
  if constexpr (std::is_same_v<R, AllHeroesDataSOExportData>)
    return std::make_tuple(Field("AllHeroes", &AllHeroesDataSOExportData::AllHeroes));
  else
    return R::Fields();
}

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using element = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using element = T;
};
template <typename T>
struct IsOptionalVector : std::false_type {};
template <typename T>
struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type {
  using element = T;
};

// A nested record member: a shared record of a type that has a configuration pair.
template <typename F>
constexpr bool IsNestedRecord() {
  if constexpr (IsSharedPtr<F>::value)
    return ExportRecordType<typename IsSharedPtr<F>::element>;
  else
    return false;
}
// Plain values copied as they are.
template <typename F>
constexpr bool IsPlainValue() {
  return std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, eng::Vector2> ||
         std::is_same_v<F, eng::Vector3> || std::is_same_v<F, eng::Vector4>;
}

// The configuration asset types an address can name: every paired type the loader holds.
template <typename L>
struct AddressableOf;
template <typename... P>
struct AddressableOf<ExportPairList<P...>> {
  template <typename F>
  static void ForEach(F&& f) {
    (
        [&] {
          using C = typename P::Config;
          if constexpr (ConfigAssetType<C>) f(static_cast<C*>(nullptr));
        }(),
        ...);
  }
};
template <typename F>
void ForEachAddressableType(F&& f) {
  AddressableOf<AllExportPairs>::ForEach(std::forward<F>(f));
}

bool EndsWith(std::string_view s, std::string_view end);

}  // namespace content_detail

class AddressableAutoMapper {
 public:
  // Diagnostic output switch of the authoring side; the operations here write no messages.
  static inline bool EnableDebugLog = false;

  // "_propertyOverrides" -> "PropertyOverrides": one leading "_" removed, the first letter
  // upper-cased; empty stays empty.
  static std::string GetExportFieldName(std::string_view name);
  // The name without its trailing "Addresses" or, failing that, "Address".
  static std::string GetBaseFieldName(std::string_view name);
  // The configuration field names an address member is matched against, in the order tried.
  static std::vector<std::string> BaseNameCandidates(std::string_view memberName);

  // A new record filled from `source`; null for a null source.
  template <ExportRecordType R>
  static std::shared_ptr<R> Map(const typename ExportConfigOf<R>::type* source) {
    if (!source) return nullptr;
    auto record = std::make_shared<R>();
    MapInto(*source, *record);
    return record;
  }
  template <ExportRecordType R>
  static std::shared_ptr<R> Map(const typename ExportConfigOf<R>::type& source) {
    return Map<R>(&source);
  }

  // Writes `source` onto `target`; nothing when either is null. An address that names an asset
  // and cannot be loaded leaves a null reference; the first such failure is returned as false,
  // with its reason in `error`, once every field is written.
  template <ExportRecordType R>
  static bool Apply(typename ExportConfigOf<R>::type* target, const R* source, std::string* error = nullptr) {
    if (!target || !source) return true;
    ApplyState state{error};
    ApplyInto(*source, *target, state);
    return state.ok;
  }
  template <ExportRecordType R>
  static bool Apply(typename ExportConfigOf<R>::type& target, const R& source, std::string* error = nullptr) {
    return Apply<R>(&target, &source, error);
  }

  // The configuration fields of C that record R cannot hold ("m_" names, fields C lists in its
  // IgnoreExport and fields starting with "_" are not reported).
  template <typename C, typename R>
  static std::vector<std::string> ValidateMapping();

 private:
  struct ApplyState {
    std::string* error;
    bool ok = true;
    void Fail(std::string why) {
      if (!ok) return;
      ok = false;
      if (error) *error = std::move(why);
    }
  };

  template <typename C>
  static const eng::FieldBase<C>* FindField(std::string_view name) {
    return eng::FieldTableOf<C>().Find(name);
  }

  // ---- Apply

  template <typename R, typename C>
  static void ApplyInto(const R& source, C& target, ApplyState& state) {
    std::apply([&](const auto&... m) { (ApplyMember(m.name, source.*(m.member), target, state), ...); },
               content_detail::MembersOf<R>());
  }

  // Rule 1: the value into a field of the same name that takes it.
  template <typename F, typename C>
  static bool CopyValue(const eng::FieldBase<C>& field, C& target, const F& value) {
    if constexpr (content_detail::IsPlainValue<F>()) {
      if (F* v = field.template As<F>(target)) {
        *v = value;
        return true;
      }
    } else if constexpr (std::is_same_v<F, NullableText>) {
      if (auto* v = field.template As<std::string>(target)) {
        *v = value.value_or(std::string());
        return true;
      }
      if (auto* v = field.template As<NullableText>(target)) {
        *v = value;
        return true;
      }
    }
    return false;
  }

  // Rule 2: an address or a list of them onto the field named by the base name.
  template <typename F, typename C>
  static bool ApplyAddress(std::string_view name, const F& value, C& target, ApplyState& state) {
    if constexpr (std::is_same_v<F, NullableText> || std::is_same_v<F, NullableList<NullableText>>) {
      if (!content_detail::EndsWith(name, "Address") && !content_detail::EndsWith(name, "Addresses")) return false;
      for (const std::string& candidate : BaseNameCandidates(name)) {
        const eng::FieldBase<C>* field = FindField<C>(candidate);
        if (!field) continue;
        return ApplyAddressTo(*field, value, target, state);
      }
    }
    return false;
  }
  template <typename F, typename C>
  static bool ApplyAddressTo(const eng::FieldBase<C>& field, const F& value, C& target, ApplyState& state) {
    bool done = false;
    if constexpr (std::is_same_v<F, NullableText>) {
      // Templates and pictures are addresses already: the text is copied, nothing is loaded.
      if (auto* a = field.template As<AssetAddress>(target)) {
        a->Address = AddressableGroupHelper::IsNoAsset(value) ? std::string() : *value;
        return true;
      }
      content_detail::ForEachAddressableType([&](auto* type) {
        using A = std::remove_pointer_t<decltype(type)>;
        if (done) return;
        if (auto* ref = field.template As<std::shared_ptr<A>>(target)) {
          done = true;
          std::string why;
          if (!AddressableGroupHelper::SyncAssetFromAddress(*ref, value, &why)) state.Fail(field.name() + ": " + why);
        }
      });
    } else {
      if (auto* list = field.template As<std::vector<AssetAddress>>(target)) {
        if (!value) return true;
        list->resize(value->size());
        for (std::size_t i = 0; i < value->size(); ++i)
          (*list)[i].Address = AddressableGroupHelper::IsNoAsset((*value)[i]) ? std::string() : *(*value)[i];
        return true;
      }
      content_detail::ForEachAddressableType([&](auto* type) {
        using A = std::remove_pointer_t<decltype(type)>;
        if (done) return;
        if (auto* list = field.template As<std::vector<std::shared_ptr<A>>>(target)) {
          done = true;
          if (!value) return;
          // Every entry is synced; a failure leaves null at its index.
          list->resize(value->size());
          for (std::size_t i = 0; i < value->size(); ++i) {
            std::string why;
            if (!AddressableGroupHelper::SyncAssetFromAddress((*list)[i], (*value)[i], &why))
              state.Fail(field.name() + "[" + std::to_string(i) + "]: " + why);
          }
        }
      });
    }
    return done;
  }

  // Rule 3 and the elements of rule 4: a nested record onto a value or a shared entry.
  template <typename NR, typename T>
  static bool ApplyNestedTo(const NR& nested, T& slot, ApplyState& state) {
    using CC = typename ExportConfigOf<NR>::type;
    if constexpr (std::is_same_v<T, CC>) {
      ApplyInto(nested, slot, state);
      return true;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<CC>>) {
      if (!slot) {
        if constexpr (std::is_abstract_v<CC>)
          return false;
        else
          slot = std::make_shared<CC>();
      }
      ApplyInto(nested, *slot, state);
      return true;
    }
    return false;
  }

  template <typename E, typename TE>
  static void ApplyElement(const E& element, TE& slot, ApplyState& state) {
    if constexpr (content_detail::IsNestedRecord<E>()) {
      if (!element) {
        slot = TE{};
        return;
      }
      ApplyNestedTo(*element, slot, state);
    } else if constexpr (std::is_same_v<E, NullableText>) {
      if constexpr (std::is_same_v<TE, std::string>) slot = element.value_or(std::string());
      else if constexpr (std::is_same_v<TE, NullableText>) slot = element;
    } else if constexpr (std::is_same_v<E, TE>) {
      slot = element;
    }
  }

  // The target element types a list of E can be written into.
  template <typename E, typename F>
  static void ForEachElementTarget(F&& f) {
    if constexpr (content_detail::IsNestedRecord<E>()) {
      using CC = typename ExportConfigOf<typename E::element_type>::type;
      if constexpr (!std::is_abstract_v<CC>) f(static_cast<CC*>(nullptr));
      f(static_cast<std::shared_ptr<CC>*>(nullptr));
    } else if constexpr (std::is_same_v<E, NullableText>) {
      f(static_cast<std::string*>(nullptr));
      f(static_cast<NullableText*>(nullptr));
    } else if constexpr (content_detail::IsPlainValue<E>()) {
      f(static_cast<E*>(nullptr));
    }
  }

  template <typename E, typename C>
  static bool ApplyList(const NullableList<E>& value, const eng::FieldBase<C>& field, C& target, ApplyState& state) {
    bool done = false;
    ForEachElementTarget<E>([&](auto* type) {
      using TE = std::remove_pointer_t<decltype(type)>;
      if (done) return;
      auto* list = field.template As<std::vector<TE>>(target);
      if (!list) return;
      done = true;
      if (!value) {
        list->clear();
        return;
      }
      list->resize(value->size());
      for (std::size_t i = 0; i < value->size(); ++i) ApplyElement((*value)[i], (*list)[i], state);
    });
    return done;
  }

  template <typename F, typename C>
  static void ApplyMember(std::string_view name, const F& value, C& target, ApplyState& state) {
    const eng::FieldBase<C>* same = FindField<C>(name);
    constexpr bool isList = content_detail::IsOptionalVector<F>::value;
    if constexpr (!isList) {
      if (same && CopyValue(*same, target, value)) return;
    }
    if (ApplyAddress(name, value, target, state)) return;
    if constexpr (content_detail::IsNestedRecord<F>()) {
      if (!same) return;
      if (!value) return;
      bool done = false;
      using CC = typename ExportConfigOf<typename F::element_type>::type;
      if (auto* v = same->template As<CC>(target)) done = ApplyNestedTo(*value, *v, state);
      if (!done)
        if (auto* p = same->template As<std::shared_ptr<CC>>(target)) ApplyNestedTo(*value, *p, state);
      return;
    } else if constexpr (isList) {
      using E = typename content_detail::IsOptionalVector<F>::element;
      if (same) ApplyList<E>(value, *same, target, state);
    }
  }

  // ---- Map

  template <typename C, typename R>
  static void MapInto(const C& source, R& record) {
    std::apply([&](const auto&... m) { (MapMember(m.name, record.*(m.member), source), ...); },
               content_detail::MembersOf<R>());
  }

  template <typename F, typename C>
  static bool MapValue(const eng::FieldBase<C>& field, const C& source, F& out) {
    if constexpr (content_detail::IsPlainValue<F>()) {
      if (const F* v = field.template As<F>(source)) {
        out = *v;
        return true;
      }
    } else if constexpr (std::is_same_v<F, NullableText>) {
      if (const auto* v = field.template As<std::string>(source)) {
        out = *v;
        return true;
      }
      if (const auto* v = field.template As<NullableText>(source)) {
        out = *v;
        return true;
      }
    }
    return false;
  }

  // An asset reference or a list of them, by the field's base name. The game cannot tell an
  // asset's address: every address comes out as the empty text.
  template <typename F, typename C>
  static bool MapAddress(std::string_view name, F& out, const C& source) {
    if constexpr (std::is_same_v<F, NullableText> || std::is_same_v<F, NullableList<NullableText>>) {
      if (!content_detail::EndsWith(name, "Address") && !content_detail::EndsWith(name, "Addresses")) return false;
      for (const std::string& candidate : BaseNameCandidates(name)) {
        const eng::FieldBase<C>* field = FindField<C>(candidate);
        if (!field) continue;
        std::size_t count = 0;
        const bool found = AssetCount(*field, source, count);
        if (!found) return false;
        if constexpr (std::is_same_v<F, NullableText>) {
          if (count != kSingle) return false;
          out = std::string();
        } else {
          if (count == kSingle) return false;
          out.emplace(count, std::string());
        }
        return true;
      }
    }
    return false;
  }
  static constexpr std::size_t kSingle = static_cast<std::size_t>(-1);
  enum class AssetKind { None, Single, List };
  // Whether the field holds one asset reference (a configuration asset or an address) or a
  // list of them; decided by the field's type alone.
  template <typename C>
  static AssetKind AssetKindOf(const eng::FieldBase<C>& field) {
    const std::type_info& t = field.valueType();
    if (t == typeid(AssetAddress)) return AssetKind::Single;
    if (t == typeid(std::vector<AssetAddress>)) return AssetKind::List;
    AssetKind kind = AssetKind::None;
    content_detail::ForEachAddressableType([&](auto* type) {
      using A = std::remove_pointer_t<decltype(type)>;
      if (t == typeid(std::shared_ptr<A>)) kind = AssetKind::Single;
      else if (t == typeid(std::vector<std::shared_ptr<A>>)) kind = AssetKind::List;
    });
    return kind;
  }
  // kSingle for one reference, else the length of the list; false for another kind of field.
  template <typename C>
  static bool AssetCount(const eng::FieldBase<C>& field, const C& source, std::size_t& count) {
    switch (AssetKindOf(field)) {
      case AssetKind::None: return false;
      case AssetKind::Single: count = kSingle; return true;
      case AssetKind::List: break;
    }
    if (const auto* l = field.template As<std::vector<AssetAddress>>(source)) {
      count = l->size();
      return true;
    }
    bool found = false;
    content_detail::ForEachAddressableType([&](auto* type) {
      using A = std::remove_pointer_t<decltype(type)>;
      if (found) return;
      if (const auto* l = field.template As<std::vector<std::shared_ptr<A>>>(source)) {
        found = true;
        count = l->size();
      }
    });
    return found;
  }

  template <typename E, typename SE>
  static bool MapElement(const SE& element, E& out) {
    if constexpr (content_detail::IsNestedRecord<E>()) {
      using NR = typename E::element_type;
      using CC = typename ExportConfigOf<NR>::type;
      if constexpr (std::is_same_v<SE, CC>) {
        out = Map<NR>(&element);
        return true;
      } else if constexpr (std::is_same_v<SE, std::shared_ptr<CC>>) {
        out = element ? Map<NR>(element.get()) : nullptr;
        return true;
      }
    } else if constexpr (std::is_same_v<E, NullableText>) {
      if constexpr (std::is_same_v<SE, std::string> || std::is_same_v<SE, NullableText>) {
        out = element;
        return true;
      }
    } else if constexpr (std::is_same_v<E, SE>) {
      out = element;
      return true;
    }
    return false;
  }

  template <typename E, typename C>
  static void MapList(const eng::FieldBase<C>& field, const C& source, NullableList<E>& out) {
    bool done = false;
    ForEachElementTarget<E>([&](auto* type) {
      using SE = std::remove_pointer_t<decltype(type)>;
      if (done) return;
      const auto* list = field.template As<std::vector<SE>>(source);
      if (!list) return;
      done = true;
      out.emplace();
      for (const SE& element : *list) {
        E mapped{};
        if (MapElement(element, mapped)) out->push_back(std::move(mapped));
      }
    });
  }

  template <typename F, typename C>
  static void MapMember(std::string_view name, F& out, const C& source) {
    const eng::FieldBase<C>* same = FindField<C>(name);
    constexpr bool isList = content_detail::IsOptionalVector<F>::value;
    if constexpr (!isList) {
      if (same && MapValue(*same, source, out)) return;
    }
    if (MapAddress(name, out, source)) return;
    if constexpr (content_detail::IsNestedRecord<F>()) {
      if (!same) return;
      using NR = typename F::element_type;
      using CC = typename ExportConfigOf<NR>::type;
      if (const auto* v = same->template As<CC>(source)) out = Map<NR>(v);
      else if (const auto* p = same->template As<std::shared_ptr<CC>>(source)) out = *p ? Map<NR>(p->get()) : nullptr;
    } else if constexpr (isList) {
      using E = typename content_detail::IsOptionalVector<F>::element;
      if (same) MapList<E>(*same, source, out);
    }
  }

  // ---- validation

  template <typename C>
  static bool IsIgnored(std::string_view name) {
    if constexpr (requires { C::IgnoreExport; }) {
      for (std::string_view n : C::IgnoreExport)
        if (n == name) return true;
    }
    return false;
  }
};

template <typename C, typename R>
std::vector<std::string> AddressableAutoMapper::ValidateMapping() {
  std::vector<std::string> names;
  std::apply([&](const auto&... m) { (names.emplace_back(m.name), ...); }, content_detail::MembersOf<R>());
  auto has = [&](const std::string& n) {
    for (const auto& x : names)
      if (x == n) return true;
    return false;
  };
  // An asset field is carried by the address member whose base names include it, as Apply
  // finds it ("Eras" by "EraAddresses").
  auto addressed = [&](const std::string& field) {
    for (const auto& n : names) {
      if (!content_detail::EndsWith(n, "Address") && !content_detail::EndsWith(n, "Addresses")) continue;
      for (const auto& c : BaseNameCandidates(n))
        if (c == field) return true;
    }
    return false;
  };
  std::vector<std::string> missing;
  for (const auto& field : eng::FieldTableOf<C>().fields()) {
    const std::string& s = field->name();
    if (s.rfind("m_", 0) == 0 || IsIgnored<C>(s)) continue;
    const std::string exportName = GetExportFieldName(s);
    if (has(s) || has(exportName)) continue;
    const AssetKind kind = AssetKindOf(*field);
    if (kind != AssetKind::None) {
      if (addressed(s)) continue;
      std::string expected = exportName;
      if (kind == AssetKind::List && !expected.empty() && expected.back() == 's') expected.pop_back();
      expected += kind == AssetKind::List ? "Addresses" : "Address";
      missing.push_back(s + " (expected " + expected + ")");
      continue;
    }
    if (!s.empty() && s[0] != '_') missing.push_back(s);
  }
  return missing;
}
