/*
 * Fills the era bundle popup for one category and carries it from opening to closing. InitLayer
 * stores the category and the opener's callback, sets background and texts, then Setup finds the
 * product, rewires the buttons and the completion handler, and leaves in canShow_ whether the
 * layer may be seen. ShowLayerAsync reads that flag again, so it depends on the last InitLayer. A
 * purchase tap only sends the product id over the event bus; the grant comes back through the
 * handler registered with PurchaseManager. Hiding starts a task that runs the opener's callback a
 * frame later.
 */
#include "ui/screens/shop/offers/UIPopupOfferPack.h"

#include <charconv>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"

void UIPopupOfferPack::Fields(eng::FieldTable<UIPopupOfferPack>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, offerPackDataDict, titleText, ageText, backgroundImage, offerPackItems, priceText, purchaseButton,
                 closeButtons, iapProductSO, rewardItemSO);
}

namespace {
// Succeeds only when the whole text is a number: "12" passes, "" and "12a" fail. On "12a" out has
// already been set to 12, so a caller must drop the value when this returns false.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

// For "TimeLine2_Era3" the cut is at index 9, which leaves "TimeLine2" and "Era3"; without their
// prefixes they parse to {2, 3}. A name that lacks either word or the underscore, or has anything
// but digits left after a prefix, falls back to {0, 1}.
std::pair<int, int> UIPopupOfferPack::ParseTimelineEra(IAPCategory category) {
  const std::string name = eng::EnumToString(category);
  if (name.find("TimeLine") == std::string::npos || name.find("Era") == std::string::npos) return {0, 1};
  const auto cut = name.find('_');
  if (cut == std::string::npos) return {0, 1};
  std::string first = name.substr(0, cut);
  std::string second = name.substr(cut + 1);
  // Drops whatever follows a second underscore, so "Era3_X" still reads as era 3. Without one,
  // find returns npos and substr keeps the whole text.
  second = second.substr(0, second.find('_'));
  if (first.rfind("TimeLine", 0) == 0) first.erase(0, 8);
  if (second.rfind("Era", 0) == 0) second.erase(0, 3);
  int timeline = 0, era = 0;
  if (!ParseInt(first, timeline) || !ParseInt(second, era)) return {0, 1};
  return {timeline, era};
}

void UIPopupOfferPack::InitLayer(IAPCategory category, Action close) {
  onClose = std::move(close);
  iapCategory = category;
  if (backgroundImage) {
    const AssetAddress* bg = nullptr;
    // The first entry for the category wins; a later duplicate is never reached.
    for (const auto& e : offerPackDataDict)
      if (e.iapCategory == category) {
        bg = &e.BgImage;
        break;
      }
    // With no entry, an unset address or a sprite that can't be set, the image is cleared.
    // Otherwise a reused layer would keep the background of the category shown before.
    if (!bg || !bg->IsSet() || !backgroundImage->SetSprite(bg->Address)) backgroundImage->SetSprite(std::shared_ptr<eng::Sprite>());
  }

  const auto [timeline, era] = ParseTimelineEra(category);
  // Stays in use when the holder, the campaign configuration or the era's data is missing. Like a
  // real era name, it is passed through GetI2 before it goes into the description.
  std::string ageName = "Unknown Age";
  ConfigHolder* holder = ConfigHolder::Instance();
  if (holder && holder->CampaignConfigSO)
    if (auto eraData = holder->CampaignConfigSO->GetEraDataById(timeline, era)) ageName = eraData->EraName;
  // The last two digits plus one pick the title: a category value ending in 04 gives 5 and the
  // term "bundle_name_5".
  const int number = static_cast<int>(category) % 100 + 1;
  if (titleText) titleText->SetText(TextUtility::GetI2("bundle_name_" + std::to_string(number)));
  if (ageText) ageText->SetText(TextUtility::GetI2Format("bundle_description", {TextUtility::GetI2(ageName)}));
  Setup();
}

void UIPopupOfferPack::UnwireButtons() {
  if (purchaseButton && purchaseHandle_) purchaseButton->onClick.RemoveListener(purchaseHandle_);
  purchaseHandle_ = 0;
  // closeHandles_ runs parallel to closeButtons, entry for entry, and 0 marks a button that got no
  // listener. Before the first Setup the handle list is empty and the loop does nothing.
  for (std::size_t i = 0; i < closeHandles_.size() && i < closeButtons.size(); ++i)
    if (closeButtons[i] && closeHandles_[i]) closeButtons[i]->onClick.RemoveListener(closeHandles_[i]);
  closeHandles_.clear();
}

void UIPopupOfferPack::Setup() {
  const IAPProduct* product =
      GameEventBus::GetIAPProductByCategory ? GameEventBus::GetIAPProductByCategory.Ask(iapCategory) : nullptr;
  productId = product ? product->ProductID : std::string();

  // The layer is kept for the session and set up at every showing: one set of listeners and
  // one completion handler at a time, or every purchase would run all the earlier ones.
  UnwireButtons();
  if (purchaseButton) purchaseHandle_ = purchaseButton->onClick.AddListener(this, [this] { OnPurchase(); });
  // A null button still adds a 0, so that each handle keeps the index of its button for
  // UnwireButtons.
  for (const auto& b : closeButtons) closeHandles_.push_back(b ? b->onClick.AddListener(this, [this] { OnClickClose(); }) : 0);
  if (PurchaseManager* pm = PurchaseManager::Existing()) {
    // Unregisters under the remembered id, because productId may by now belong to another
    // category. Using productId here would leave the earlier product's handler in place.
    if (!registeredId_.empty()) pm->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIPopupOfferPack::OnPurchaseComplete);
    registeredId_.clear();
    if (!productId.empty()) {
      pm->RegisterActionRewardIAPComplete(productId, this, &UIPopupOfferPack::OnPurchaseComplete);
      registeredId_ = productId;
    }
  }

  if (priceText) priceText->SetText(OfferPopupParts::PriceOf(iapCategory));
  const IAPProductSO* catalogue = OfferPopupParts::Catalogue(iapProductSO);
  // When a catalogue is there its answer is taken even if it is null; the product from the event
  // bus serves only when there is no catalogue.
  FillRewards(catalogue ? catalogue->GetIAPProductByCategory(iapCategory) : product);

  OfferPackManager* offers = OfferPackManager::Existing();
  // Without an OfferPackManager the rule can't be asked, and the popup stays hidden.
  canShow_ = offers != nullptr && offers->CanShowPackBundle(iapCategory);
  gameObject()->SetActive(canShow_);
}

void UIPopupOfferPack::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // The stack activates the layer as it shows it: a pack that may not show stays hidden.
  if (!canShow_) gameObject()->SetActive(false);
}

void UIPopupOfferPack::FillRewards(const IAPProduct* product) {
  OfferPopupParts::FillLines(offerPackItems, product, OfferPopupParts::RewardIcons(rewardItemSO), false);
}

void UIPopupOfferPack::OnPurchase() {
  if (!productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
}

void UIPopupOfferPack::OnClickClose() { OfferPopupParts::CloseWithLastChance(iapCategory); }

void UIPopupOfferPack::OnPurchaseComplete() { OfferPopupParts::CloseOnGrant(this, LayerType::PopupOfferPack); }

void UIPopupOfferPack::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  eng::StartTask(this, CloseAfterHide());
}

// The opener's action runs before OnOfferPackClosed is raised, and the event is raised even when
// there was no action.
eng::Task<void> UIPopupOfferPack::CloseAfterHide() {
  auto wait = eng::NextFrame();
  co_await wait;
  // Taken out and cleared before the call, so the action runs once and a new one set during the
  // call, by opening the popup again, is not wiped afterwards.
  Action close = std::move(onClose);
  onClose = nullptr;
  if (close) close();
  GameEventBus::OnOfferPackClosed.Invoke();
}

void UIPopupOfferPack::OnDestroy() {
  UnwireButtons();
  if (!registeredId_.empty())
    if (PurchaseManager* pm = PurchaseManager::Existing())
      pm->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIPopupOfferPack::OnPurchaseComplete);
  registeredId_.clear();
  LayerBase::OnDestroy();
}
