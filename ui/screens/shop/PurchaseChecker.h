#pragma once
// Fires its scene-bound event once the player owns every product of a set of categories: at
// once when created if they are all bought already, else after the purchase that completes
// the set (and only that once).
#include <string>
#include <unordered_set>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/core/Component.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"

class PurchaseChecker : public eng::Component {
 public:
  std::vector<IAPCategory> iapCategoryRequired;
  eng::ConfiguredEvent<> OnPurchased;

  static void Fields(eng::FieldTable<PurchaseChecker>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  const std::unordered_set<std::string>& requiredProductIds() const { return requiredProductIds_; }

 private:
  void OnPurchaseSuccess(const IAPProduct* product);
  std::unordered_set<std::string> requiredProductIds_;
  bool subscribed_ = false;
};
