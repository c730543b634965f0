/*
 * Runs an update pass as a chain of coroutines: check, catalogue update, then a size query per
 * key. A pass raises at most one of its three events. The two size checks answer through a
 * callback instead, and share SizeOf with the pass.
 */
#include "content/catalog/AddressableUpdateChecker.h"

#include "content/catalog/AddrHelper.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

namespace {

// The size of one key, or -1 when the content system cannot say.
std::int64_t SizeOf(const std::string& key) {
  std::string error;
  std::vector<std::string> keys(1, key);
  const auto size = eng::World::Current().Service<eng::ContentSystem>().GetDownloadSize(keys, &error);
  return size ? *size : -1;
}

}  // namespace

void AddressableUpdateChecker::Awake() {
  MonoSingleton::Awake();
  // A duplicate instance stops here and is not kept across scene loads.
  if (!IsRegisteredInstance()) return;
  if (gameObject()->ParentObject() == nullptr) eng::DontDestroyOnLoad(gameObject());
}

eng::Task<void> AddressableUpdateChecker::CheckForContentUpdates() {
  co_await AddrHelper::InitializeAsync();
  const AddrHelper::CatalogCheck check = co_await AddrHelper::CheckForCatalogUpdates();
  if (!check.succeeded) {
    eng::Log::Info("content: update check failed: {}", check.error);
    OnCheckError.Invoke(check.error);
    co_return;
  }
  if (check.catalogs.empty()) {
    eng::Log::Info("content: the catalogue is up to date");
    OnNoUpdatesAvailable.Invoke();
    co_return;
  }
  const AddrHelper::CatalogUpdate update = co_await AddrHelper::UpdateCatalogs(check.catalogs);
  if (!update.succeeded) {
    eng::Log::Info("content: catalogue update failed: {}", update.error);
    // Listeners get this fixed text; the detailed reason goes to the log only.
    OnCheckError.Invoke("Failed to update catalogs");
    co_return;
  }
  co_await GetUpdatableAddressableKeys();
}

eng::Task<void> AddressableUpdateChecker::GetUpdatableAddressableKeys() {
  std::string error;
  auto locations = eng::World::Current().Service<eng::ContentSystem>().LoadResourceLocations("default", &error);
  // Without locations the pass ends quietly, with no event raised.
  if (!locations) co_return;
  std::vector<std::string> keys;
  for (const auto& location : *locations) {
    // Yielding before each query spreads a long key list out instead of blocking on all of it at
    // once.
    auto frame = eng::Yield();
    co_await frame;
    const std::int64_t size = SizeOf(location.primaryKey);
    // Drops both 0 (nothing to fetch) and -1 (size unknown): sizes 0, 2048 and -1 keep only the
    // second key.
    if (size > 0) keys.push_back(location.primaryKey);
  }
  eng::Log::Info("content: {} key(s) with content to fetch", keys.size());
  // Raised even when `keys` is empty, so listeners must handle an empty list.
  OnUpdateAvailable.Invoke(keys);
}

eng::Task<void> AddressableUpdateChecker::CheckDownloadSize(std::string addressableKey, std::function<void(std::int64_t)> onComplete) {
  auto frame = eng::Yield();
  co_await frame;
  const std::int64_t size = SizeOf(addressableKey);
  // A failed query still reaches the callback, as -1.
  if (onComplete) onComplete(size);
}

// The keys are taken by value because the loop suspends, and a reference could outlive the
// caller's list.
eng::Task<void> AddressableUpdateChecker::CheckMultipleDownloadSizes(std::vector<std::string> keys,
                                                                    std::function<void(std::map<std::string, std::int64_t>)> onComplete) {
  std::map<std::string, std::int64_t> sizes;
  for (const std::string& key : keys) {
    auto frame = eng::Yield();
    co_await frame;
    // Repeated keys share one entry holding the latest answer: {a, b, a} runs three queries and
    // yields two sizes.
    sizes[key] = SizeOf(key);
  }
  if (onComplete) onComplete(std::move(sizes));
}
