#pragma once
// Shop section titles that hide for good once everything they announce is bought; the
// remove-ads title also waits for the level at which interstitial ads begin. And the restore
// button, for stores that offer a restore.
#include <unordered_set>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"

class ShopTitleBase : public eng::Component {
 public:
  std::vector<IAPCategory> categoryRequired;
  std::unordered_set<std::string> requiredProductIds;

  static void Fields(eng::FieldTable<ShopTitleBase>& t);
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnDestroy() override;

  virtual void OnPurchaseSuccess(const IAPProduct* product);
  virtual void OnShopCashInit();
  void InitProductIDRequired();

 private:
  void Withdraw();
};

class ShopTitleAds : public ShopTitleBase {
 public:
  eng::Ref<eng::GameObject> seperator;

  static void Fields(eng::FieldTable<ShopTitleAds>& t);
  void Awake() override;
  void OnPurchaseSuccess(const IAPProduct* product) override;
  void OnShopCashInit() override;
  void CheckShowButton();

 private:
  void SetShown(bool shown);
};

class RestorePurchaseButton : public eng::Component {
 public:
  eng::Ref<eng::Button> restoreButton;

  static void Fields(eng::FieldTable<RestorePurchaseButton>& t) { ENG_FIELD_LIST(t, restoreButton); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  void OnRestorePurchasedClicked();

 private:
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
