#pragma once
// The card that sells the removal of forced ads: shown only once forced ads have begun for the
// player (the remote start point) and until they are removed.
#include "ui/screens/shop/ProductBundleBase.h"

class RemoveAdsItem : public ProductBundleBase {
 public:
  // Close the topmost layer group after the purchase (the card sits in a popup).
  bool HideLastGroup = false;

  static void Fields(eng::FieldTable<RemoveAdsItem>& t);
  void Start() override;
  void OnDestroy() override;

  void SetupData() override;
  void RegisterPurchaseCallback();
  void ActionRewardIAPComplete() override;
  void OnShopInit() override;
  void CheckShowButton();
  void OnPurchaseSuccess(const IAPProduct* product);
};
