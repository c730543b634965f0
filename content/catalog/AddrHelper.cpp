/*
 * Turns the content system's calls into awaitable tasks for catalogue updates, size queries,
 * downloads and cache work. The two callback-style calls go through a completion source, the
 * download is polled frame by frame, and the rest call straight through and yield. Failure shows
 * in two ways: the catalogue steps return a succeeded flag with an error text, while the size and
 * download steps throw ContentRequestError. InitializeAsync fills the shared CatalogCacheDir, and
 * LoadLatestCatalogFromCache loads nothing while that path is empty.
 */
#include "content/catalog/AddrHelper.h"

#include <algorithm>

#include "content/download/AddressableDownloadManager.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"

namespace fs = std::filesystem;

eng::ContentSystem& AddrHelper::Content() { return eng::World::Current().Service<eng::ContentSystem>(); }

eng::Task<void> AddrHelper::InitializeAsync() {
  CatalogCacheDir = Content().catalogCacheFolder();
  auto frame = eng::Yield();
  co_await frame;
}

eng::Task<AddrHelper::CatalogCheck> AddrHelper::CheckForCatalogUpdates() {
  eng::TaskCompletionSource<CatalogCheck> source;
  // The source is captured by value because the callback may run after this function has returned.
  // A failed check still completes the task normally, with ok false inside the result.
  Content().CheckForCatalogUpdates([source](bool ok, std::vector<std::string> catalogs, std::string error) mutable {
    source.TrySetResult(CatalogCheck{ok, std::move(catalogs), std::move(error)});
  });
  return source.GetTask();
}

eng::Task<AddrHelper::CatalogUpdate> AddrHelper::UpdateCatalogs(std::vector<std::string> catalogs) {
  eng::TaskCompletionSource<CatalogUpdate> source;
  Content().UpdateCatalogs(std::move(catalogs), [source](bool ok, std::vector<std::vector<std::string>> keys, std::string error) mutable {
    source.TrySetResult(CatalogUpdate{ok, std::move(keys), std::move(error)});
  });
  return source.GetTask();
}

eng::Task<bool> AddrHelper::UpdateCatalog(std::shared_ptr<std::vector<std::string>> updateKeys, bool download) {
  const CatalogCheck check = co_await CheckForCatalogUpdates();
  // The check alone settles the result. Two catalogues found with `download` false give true and
  // leave `updateKeys` untouched.
  bool result = check.succeeded;
  if (result && !check.catalogs.empty()) {
    if (download) {
      const CatalogUpdate update = co_await UpdateCatalogs(check.catalogs);
      // Each pass overwrites the last: key lists {a, b} then {c} leave {c}, not all three.
      for (const auto& keys : update.locatorKeys)
        if (updateKeys) *updateKeys = keys;  // ends with the last locator's keys
    }
  } else {
    result = false;
  }
  co_return result;
}

eng::Task<std::int64_t> AddrHelper::GetDownloadSize(std::vector<std::string> keys) {
  auto frame = eng::Yield();
  co_await frame;
  std::string error;
  const auto size = Content().GetDownloadSize(keys, &error);
  // A size of 0 is a valid answer and is returned; only an empty result throws.
  if (!size) throw ContentRequestError(error);
  co_return *size;
}

eng::Task<void> AddrHelper::DownAssetImpl(std::vector<std::string> keys) {
  std::string error;
  std::shared_ptr<eng::ContentDownload> download = Content().DownloadDependencies(keys, &error);
  // A null handle means the request never started, so there is nothing to poll and the reason
  // comes from `error`.
  if (!download) throw ContentRequestError(error);
  while (!download->IsDone()) {
    auto frame = eng::NextFrame();
    co_await frame;
  }
  // IsDone also ends the loop for a download that failed, so success has to be asked separately.
  if (!download->Succeeded()) throw ContentRequestError(download->Error());
}

eng::Task<void> AddrHelper::ClearAllCache() {
  // Without a catalogue there are no keys to walk, but the whole-cache clear below still runs.
  if (const eng::ContentCatalog* catalog = Content().catalog())
    for (const std::string& key : catalog->Keys()) Content().ClearDependencyCache(key);
  Content().ClearAllCache();
  auto frame = eng::Yield();
  co_await frame;
}

eng::Task<void> AddrHelper::LoadLatestCatalogFromCache() {
  std::error_code ec;
  if (!CatalogCacheDir.empty() && fs::is_directory(CatalogCacheDir, ec)) {
    std::vector<fs::directory_entry> files;
    for (const auto& e : fs::directory_iterator(CatalogCacheDir, ec))
      if (e.is_regular_file()) files.push_back(e);
    // Newest first, across all file types. With x.hash at 10:05, a.json at 10:00 and b.json at
    // 09:00, the loop skips x.hash and tries a.json.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.last_write_time() > b.last_write_time(); });
    for (const auto& f : files) {
      if (f.path().extension() != ".json") continue;
      std::string error;
      auto text = eng::FileUtil::ReadAllText(f.path(), &error);
      // Keeps the URL up to and including its last slash: "live/main/catalog.json" gives
      // "live/main/". With no slash, npos + 1 wraps to 0 and the folder is empty.
      const std::string folder = Content().catalogUrl.substr(0, Content().catalogUrl.rfind('/') + 1);
      // An unreadable or rejected file is only logged, so the task still finishes normally.
      if (!text || !Content().LoadCatalogText(*text, folder, &error))
        eng::Log::Warning("content: cached catalogue {} not loaded: {}", f.path().filename().string(), error);
      break;  // only the newest catalogue is tried
    }
  }
  auto frame = eng::Yield();
  co_await frame;
}

bool AddrHelper::ResourceExists(const std::string& key, const std::string& type) {
  const eng::ContentCatalog* catalog = Content().catalog();
  if (!catalog) return false;
  // One key can have several locations, and a single one of the right type is enough.
  for (const auto& l : catalog->Locate(key))
    if (l.type == type) return true;
  return false;
}

void AddrHelper::LogRemoteBundlesInCurrentCatalog() {
  const eng::ContentCatalog* catalog = Content().catalog();
  if (!catalog) return;
  for (const auto& [name, b] : catalog->bundles())
    if (b.url.rfind("http://", 0) == 0 || b.url.rfind("https://", 0) == 0)
      eng::Log::Info("content: remote bundle {} at {} ({} bytes)", name, b.url, b.size);
}

void AddrHelper::LogDownloadedBundles(const std::vector<std::string>& bundles) {
  const eng::ContentCatalog* catalog = Content().catalog();
  for (const std::string& name : bundles) {
    // No catalogue, or a name it does not know, gives null here and is logged as "not cached".
    const eng::ContentBundleInfo* b = catalog ? catalog->Bundle(name) : nullptr;
    eng::Log::Info("content: bundle {}: {}", name, b && Content().IsCached(*b) ? "cached" : "not cached");
  }
}
