#pragma once
// Resolves content addresses to configuration assets for downloaded records. An address is
// the asset's id ("eras/T1_E1"); the texts "N/A", "None" and the empty text mean no asset.
// Loads are synchronous: the apply of a record completes before the next file is read.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/ConfigLoadError.h"
#include "data/records/RecordField.h"

class AddressableGroupHelper {
 public:
  // The address names no asset ("N/A", "None", empty or null).
  static bool IsNoAsset(const NullableText& address);
  // Why `address` cannot name an asset (absolute, climbing out with "..", a back-slash), or
  // empty when it may.
  static std::string RefusedAddress(std::string_view address);

  // Sets `asset` from `address`: null for no asset. Returns false (and sets null, with the
  // reason in `error`) when an address that names an asset cannot be loaded; the caller
  // decides whether that fails its work.
  template <ConfigAssetType T>
  static bool SyncAssetFromAddress(std::shared_ptr<T>& asset, const NullableText& address, std::string* error) {
    asset.reset();
    if (IsNoAsset(address)) return true;
    const std::string refused = RefusedAddress(*address);
    if (!refused.empty()) return Fail(error, refused);
    try {
      asset = eng::World::Current().Service<ConfigService>().Content().template Load<T>(*address);
    } catch (const ConfigLoadError& e) {
      asset.reset();
      return Fail(error, "'" + *address + "' does not load as a " + T::AssetType + ": " + e.what());
    }
    if (!asset) return Fail(error, "'" + *address + "' is not a " + std::string(T::AssetType));
    return true;
  }

  // With a non-empty address list the asset list takes its length and each entry is synced
  // from the address at its index; an empty list empties the asset list; a null list leaves
  // it as it is. False at the first address that cannot be loaded (entries before it are set).
  template <ConfigAssetType T>
  static bool SyncAssetFromAddressList(std::vector<std::shared_ptr<T>>& assets, const NullableList<NullableText>& addresses,
                                       std::string* error) {
    if (!addresses) return true;
    assets.resize(addresses->size());
    for (std::size_t i = 0; i < addresses->size(); ++i)
      if (!SyncAssetFromAddress(assets[i], (*addresses)[i], error)) return false;
    return true;
  }

 private:
  static bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
  }
};
