/*
 * Keeps the offer button in step with the next hero on offer and opens that hero's popup on a
 * click. Awake only subscribes, so the button keeps its state until a purchase or a direct call
 * runs CheckShowOfferButton.
 */
#include "ui/screens/heroes/HeroOfferPackButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/heroes/HeroShopRules.h"

void HeroOfferPackButton::Fields(eng::FieldTable<HeroOfferPackButton>& t) { ENG_FIELD_LIST(t, offerPackButton, offerCategory); }

void HeroOfferPackButton::Awake() {
  if (offerPackButton) clickHandle_ = offerPackButton->onClick.AddListener(this, [this] { OnClick(); });
  GameEventBus::OnHeroPurchased.Add(this, [this](std::int32_t) { CheckShowOfferButton(); });
  subscribed_ = true;
}

void HeroOfferPackButton::OnDestroy() {
  if (!subscribed_) return;
  if (offerPackButton) offerPackButton->onClick.RemoveListener(clickHandle_);
  subscribed_ = false;
}

void HeroOfferPackButton::CheckShowOfferButton() {
  const HeroBasicInfo* hero = HeroShopRules::FirstOfferHero(true);
  // The category is the hero id plus 700: hero 3 is stored as 703, and OnClick takes the 700 off
  // again.
  if (hero) offerCategory = hero->ID + 700;
  if (offerPackButton) offerPackButton->gameObject()->SetActive(hero != nullptr);
}

void HeroOfferPackButton::OnClick() { HeroShopRules::ShowOfferHero(offerCategory - 700); }
