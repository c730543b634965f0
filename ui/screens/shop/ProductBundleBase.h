#pragma once
// A shop card for a pack that leaves the shop once bought: it waits for the grant of its own
// product (or of any product it names as required) and re-checks itself each time the shop
// opens. Once hidden it never comes back for the card's life.
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/screens/shop/StoreItem.h"

class ProductBundleBase : public StoreItem {
 public:
  // When not empty, buying any of these (or the card's own product) takes the card away.
  std::vector<IAPCategory> productRequired;
  // The ids that hide the card: the own product's and those of productRequired.
  std::unordered_set<std::string> ProductIDRequiredExtend;

  static void Fields(eng::FieldTable<ProductBundleBase>& t);
  void Awake() override;
  void OnDestroy() override;

  virtual void InitData();
  virtual void OnShopInit();
  virtual void ActionRewardIAPComplete();

  bool IsInitData() const { return _isInitData; }

 protected:
  // Hides the card and drops both waits (the shop's opening and the grants).
  void HideAndWithdraw();
  void WithdrawShopInit();
  void WithdrawRewardActions();
  bool AnyRequiredOwned() const;

  bool _isInitData = false;
};
