#pragma once
// Awaitable steps over the content system: catalogue updates, download sizes, dependency
// downloads and the caches. A fault of the content system fails the awaitable with it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/content/ContentSystem.h"

class AddrHelper {
 public:
  static inline std::filesystem::path CatalogCacheDir;
  // Raised by nothing; kept for scene bindings that listen for them.
  static inline std::function<void()> OnRetriveLatest, OnPreBundleChanged;

  struct CatalogCheck {
    bool succeeded = false;
    std::vector<std::string> catalogs;
    std::string error;
  };
  struct CatalogUpdate {
    bool succeeded = false;
    std::vector<std::vector<std::string>> locatorKeys;
    std::string error;
  };

  static eng::Task<void> InitializeAsync();
  // True when the check succeeded and named a catalogue; with `download` the catalogues are
  // updated and `updateKeys` (when given) ends with the keys of the last locator updated.
  static eng::Task<bool> UpdateCatalog(std::shared_ptr<std::vector<std::string>> updateKeys, bool download);
  static eng::Task<std::int64_t> GetDownloadSize(std::vector<std::string> keys);
  static eng::Task<void> DownAssetImpl(std::vector<std::string> keys);
  static eng::Task<void> ClearAllCache();
  static eng::Task<void> LoadLatestCatalogFromCache();

  // The content system's steps, awaitable.
  static eng::Task<CatalogCheck> CheckForCatalogUpdates();
  static eng::Task<CatalogUpdate> UpdateCatalogs(std::vector<std::string> catalogs);

  // True when the catalogue locates `key` as an asset of type T.
  template <typename T>
  static bool AddressableResourceExists(const std::string& key) {
    return ResourceExists(key, T::AssetType);
  }
  static bool ResourceExists(const std::string& key, const std::string& type);

  // Diagnostics: they only read.
  static void LogRemoteBundlesInCurrentCatalog();
  static void LogDownloadedBundles(const std::vector<std::string>& bundles);

 private:
  static eng::ContentSystem& Content();
};
