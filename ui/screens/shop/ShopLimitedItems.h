#pragma once
// The shop's limited items: the starter bundle, shown while the offer rules allow it, and a
// time-limited pack whose counter runs the offer's cooldown down to a last-chance text, when
// the bottom bar asks before the player leaves the shop.
#include <functional>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/screens/shop/ProductBundleBase.h"

class ShopStarterItem : public ProductBundleBase {
 public:
  static void Fields(eng::FieldTable<ShopStarterItem>& t) { t.Base<ProductBundleBase>(); }
  void OnShopInit() override;
};

class PackTimeCounter : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  IAPCategory iapCategory = IAPCategory::None;
  eng::Ref<eng::Text> coolDownText;
  // Run when the last-chance state is reached; set by the pack that holds the counter.
  std::function<void()> OnLastTimeAction;

  static void Fields(eng::FieldTable<PackTimeCounter>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetupStarterPackData();
  void CooldownAction(const std::string& remaining);
  void OnCompleteAction();
  void ActionRewardIAPComplete();

 private:
  void CancelCountdown();
  std::string _productId;
  std::optional<eng::CancellationTokenSource> countdownCancel;
  bool started_ = false;
};

class ShopFiniteItem : public eng::Component {
 public:
  IAPCategory iapCategory = IAPCategory::None;
  eng::Ref<PackTimeCounter> packTimeCounter;

  static void Fields(eng::FieldTable<ShopFiniteItem>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void CheckShow();
  void OnLastTimeAction();
  void OnShopCashClose();
};
