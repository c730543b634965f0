/*
 * Answers a category's pack template from a map built at load, or on a query that finds the map
 * empty.
 */
#include "data/config/SupportPackConfigSO.h"

void SupportPackConfigSO::BuildCache() const {
  std::map<IAPCategory, AssetAddress> cache;
  // Entries without a template are skipped before emplace keeps the first, so a later set entry of
  // the category can still supply it.
  for (const SupportPackEntry& e : supportPacks)
    if (e.PackTemplate.IsSet()) cache.emplace(e.Category, e.PackTemplate);
  _packCache = std::move(cache);
}

const AssetAddress* SupportPackConfigSO::GetSupportPack(IAPCategory category) const {
  if (_packCache.empty()) BuildCache();
  const auto it = _packCache.find(category);
  return it == _packCache.end() ? nullptr : &it->second;
}

DOVALETH_CONFIG_READER(SupportPackConfigSO);
