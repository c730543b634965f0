#pragma once
// The growth-fund panel's two buttons: claim everything the fund owes, and buy its premium lane.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ButtonBase.h"

class UIGFAcceptAllBtn : public ButtonBase {
 public:
  eng::Ref<eng::Image> acceptAllImage;
  std::string canClaimAnySprite;
  std::string noCanClaimAnySprite;

  static void Fields(eng::FieldTable<UIGFAcceptAllBtn>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, acceptAllImage, canClaimAnySprite, noCanClaimAnySprite);
  }
  void OnEnable() override;
  void OnDisable() override;
  void SetupData(const std::string& fundID);
  void UpdateView();
  void OnButtonClicked() override;
  const std::string& FundId() const { return fundId_; }

 private:
  void OnFundUpdated(std::string fundID);
  std::string fundId_;
};

class UIGFActivePremiumBtn : public ButtonBase {
 public:
  eng::Ref<eng::Text> priceTxt;

  static void Fields(eng::FieldTable<UIGFActivePremiumBtn>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, priceTxt);
  }
  void OnDestroy() override;
  // Whether the fund's premium lane has a product in the catalogue (a fund without one shows
  // no offer: its button would buy nothing).
  static bool HasProduct(const std::string& fundID);
  void SetupData(const std::string& fundID);
  void OnButtonClicked() override;
  void OnPurchaseSuccessCallback();
  const std::string& ProductId() const { return productId_; }

 private:
  std::string fundId_;
  std::string productId_;
  std::string registeredId_;
};
