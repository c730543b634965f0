#pragma once
// Reads one configuration asset from JSON text rather than from a file of the configuration
// folder: a downloaded bundle entry, for example. The text goes through the same field tables
// and load checks as a file; its references name assets of `references` (the built-in
// content), which loads them on first use. Every problem is a ConfigLoadError naming `source`.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "data/config/ConfigLoader.h"
#include "engine/reflect/FieldCodecs.h"

namespace config_detail {
// The JSON object of `text` without its "$type", which is returned in `typeName`.
eng::OrderedJson ParseAssetText(std::string_view text, const std::string& source, std::string& typeName);
}  // namespace config_detail

// The asset `text` holds, as T (its "$type" must be T or a kind derived from T).
template <ConfigAssetType T>
std::shared_ptr<T> LoadConfigAssetText(ConfigLoader& references, std::string_view text, const std::string& source) {
  std::string typeName;
  eng::OrderedJson j = config_detail::ParseAssetText(text, source, typeName);
  config_detail::CurrentLoaderScope current(&references);
  std::shared_ptr<T> out;
  auto tryOne = [&](auto* tag) {
    using D = std::remove_pointer_t<decltype(tag)>;
    if (out || typeName != D::AssetType) return;
    auto asset = std::make_shared<D>();
    eng::ReadContext ctx;
    ctx.source = source;
    try {
      eng::ReadFields(j, *asset, ctx);
    } catch (const ConfigLoadError&) {
      throw;
    } catch (const eng::FieldError& e) {
      throw ConfigLoadError(e.what());
    }
    if constexpr (HasOnLoaded<D>) asset->OnLoaded(ConfigCheck(source));
    out = asset;
  };
  tryOne(static_cast<T*>(nullptr));
  std::apply([&](auto*... d) { (tryOne(d), ...); }, typename ConfigDerivedAssets<T>::Types{});
  if (!out) throw ConfigLoadError(source + ": $type: is a " + typeName + ", expected a " + T::AssetType);
  return out;
}
