// Purchase-history queries over the record's transaction list.
#include "data/service/DataManager.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

struct PurchaseCache {
  std::unordered_set<std::string> ids;
  std::weak_ptr<::PlayerData> record;  // the record the set was built from
  std::size_t length = 0;
  bool built = false;
};

PurchaseCache& Cache() {
  static PurchaseCache c;
  return c;
}

}  // namespace

const std::unordered_set<std::string>& DataManager::ProductIDPurchased() {
  PurchaseCache& c = Cache();
  const auto* history = PlayerData && PlayerData->TransactionDataList ? &*PlayerData->TransactionDataList : nullptr;
  const std::size_t length = history ? history->size() : 0;
  // Compared by the history's length, not the set's size: repeat purchases of one consumable
  // would otherwise force a rebuild on every call. The record check catches a replaced record
  // (a server copy, a fresh account) whose history has the same length.
  if (c.built && c.record.lock() == PlayerData && c.length == length) return c.ids;
  c.ids.clear();
  if (history)
    for (const auto& t : *history)
      if (t && t->ProductId) c.ids.insert(*t->ProductId);
  c.record = PlayerData;
  c.length = length;
  c.built = true;
  return c.ids;
}

bool DataManager::HasPurchaseAll(const std::unordered_set<std::string>& productIds) {
  if (productIds.empty()) return true;
  const auto& bought = ProductIDPurchased();
  for (const auto& id : productIds)
    if (!bought.count(id)) return false;
  return true;
}

bool DataManager::HasPurchaseAny(const std::unordered_set<std::string>& productIds) {
  if (productIds.empty()) return false;
  const auto& bought = ProductIDPurchased();
  for (const auto& id : productIds)
    if (bought.count(id)) return true;
  return false;
}

std::vector<std::string> DataManager::PackNotPurchased(const std::vector<std::string>& productIds) {
  if (!PlayerData || !PlayerData->TransactionDataList || PlayerData->TransactionDataList->empty())
    return productIds;
  const auto& bought = ProductIDPurchased();
  std::vector<std::string> out;
  for (const auto& id : productIds)
    if (!bought.count(id)) out.push_back(id);
  return out;
}

bool DataManager::HadRemoveImperativeAds() {
  if (eng::PlayerPrefs::GetInt(RemoveAdsKey, 0) == 1) return true;
  return PlayerData && PlayerData->RemoveImperativeAds;
}

void DataManager::SaveLastOfferPurchased() {
  if (!PlayerData || !PlayerData->LevelSaveData) return;
  auto& level = *PlayerData->LevelSaveData;
  level.LastOfferPurchased = level.TimeLineIdDisplay * 100 + level.EraId;
  StartSave();
}
