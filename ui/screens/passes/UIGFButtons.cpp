/*
 * Lets the player claim what a growth fund owes or buy its premium lane, each button working on
 * the fund id last passed to SetupData. The claim button redraws itself when the fund manager
 * reports that id, but only while enabled. The offer button resolves the fund to a category, then
 * to a product and its price, and holds one purchase-complete registration under the product id.
 * The managers may be absent, so each use checks for null first.
 */
#include "ui/screens/passes/UIGFButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/passes/GrowthFundManager.h"

// ---- claim all

void UIGFAcceptAllBtn::OnEnable() {
  // Updates are heard only while enabled, so the redraw below catches up on whatever changed in
  // between.
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.Register(this, &UIGFAcceptAllBtn::OnFundUpdated);
  UpdateView();
}

void UIGFAcceptAllBtn::OnDisable() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.UnRegister(this, &UIGFAcceptAllBtn::OnFundUpdated);
}

void UIGFAcceptAllBtn::SetupData(const std::string& fundID) {
  fundId_ = fundID;
  UpdateView();
}

void UIGFAcceptAllBtn::UpdateView() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  // False without a manager or a fund id, so a button enabled before SetupData shows as having
  // nothing to claim.
  const bool any = funds && !fundId_.empty() && funds->CanClaimAnyRewardByFundID(fundId_);
  if (eng::Button* b = button.Get()) b->SetInteractable(any);
  if (eng::Image* image = acceptAllImage.Get()) {
    const std::string& sprite = any ? canClaimAnySprite : noCanClaimAnySprite;
    // An unset sprite name leaves the current image in place.
    if (!sprite.empty()) image->SetSprite(sprite);
  }
}

void UIGFAcceptAllBtn::OnButtonClicked() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing(); funds && !fundId_.empty()) funds->ClaimAllAvailableRewards(fundId_);
  UpdateView();
}

void UIGFAcceptAllBtn::OnFundUpdated(std::string fundID) {
  if (fundID == fundId_) UpdateView();
}

// ---- the premium offer

bool UIGFActivePremiumBtn::HasProduct(const std::string& fundID) {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (!funds || fundID.empty()) return false;
  const IAPCategory category = funds->GetIAPProductCategoryByFundId(fundID);
  return category != IAPCategory::None && GameEventBus::GetIAPProductByCategory.Ask(category) != nullptr;
}

void UIGFActivePremiumBtn::OnDestroy() {
  // Hiding the button leaves the registration in place, so it is released here, under the id it
  // was made with, which may differ from productId_.
  if (!registeredId_.empty())
    if (PurchaseManager* purchases = PurchaseManager::Existing())
      purchases->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIGFActivePremiumBtn::OnPurchaseSuccessCallback);
  registeredId_.clear();
  ButtonBase::OnDestroy();
}

void UIGFActivePremiumBtn::SetupData(const std::string& fundID) {
  fundId_ = fundID;
  // Cleared before the early returns: a fund without a product must not leave the previous fund's
  // id for a click to buy.
  productId_.clear();
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (fundID.empty() || !funds) return;
  const IAPCategory category = funds->GetIAPProductCategoryByFundId(fundID);
  if (category == IAPCategory::None) return;
  const IAPProduct* product = GameEventBus::GetIAPProductByCategory.Ask(category);
  if (!product) return;
  productId_ = product->ProductID;
  if (priceTxt) priceTxt->SetText(GameEventBus::GetProductPriceByProductCategory.Ask(category));
  // One registration per button, moved with the fund it shows.
  if (PurchaseManager* purchases = PurchaseManager::Existing(); purchases && registeredId_ != productId_) {
    // Going from product A to B drops A first. Setting the same product again skips the whole
    // block, so the button never registers twice for one id.
    if (!registeredId_.empty())
      purchases->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIGFActivePremiumBtn::OnPurchaseSuccessCallback);
    purchases->RegisterActionRewardIAPComplete(productId_, this, &UIGFActivePremiumBtn::OnPurchaseSuccessCallback);
    registeredId_ = productId_;
  }
}

void UIGFActivePremiumBtn::OnButtonClicked() {
  if (!productId_.empty()) GameEventBus::OnBuyProduct.Invoke(productId_);
}

// The lane itself is unlocked by the grant (the fund manager's purchase step), whose update
// hides the offer; this only lets go of the registration.
void UIGFActivePremiumBtn::OnPurchaseSuccessCallback() {
  if (!registeredId_.empty())
    if (PurchaseManager* purchases = PurchaseManager::Existing())
      purchases->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIGFActivePremiumBtn::OnPurchaseSuccessCallback);
  registeredId_.clear();
}
