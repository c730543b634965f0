#pragma once
// What configuration types share on top of the engine's field tables: the field kinds that
// configuration files add (references to other assets by id, template and picture
// addresses, sound clips, the override kinds) and the tables of the records owned elsewhere.
//
// A configuration asset type declares `static constexpr const char* AssetType` and its
// fields with `static void Fields(eng::FieldTable<T>&)`, in the declared order. `Fields` is
// defined in the type's .cpp, never in its header: a field list instantiates the codecs of
// every field, and a header holding them made each unit that includes the configuration
// compile every reader of the game (minutes and gigabytes per unit).
#include <memory>
#include <string>
#include <type_traits>

#include "data/records/Price.h"
#include "data/records/RewardItem.h"
#include "data/records/RewardType.h"
#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

template <typename T>
concept ConfigAssetType = requires {
  { T::AssetType } -> std::convertible_to<const char*>;
};

// Address of a template, picture or material: checked once those assets exist.
struct AssetAddress {
  std::string Address;
  bool IsSet() const { return !Address.empty(); }
  friend bool operator==(const AssetAddress&, const AssetAddress&) = default;
};

// Address of a sound clip: a file name under assets/audio/, checked at load.
struct AudioClipAddress {
  std::string Address;
  bool IsSet() const { return !Address.empty(); }
  friend bool operator==(const AudioClipAddress&, const AudioClipAddress&) = default;
};

// Reads references and clips against the loader that is reading the current file.
class ConfigLoader;
namespace config_detail {
ConfigLoader* CurrentLoader();
// Makes the loader's type depend on T, so its members are looked up where the codec is used.
template <typename T>
struct LoaderOf {
  using type = ConfigLoader;
};
void CheckReference(const std::string& id, eng::ReadContext& ctx);
void CheckAudioClip(const std::string& address, eng::ReadContext& ctx);
std::string IdOfAsset(const void* asset);
const eng::EnumTable<RewardType>& RewardTypeNames();
}  // namespace config_detail

namespace eng {

template <>
struct FieldCodec<AssetAddress> {
  template <typename J>
  static void Read(const J& j, AssetAddress& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.Address.clear();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an address text or null, got " + JsonTypeName(j));
    v.Address = j.template get<std::string>();
  }
  static OrderedJson Write(const AssetAddress& v, const WriteContext&) {
    return v.IsSet() ? OrderedJson(v.Address) : OrderedJson(nullptr);
  }
  static void Copy(const AssetAddress& from, AssetAddress& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<AudioClipAddress> {
  template <typename J>
  static void Read(const J& j, AudioClipAddress& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.Address.clear();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound clip file name or null, got " + JsonTypeName(j));
    v.Address = j.template get<std::string>();
    config_detail::CheckAudioClip(v.Address, ctx);
  }
  static OrderedJson Write(const AudioClipAddress& v, const WriteContext&) {
    return v.IsSet() ? OrderedJson(v.Address) : OrderedJson(nullptr);
  }
  static void Copy(const AudioClipAddress& from, AudioClipAddress& to, const CopyContext&) { to = from; }
};

// A reference to another configuration asset: its id, or null when unset.
template <typename T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<ConfigAssetType<T>>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected the id of a " + std::string(T::AssetType) + " or null, got " + JsonTypeName(j));
    auto* loader = static_cast<typename config_detail::LoaderOf<T>::type*>(config_detail::CurrentLoader());
    if (!loader) ctx.Fail("asset references are read by the configuration loader only");
    const std::string id = j.template get<std::string>();
    config_detail::CheckReference(id, ctx);
    v = loader->template Load<T>(id);
  }
  static OrderedJson Write(const std::shared_ptr<T>& v, const WriteContext&) {
    if (!v) return nullptr;
    return config_detail::IdOfAsset(v.get());
  }
  static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyContext&) { to = from; }
};

// RewardType has no engine name table (its owner keeps it a bare enumeration); configuration
// files name it all the same.
template <>
struct FieldCodec<RewardType> {
  template <typename J>
  static void Read(const J& j, RewardType& v, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a reward type name, got " + JsonTypeName(j));
    auto name = j.template get<std::string>();
    auto parsed = config_detail::RewardTypeNames().Parse(name);
    if (!parsed) ctx.Fail("unknown name '" + name + "'");
    v = *parsed;
  }
  static OrderedJson Write(RewardType v, const WriteContext&) {
    return std::string(config_detail::RewardTypeNames().Name(v));
  }
  static void Copy(RewardType from, RewardType& to, const CopyContext&) { to = from; }
};

template <>
struct FieldsOf<Price> {
  static void Declare(FieldTable<Price>& t) {
    t.Field("Cash", &Price::Cash);
    t.Field("Gem", &Price::Gem);
    t.Field("Ads", &Price::Ads);
    t.Field("EventId", &Price::EventId);
    t.Field("Trophy", &Price::Trophy);
    t.Field("ChallengeToken", &Price::ChallengeToken);
    t.Field("PetFeed", &Price::PetFeed);
  }
};

template <>
struct FieldsOf<RewardItem> {
  static void Declare(FieldTable<RewardItem>& t) {
    t.Field("RewardType", &RewardItem::RewardType).Required();
    t.Field("ItemId", &RewardItem::ItemId);
    t.Field("Quantity", &RewardItem::Quantity).Required();
  }
};

}  // namespace eng
