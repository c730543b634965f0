/*
 * Answers product queries by store id or category through two maps of pointers into the product
 * list. The map-based getters go through RefreshLookups, which refills both maps together when the
 * list's address or size has changed. Loading ends in OnLoaded, which checks ids and prices,
 * recomputes sale rates and marks the maps stale. Pointers handed out stay usable until the list
 * is resized or replaced.
 */
#include "data/config/IAPProductSO.h"

#include <cmath>
#include <set>

#include "engine/reflect/FieldCodecs.h"

void IAPProductSO::RefreshLookups() const {
  // Address and size stand in for the list's identity; a row edited in place changes neither and
  // goes unnoticed until _built is cleared.
  if (_built && _builtFor == IAPProductList.data() && _builtSize == IAPProductList.size()) return;
  _iapProductDictionary.clear();
  _iapCategoryDictionary.clear();
  for (auto& p : IAPProductList) {
    _iapProductDictionary[p.ProductID] = &p;  // the later one wins
    _iapCategoryDictionary[p.Category] = &p;
  }
  _builtFor = IAPProductList.data();
  _builtSize = IAPProductList.size();
  _built = true;
}

const std::unordered_map<std::string, const IAPProduct*>& IAPProductSO::IAPProductDictionary() const {
  RefreshLookups();
  return _iapProductDictionary;
}

const std::unordered_map<IAPCategory, const IAPProduct*>& IAPProductSO::IAPCategoryDictionary() const {
  RefreshLookups();
  return _iapCategoryDictionary;
}

// Null when no row has this category; when several do, the last one is returned.
const IAPProduct* IAPProductSO::GetIAPProductByCategory(IAPCategory category) const {
  auto& d = IAPCategoryDictionary();
  auto it = d.find(category);
  return it == d.end() ? nullptr : it->second;
}

const IAPProduct* IAPProductSO::GetIAPProductByID(const std::string& productId) const {
  auto& d = IAPProductDictionary();
  auto it = d.find(productId);
  return it == d.end() ? nullptr : it->second;
}

// Scans from the front without touching the maps, so a repeated id yields its first row, where
// GetIAPProductByID yields the last.
const IAPProduct* IAPProductSO::GetIAPProductByProductID(const std::string& productId) const {
  for (auto& p : IAPProductList)
    if (p.ProductID == productId) return &p;
  return nullptr;
}

void IAPProductSO::OnLoaded(const ConfigCheck& c) {
  std::set<IAPCategory> seen;
  for (std::size_t i = 0; i < IAPProductList.size(); ++i) {
    auto& p = IAPProductList[i];
    const std::string at = "IAPProductList[" + std::to_string(i) + "]";
    if (p.ProductID.empty()) c.Fail(at + ".ProductID", "a product needs its store id");
    if (p.RealPrice < 0.f || p.OriginalPrice < 0.f) c.Fail(at + ".RealPrice", "prices cannot be negative");
    // Unless both prices are above zero, the SaleRate read from the content stays as it is.
    if (p.OriginalPrice > 0.f && p.RealPrice > 0.f) {
      const double rate = (p.OriginalPrice - p.RealPrice) / p.OriginalPrice * 100.0;
      // Rounds to two decimals: prices 3 and 2 give 33.333, stored as 33.33. A real price above
      // the original gives a negative rate.
      p.SaleRate = static_cast<float>(std::nearbyint(rate * 100.0) / 100.0);  // halves to even
    }
  }
  // The rows may have changed at the same address and size, so the next lookup is made to rebuild.
  _built = false;
}

// ---------------------------------------------------------------- field tables

void IAPProduct::Fields(eng::FieldTable<IAPProduct>& t) {
  ENG_FIELD_LIST(t, Category, Name, ProductID, ProductType, Rewards, OriginalPrice, RealPrice, SaleRate,
                 FakePriceMultiplier, StoreProductType, HidePopupReward);
  t.Require("Category", "ProductID", "ProductType", "Rewards", "RealPrice");
}

void IAPProductSO::Fields(eng::FieldTable<IAPProductSO>& t) {
  ENG_FIELD_LIST(t, IAPProductList);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(IAPProductSO);
