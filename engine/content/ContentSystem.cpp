/*
 * Resolves content keys to bundles, downloads those bundles into a cache on disk, reads assets out
 * of them and replaces the catalogue when a newer one is published. Keys go through
 * LoadResourceLocations to locations, and BundlesOf reduces these to distinct bundles for the
 * size, download and clear calls. A bundle is written under a temporary name and renamed to its
 * digest once checked, so the presence of that file at the right size is the whole cache record.
 * Running fetches are shared through inFlight_, and callers follow them by polling a
 * ContentDownload. Catalogue checks and updates report through callbacks instead.
 */
#include "engine/content/ContentSystem.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <set>

#include "engine/content/ContentBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Md5.h"
#include "engine/storage/FileUtil.h"

namespace eng {

namespace {

// "scheme://host:port" of an address, lower-cased by curl, or empty when it does not parse.
std::string OriginOf(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return {};
  std::string origin;
  // These start as null because the chain below may stop early, and curl_free accepts a null
  // pointer.
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
    origin = std::string(scheme) + "://" + host + ":" + port;
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return origin;
}

}  // namespace

std::optional<std::vector<ContentLocation>> ContentSystem::LoadResourceLocations(const std::string& key, std::string* error) {
  // The call is recorded before the failure test, so failed lookups show up in the list too.
  calls.push_back("locate " + key);
  if (failLookups || !catalog_) {
    if (error) *error = catalog_ ? "content lookup failed" : "no content catalogue is loaded";
    return std::nullopt;
  }
  return catalog_->Locate(key);
}

bool ContentSystem::IsContentUrl(const std::string& url) const {
  if (!catalog_ || !HttpClient::RefusedUrl(url).empty()) return false;
  const std::string origin = OriginOf(url);
  // Two addresses that do not parse would both give empty text and compare equal, hence the test
  // for empty.
  return !origin.empty() && origin == OriginOf(catalog_->folderUrl());
}

}  // namespace eng

// ---------------------------------------------------------------- bundle cache

namespace eng {

// Progress is weighted by bytes, not by bundles: with a 300-byte bundle finished and 50 of 100
// bytes of another received, it is 350 / 400 = 0.875. A failed fetch keeps counting what it had
// received, so the value can stay below 1 after IsDone turns true.
float ContentDownload::PercentComplete() const {
  std::int64_t total = 0, got = 0;
  for (const auto& f : fetches_) {
    total += f->bundle.size;
    got += f->done && f->ok ? f->bundle.size : std::min(f->received.load(), f->bundle.size);
  }
  return total > 0 ? static_cast<float>(static_cast<double>(got) / static_cast<double>(total)) : 1.f;
}

bool ContentDownload::IsDone() const {
  for (const auto& f : fetches_)
    if (!f->done) return false;
  return true;
}

// With no fetches, as when all the bundles were cached, both this and IsDone are true at once.
// While a fetch is still running this is false, so a false result means failure only once IsDone
// is true.
bool ContentDownload::Succeeded() const {
  for (const auto& f : fetches_)
    if (!f->done || !f->ok) return false;
  return true;
}

std::string ContentDownload::Error() const {
  for (const auto& f : fetches_)
    if (f->done && !f->ok) return f->bundle.name + ": " + f->error;
  return {};
}

std::filesystem::path ContentSystem::cacheFolder() const { return Application::persistentDataPath() / "content"; }

// Naming the file by digest means a bundle whose content changes gets a new path, and an old copy
// is not taken for the new one.
std::filesystem::path ContentSystem::CachedPath(const ContentBundleInfo& bundle) const {
  return cacheFolder() / (bundle.md5 + ".bundle");
}

std::optional<std::string> ContentSystem::ReadCachedEntry(const std::string& address, ContentLocation* where,
                                                          std::string* error) {
  // Cleared first because callers tell two cases apart by it: nothing with an empty error means
  // the asset is not available here, nothing with a reason means a real failure.
  if (error) error->clear();
  if (!catalog_ || !catalog_->Contains(address)) return std::nullopt;
  auto locations = LoadResourceLocations(address, error);
  if (!locations) return std::nullopt;
  // The count alone is not enough. A label holding the single entry Era_T2_E1 also gives one
  // location, but its primary key is Era_T2_E1 and not the label that was asked for.
  if (locations->size() != 1 || (*locations)[0].primaryKey != address) {
    if (error) *error = "'" + address + "' is a label, not an asset address";
    return std::nullopt;
  }
  const ContentLocation& at = locations->front();
  // Filled in before the cache test, so the caller learns the location even when the bundle has
  // not been downloaded.
  if (where) *where = at;
  const ContentBundleInfo* bundle = catalog_->Bundle(at.bundle);
  if (!bundle || !IsCached(*bundle)) return std::nullopt;
  std::string why;
  auto opened = ContentBundle::Open(CachedPath(*bundle), &why);
  if (!opened) {
    if (error) *error = "cached bundle '" + bundle->name + "': " + why;
    return std::nullopt;
  }
  auto bytes = opened->Read(at.entry, &why);
  if (!bytes && error) *error = "cached bundle '" + bundle->name + "': " + why;
  return bytes;
}

// Each call gets its own id, so an address opened twice has to be released twice. Ids count up
// from 1, which leaves 0 free to mean no handle.
std::uint64_t ContentSystem::OpenHandle(const std::string& kind, const std::string& address) {
  calls.push_back(kind + " " + address);
  const std::uint64_t id = nextHandle_++;
  handles_[id] = address;
  return id;
}

void ContentSystem::ReleaseHandle(std::uint64_t handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return;
  // Recorded before the erase, since the address lives in the map node.
  calls.push_back("release " + it->second);
  handles_.erase(it);
}

// Only the size is compared, which keeps this cheap enough to call for each bundle; the digest was
// checked when the file was fetched. A missing file sets ec and counts as not cached.
bool ContentSystem::IsCached(const ContentBundleInfo& bundle) const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(CachedPath(bundle), ec);
  return !ec && static_cast<std::int64_t>(size) == bundle.size;
}

// Keeps bundles in the order they are first met and lists each once, even when several keys or
// assets share it. An unknown key adds nothing, while a failed lookup drops the whole result.
std::optional<std::vector<ContentBundleInfo>> ContentSystem::BundlesOf(const std::vector<std::string>& keys, std::string* error) {
  std::vector<ContentBundleInfo> out;
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    auto locations = LoadResourceLocations(key, error);
    if (!locations) return std::nullopt;
    for (const ContentLocation& l : *locations)
      if (seen.insert(l.bundle).second) out.push_back(*catalog_->Bundle(l.bundle));
  }
  return out;
}

std::optional<std::int64_t> ContentSystem::GetDownloadSize(const std::vector<std::string>& keys, std::string* error) {
  std::string joined;
  for (const auto& k : keys) joined += (joined.empty() ? "" : ",") + k;
  calls.push_back("size " + joined);
  if (failSizeQueries) {
    if (error) *error = "download size query failed";
    return std::nullopt;
  }
  auto bundles = BundlesOf(keys, error);
  if (!bundles) return std::nullopt;
  std::int64_t size = 0;
  for (const auto& b : *bundles)
    if (!IsCached(b)) size += b.size;
  return size;
}

std::shared_ptr<ContentDownload> ContentSystem::DownloadDependencies(const std::vector<std::string>& keys, std::string* error) {
  auto bundles = BundlesOf(keys, error);
  if (!bundles) return nullptr;
  auto download = std::make_shared<ContentDownload>();
  for (const auto& b : *bundles) {
    if (IsCached(b)) continue;
    // The map is keyed by digest, so a later call joins the running fetch. A second one would open
    // and truncate the same temporary file while the first is writing to it.
    auto it = inFlight_.find(b.md5);
    download->fetches_.push_back(it != inFlight_.end() ? it->second : StartFetch(b));
  }
  return download;
}

// Does not return null: a refused fetch comes back already done, with ok false and a reason, so
// the caller finds it through Error(). Such a fetch is not entered in inFlight_, and a later call
// can try again.
std::shared_ptr<ContentDownload::Fetch> ContentSystem::StartFetch(const ContentBundleInfo& bundle) {
  calls.push_back("download " + bundle.name);
  auto fetch = std::make_shared<ContentDownload::Fetch>();
  fetch->bundle = bundle;
  auto fail = [&](std::string why) {
    fetch->done = true;
    fetch->error = std::move(why);
    return fetch;
  };
  if (failDownloads) return fail("download failed");
  if (!IsContentUrl(bundle.url)) return fail(bundle.url + " is not on the content server");
  std::error_code ec;
  std::filesystem::create_directories(cacheFolder(), ec);
  // Bytes go to a temporary name; only a checked file is renamed to its digest's name.
  const std::filesystem::path temp = cacheFolder() / (bundle.md5 + ".bundle.part");
  struct Sink {
    int fd = -1;
    Md5 md5;
    std::int64_t written = 0;
    bool failed = false;
  };
  // Shared with both callbacks, which run on after this method has returned. They hold the fetch
  // as well, so the download carries on even if the caller drops its ContentDownload.
  auto sink = std::make_shared<Sink>();
  sink->fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (sink->fd < 0) return fail("cannot write " + temp.string());
  HttpRequest request = HttpRequest::Get(bundle.url);
  request.timeout = std::chrono::milliseconds(0);
  request.stallTimeout = std::chrono::seconds(60);
  // Only a 200 is accepted, since other answers, such as an error page or a partial 206, are not
  // the whole bundle.
  request.onHeaders = [](long status, const auto&) { return status == 200; };
  request.onData = [sink, fetch, limit = bundle.size](const char* data, std::size_t size) {
    // Tested before writing: with 1200 of 1234 bytes written, a block of 50 would make 1250 and is
    // refused whole.
    if (sink->written + static_cast<std::int64_t>(size) > limit) return false;  // more than the bundle holds
    if (::write(sink->fd, data, size) != static_cast<ssize_t>(size)) {
      sink->failed = true;
      return false;
    }
    // The digest is built up block by block as the bytes are written, so the file does not have to
    // be read again for the check.
    sink->md5.Update(data, size);
    sink->written += static_cast<std::int64_t>(size);
    fetch->received = sink->written;
    return true;
  };
  // Registered before Send, so that the completion's erase finds the entry even if it runs before
  // Send returns.
  inFlight_[bundle.md5] = fetch;
  HttpClient::Of(world_).Send(std::move(request), [this, sink, fetch, temp](HttpResponse r) {
    inFlight_.erase(fetch->bundle.md5);
    // The data is flushed before the rename. Otherwise a power cut could leave the final name on a
    // file whose bytes never reached the disk, and IsCached would not notice if the size was
    // right.
    const bool synced = ::fdatasync(sink->fd) == 0;
    ::close(sink->fd);
    std::string why;
    // The checks run from the transfer to the disk, the size and last the digest, so the reason
    // given is the earliest cause. An empty why means that all of them passed.
    if (!r.ok()) {
      why = r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error;
    } else if (sink->failed || !synced) {
      why = "cannot write " + temp.string();
    } else if (sink->written != fetch->bundle.size) {
      why = std::to_string(sink->written) + " bytes, the catalogue says " + std::to_string(fetch->bundle.size);
    } else if (const std::string digest = sink->md5.FinishHex(); digest != fetch->bundle.md5) {
      why = "MD5 " + digest + ", the catalogue says " + fetch->bundle.md5;
    }
    std::error_code ec;
    if (why.empty()) {
      // The temporary file is in the same folder, so the rename stays on one file system and
      // replaces an existing file in one step.
      std::filesystem::rename(temp, CachedPath(fetch->bundle), ec);
      if (ec) why = "cannot rename " + temp.string() + ": " + ec.message();
      FileUtil::SyncFolder(cacheFolder());
    }
    if (!why.empty()) {
      std::filesystem::remove(temp, ec);
      Log::Info("content: bundle {} not fetched: {}", fetch->bundle.name, why);
    }
    // The outcome is filled in before done is set, because done is the flag the polling methods
    // test first.
    fetch->ok = why.empty();
    fetch->error = std::move(why);
    fetch->done = true;
  });
  return fetch;
}

// Bundles are shared, so this also removes the cached data of other assets in them. Only files
// named by the current catalogue's digests go; bundles left from an earlier catalogue need
// ClearAllCache.
void ContentSystem::ClearDependencyCache(const std::string& key) {
  calls.push_back("clear " + key);
  std::string error;
  auto bundles = BundlesOf({key}, &error);
  if (!bundles) return;
  std::error_code ec;
  for (const auto& b : *bundles) std::filesystem::remove(CachedPath(b), ec);
}

void ContentSystem::ClearAllCache() {
  calls.push_back("clear all");
  std::error_code ec;
  // If the folder does not exist, the iterator sets ec and the loop does not run. Running
  // downloads end in ".part" and the catalogue folder has no extension, so both are left alone.
  for (const auto& e : std::filesystem::directory_iterator(cacheFolder(), ec))
    if (e.path().extension() == ".bundle") std::filesystem::remove(e.path(), ec);
}

}  // namespace eng

// ---------------------------------------------------------------- catalogue updates

namespace eng {

namespace {
// Swaps the last ".json" and whatever follows it for ".hash": catalog.json gives catalog.hash.
// Without ".json" the suffix is simply appended.
std::string HashUrlOf(const std::string& catalogUrl) {
  const auto dot = catalogUrl.rfind(".json");
  return (dot == std::string::npos ? catalogUrl : catalogUrl.substr(0, dot)) + ".hash";
}
// Keeps the final slash. With no slash at all, npos + 1 wraps to 0 and the result is empty.
std::string FolderOf(const std::string& url) { return url.substr(0, url.rfind('/') + 1); }
// Needed because a hash file often ends in a newline, which would fail the 32-digit test. The
// casts matter, as isspace is undefined for negative char values.
std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
  return s;
}
}  // namespace

std::filesystem::path ContentSystem::catalogCacheFolder() const { return cacheFolder() / "catalogs"; }

bool ContentSystem::LoadCatalogText(const std::string& text, const std::string& folderUrl, std::string* error) {
  auto parsed = ContentCatalog::Parse(text, folderUrl, error);
  if (!parsed) return false;
  // Replaced only after a successful parse, so a bad text leaves the old catalogue in use.
  // Pointers obtained earlier from Bundle() do not survive this.
  catalog_ = std::move(*parsed);
  // Hashed from the exact text, so it can be compared directly with the published hash file.
  loadedHash_ = Md5::OfText(text);
  return true;
}

// Does not change the catalogue; it hands back the address to pass to UpdateCatalogs, or an empty
// list when the hashes match. With an unusable address, done runs before this method returns.
void ContentSystem::CheckForCatalogUpdates(CatalogCheckDone done) {
  calls.push_back("check catalogs");
  if (catalogUrl.empty() || !HttpClient::RefusedUrl(catalogUrl).empty()) {
    done(false, {}, "no content catalogue address");
    return;
  }
  HttpRequest request = HttpRequest::Get(HashUrlOf(catalogUrl));
  request.timeout = std::chrono::seconds(30);
  // A hash file is a line: the body is kept small and read whole.
  auto body = std::make_shared<std::string>();
  request.onData = [body](const char* data, std::size_t n) {
    body->append(data, n);
    return body->size() <= 1024;
  };
  HttpClient::Of(world_).Send(std::move(request), [this, body, done = std::move(done)](HttpResponse r) {
    if (!r.ok()) {
      done(false, {}, r.error.empty() ? "catalogue hash: HTTP status " + std::to_string(r.status) : "catalogue hash: " + r.error);
      return;
    }
    const std::string remote = Trimmed(*body);
    if (!ContentCatalog::IsLowerHexDigest(remote)) {
      done(false, {}, "catalogue hash is not an MD5");
      return;
    }
    std::vector<std::string> catalogs;
    if (remote != loadedHash_) catalogs.push_back(catalogUrl);
    done(true, std::move(catalogs), {});
  });
}

void ContentSystem::UpdateCatalogs(std::vector<std::string> catalogs, CatalogUpdateDone done) {
  calls.push_back("update catalogs");
  if (catalogs.empty()) {
    done(true, {}, {});
    return;
  }
  // One catalogue is served: its hash first, then the text it must match.
  auto fetch = [this](const std::string& url, std::size_t limit, std::function<void(HttpResponse, std::string)> then) {
    HttpRequest request = HttpRequest::Get(url);
    request.timeout = std::chrono::seconds(60);
    auto body = std::make_shared<std::string>();
    request.onData = [body, limit](const char* data, std::size_t n) {
      body->append(data, n);
      return body->size() <= limit;
    };
    HttpClient::Of(world_).Send(std::move(request), [body, then = std::move(then)](HttpResponse r) { then(std::move(r), std::move(*body)); });
  };
  const std::string url = catalogs.front();
  // Marked mutable so that done can be moved on into the second completion; a const capture would
  // be copied instead.
  fetch(HashUrlOf(url), 1024, [this, url, fetch, done = std::move(done)](HttpResponse hr, std::string hashText) mutable {
    const std::string hash = Trimmed(hashText);
    if (!hr.ok() || !ContentCatalog::IsLowerHexDigest(hash)) {
      done(false, {}, "catalogue hash could not be read");
      return;
    }
    fetch(url, 8u << 20, [this, url, hash, done = std::move(done)](HttpResponse cr, std::string text) {
      std::string error;
      if (!cr.ok()) {
        done(false, {}, cr.error.empty() ? "catalogue: HTTP status " + std::to_string(cr.status) : "catalogue: " + cr.error);
        return;
      }
      // Checked before parsing, so a truncated text, or one published between the two requests,
      // leaves the current catalogue in place.
      if (Md5::OfText(text) != hash) {
        done(false, {}, "the catalogue does not match its hash");
        return;
      }
      // The folder comes from the address just fetched, and IsContentUrl later compares bundle
      // addresses with it. Moving the catalogue to another host therefore moves the permitted
      // download host too.
      if (!LoadCatalogText(text, FolderOf(url), &error)) {
        done(false, {}, "catalogue: " + error);
        return;
      }
      std::error_code ec;
      std::filesystem::create_directories(catalogCacheFolder(), ec);
      // The new catalogue is already in use here, and the result of storing this copy does not
      // affect what done reports. The hash in the name gives each version its own file.
      FileUtil::WriteAtomic(catalogCacheFolder() / ("catalog_" + hash + ".json"), text);
      std::vector<std::vector<std::string>> locators(1, catalog_->Keys());
      done(true, std::move(locators), {});
    });
  });
}

}  // namespace eng
