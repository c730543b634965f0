#include "ui/screens/shop/offers/UIPopupOfferHero.h"

#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroPitch.h"
#include "ui/screens/heroes/HeroShopRules.h"

void UIPopupOfferHero::Fields(eng::FieldTable<UIPopupOfferHero>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, heroNameText, heroSkillNameText, skillDescriptionText, tryDescriptionText_1, tryDescriptionText_2,
                 heroIcon, heroSkillIcon, offerPackItems, priceText, purchaseButton, closeButtons, iapProductSO,
                 rewardItemSO);
}

void UIPopupOfferHero::InitLayer(IAPCategory category) {
  iapCategory = category;
  heroId = static_cast<std::int32_t>(category) % kFirstHeroOffer;
  HeroPitch{heroNameText.Get(),        heroSkillNameText.Get(), skillDescriptionText.Get(), tryDescriptionText_1.Get(),
            tryDescriptionText_2.Get(), heroIcon.Get(),         heroSkillIcon.Get()}
      .Show(HeroShopRules::Hero(heroId));

  // The layer is kept for the session and set up at every showing: one set of listeners and one
  // completion handler at a time, or a purchase would run every earlier showing's handler.
  wiring_.UnbindButtons();
  wiring_.Unregister(this, &UIPopupOfferHero::OnPurchaseComplete);
  wiring_.Bind(purchaseButton, this, [this] { OnPurchase(); });
  for (const auto& b : closeButtons) wiring_.Bind(b, this, [this] { OnClickClose(); });
  const IAPProductSO* catalogue = OfferPopupParts::Catalogue(iapProductSO);
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByCategory(category) : nullptr;
  productId = product ? product->ProductID : std::string();
  if (!product) return;
  wiring_.Register(productId, this, &UIPopupOfferHero::OnPurchaseComplete);
  if (priceText) priceText->SetText(OfferPopupParts::PriceOf(category));
  OfferPopupParts::FillLines(offerPackItems, product, OfferPopupParts::RewardIcons(rewardItemSO), false);
}

void UIPopupOfferHero::OnPurchase() {
  if (heroId >= 0 && !productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
}

void UIPopupOfferHero::OnClickClose() {
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
}

void UIPopupOfferHero::OnPurchaseComplete() {
  // The close and its second pass next frame (both only while the offer is up: by then the top
  // group may be the hero screen or the menu, which the grant has no reason to close).
  OfferPopupParts::CloseOnGrant(this, LayerType::PopupOfferHero);
  GameEventBus::OnHeroPurchased.Invoke(heroId);
  wiring_.Unregister(this, &UIPopupOfferHero::OnPurchaseComplete);
}

void UIPopupOfferHero::OnDestroy() {
  wiring_.UnbindButtons();
  wiring_.Unregister(this, &UIPopupOfferHero::OnPurchaseComplete);
  LayerBase::OnDestroy();
}
