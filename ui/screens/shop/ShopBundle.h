#pragma once
// The shop's bundle section: bundle cards that also leave when a sibling settles their
// requirement, the section title that hides once nothing it announces is left to sell, and
// the lock overlay shown until the feature unlocks.
#include <vector>

#include "data/config/IAPPackRequirement.h"
#include "data/config/LockFunctionConfigSO.h"
#include "ui/screens/shop/ProductBundleBase.h"

class ShopBundlePack : public ProductBundleBase {
 public:
  // One per reward of the product; written only when the counts match.
  std::vector<eng::Ref<eng::Text>> rewardAmountTxts;
  IAPPackRequirement siblingRequirement;

  static void Fields(eng::FieldTable<ShopBundlePack>& t);
  void InitData() override;
  void OnShopInit() override;
  void OnDestroy() override;
  void SetupData() override;

  void CheckSiblingLogic();
  void OnPurchaseSuccessCheckSibling(const IAPProduct* product);
};

class ShopBundleTitle : public eng::Component {
 public:
  IAPPackRequirement packRequirement;
  eng::Ref<eng::GameObject> seperator;

  static void Fields(eng::FieldTable<ShopBundleTitle>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  void OnShopInit();
};

class ShopBundleLockItem : public eng::Component {
 public:
  FunctionLock functionLock = FunctionLock::Shop;  // the feature whose lock it shows
  eng::Ref<eng::Text> TxtLock;

  static void Fields(eng::FieldTable<ShopBundleLockItem>& t);
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnDestroy() override;
  void CheckShowButton();
};
