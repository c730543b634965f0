#pragma once
// What the offer popups share: the catalogue and icon tables they read, their reward lines and
// price, and the listeners and completion handler of a layer that is kept for the session and
// set up again at every showing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/async/Task.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerType.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/offers/OfferPackItem.h"

namespace OfferPopupParts {

// The popup's own table when the template names one, else the loaded one.
const IAPProductSO* Catalogue(const std::shared_ptr<IAPProductSO>& own);
const RewardItemSO* RewardIcons(const std::shared_ptr<RewardItemSO>& own);
// The product the purchase service knows for the category, or none.
const IAPProduct* ProductOf(IAPCategory category);
// The store's localised price; empty while nobody answers.
std::string PriceOf(IAPCategory category);
// Line i shows reward i and lines past the rewards hide. ownItemIds picks each reward's own
// icon (pets); otherwise the kind's common icon (item id 0).
void FillLines(const std::vector<eng::Ref<OfferPackItem>>& lines, const IAPProduct* product, const RewardItemSO* icons,
               bool ownItemIds);

// The close buttons of an offer with a window: while the window is over and the player has
// not declined yet, the last-chance question (its confirm declines the pack and closes);
// otherwise the top group closes at once.
void CloseWithLastChance(IAPCategory category);
// The grant closes the offer's group, and next frame the group under it while the offer is
// still up. Nothing while the offer is not showing.
void CloseOnGrant(const eng::Object* owner, LayerType offer);

}  // namespace OfferPopupParts

// Listeners and one completion handler, replaced as a whole at every set-up.
class OfferPopupWiring {
 public:
  void Bind(const eng::Ref<eng::Button>& button, const eng::Object* owner, std::function<void()> fn) {
    if (button) handles_.emplace_back(button, button->onClick.AddListener(owner, std::move(fn)));
  }
  void UnbindButtons() {
    for (auto& [button, handle] : handles_)
      if (button && handle) button->onClick.RemoveListener(handle);
    handles_.clear();
  }
  // Moves the handler to productId (none when empty).
  template <typename O>
  void Register(const std::string& productId, O* owner, void (O::*method)()) {
    Unregister(owner, method);
    PurchaseManager* pm = PurchaseManager::Existing();
    if (!pm || productId.empty()) return;
    pm->RegisterActionRewardIAPComplete(productId, owner, method);
    registeredId_ = productId;
  }
  template <typename O>
  void Unregister(O* owner, void (O::*method)()) {
    if (!registeredId_.empty())
      if (PurchaseManager* pm = PurchaseManager::Existing()) pm->UnRegisterActionRewardIAPComplete(registeredId_, owner, method);
    registeredId_.clear();
  }
  const std::string& RegisteredId() const { return registeredId_; }

 private:
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> handles_;
  std::string registeredId_;
};
