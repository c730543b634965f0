#pragma once
// The content system of a World: the catalogue in use and the lookups made through it. Game
// code reaches it through the content helpers (address resolution, the downloader, label
// downloads, the update checker, the cached loader), never directly.
//
// A test scripts it: a lookup can be made to fail, and every call is recorded.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.h"
#include "engine/core/World.h"

namespace eng {

// A download of the bundles some keys depend on, as the caller polls it each frame.
class ContentDownload {
 public:
  struct Fetch {
    ContentBundleInfo bundle;
    std::atomic<std::int64_t> received{0};
    bool done = false, ok = false;
    std::string error;
  };
  // Bytes received over bytes to fetch (1 when nothing had to be fetched).
  float PercentComplete() const;
  bool IsDone() const;
  bool Succeeded() const;
  // The first failure, or empty.
  std::string Error() const;

 private:
  friend class ContentSystem;
  std::vector<std::shared_ptr<Fetch>> fetches_;
};

class ContentSystem : public WorldService {
 public:
  explicit ContentSystem(World& world) : world_(world) {}

  // The catalogue lookups answer from; none until one is set.
  void SetCatalog(ContentCatalog catalog) { catalog_ = std::move(catalog); }
  const ContentCatalog* catalog() const { return catalog_ ? &*catalog_ : nullptr; }

  // The locations of a key (address or label). Nothing, with the reason, when the lookup
  // itself fails (no catalogue, or scripted to fail); an empty list for an unknown key.
  std::optional<std::vector<ContentLocation>> LoadResourceLocations(const std::string& key, std::string* error);

  // True when `url` may be fetched as content: https (http only on loopback) on the host
  // and port of the catalogue's own address.
  bool IsContentUrl(const std::string& url) const;

  // The bundle cache: data/content/<md5>.bundle, each file checked (size and MD5) before it is
  // renamed in, so a cached bundle is always whole.
  std::filesystem::path cacheFolder() const;
  std::filesystem::path CachedPath(const ContentBundleInfo& bundle) const;
  bool IsCached(const ContentBundleInfo& bundle) const;
  // Bytes still to fetch for the bundles of `keys` (each bundle once). Nothing, with the
  // reason, when a lookup fails.
  std::optional<std::int64_t> GetDownloadSize(const std::vector<std::string>& keys, std::string* error);
  // Starts fetching the bundles of `keys` that are not cached; a bundle already on its way
  // (for another key) is shared, never fetched twice. Null, with the reason, when a lookup fails.
  std::shared_ptr<ContentDownload> DownloadDependencies(const std::vector<std::string>& keys, std::string* error);
  // Removes the cached bundles of a key, or every cached bundle.
  void ClearDependencyCache(const std::string& key);
  void ClearAllCache();

  // Catalogue updates. The catalogue lives at `catalogUrl` ("<base>/catalog.json") beside its
  // hash file ("catalog.hash": the catalogue's MD5). A check fetches the hash: the catalogue
  // needs an update when it differs from the one in use. An update fetches the catalogue,
  // checks it against the hash, keeps it in the catalogue cache and puts it in use; its
  // locator's keys are the catalogue's keys.
  std::string catalogUrl;
  const std::string& loadedHash() const { return loadedHash_; }
  using CatalogCheckDone = std::function<void(bool ok, std::vector<std::string> catalogs, std::string error)>;
  using CatalogUpdateDone = std::function<void(bool ok, std::vector<std::vector<std::string>> locatorKeys, std::string error)>;
  void CheckForCatalogUpdates(CatalogCheckDone done);
  void UpdateCatalogs(std::vector<std::string> catalogs, CatalogUpdateDone done);
  std::filesystem::path catalogCacheFolder() const;
  // Puts a catalogue text in use (its folder address given), keeping its hash. False, with the
  // reason, when it does not parse.
  bool LoadCatalogText(const std::string& text, const std::string& folderUrl, std::string* error);

  // Asset loads. The entry bytes of `address` from its cached bundle: nothing with an empty
  // error when the address is not in the catalogue or its bundle is not on the device (the
  // built-in content answers then); nothing with the reason when the lookup fails, the
  // address is a label, or the cached bundle cannot be read. `where` receives the location.
  std::optional<std::string> ReadCachedEntry(const std::string& address, ContentLocation* where, std::string* error);
  // Each load or instantiation holds a handle until it is released; releasing an unknown or
  // released handle does nothing.
  std::uint64_t OpenHandle(const std::string& kind, const std::string& address);
  bool IsHandleValid(std::uint64_t handle) const { return handles_.count(handle) != 0; }
  void ReleaseHandle(std::uint64_t handle);
  std::size_t openHandles() const { return handles_.size(); }

  // Scripting: lookups, size queries or downloads fail while set.
  bool failLookups = false;
  bool failSizeQueries = false;
  bool failDownloads = false;
  std::vector<std::string> calls;  // "locate <key>", "size <keys>", "download <bundle>", "clear <key>",
                                   // "load <address>", "instantiate <address>", "release <address>", in order

 private:
  std::optional<std::vector<ContentBundleInfo>> BundlesOf(const std::vector<std::string>& keys, std::string* error);
  std::shared_ptr<ContentDownload::Fetch> StartFetch(const ContentBundleInfo& bundle);

  World& world_;
  std::optional<ContentCatalog> catalog_;
  std::string loadedHash_;
  std::map<std::string, std::shared_ptr<ContentDownload::Fetch>> inFlight_;
  std::map<std::uint64_t, std::string> handles_;  // open handle -> its address
  std::uint64_t nextHandle_ = 1;  // by bundle digest
};

}  // namespace eng
