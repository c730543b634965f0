/*
 * Shows the boost card's level, stars and price on the menu and sells the next step for cash.
 * UpdateButtonState caches the era configuration, level and star, and both the affordability check
 * and the click work from that cache. It must therefore run before either of them, and again after
 * each purchase.
 */
#include "ui/screens/menu/UIBoostCardButton.h"

#include <fmt/format.h>

#include "data/config/BoostCardConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/ButtonClickEffect.h"
#include "ui/framework/ImageStateHandle.h"

void UIBoostCardButton::Fields(eng::FieldTable<UIBoostCardButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, priceText, cardLevelText, starImages, dimImage, buttonClickEffect, cashIcon, _animator, upgradeParticles,
                 upgradeSfx, notEnoughSfx);
}

void UIBoostCardButton::Awake() {
  upgradeAnimHash = eng::Animator::StringToHash("anim_upgrade_card_Boost_Card");
  UpgradeButtonBase::Awake();
}

namespace {
std::shared_ptr<EraDataSO> CurrentEra() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->GetCurrentEraConfig() : nullptr;
}
}  // namespace

void UIBoostCardButton::UpdateButtonState() {
  // Clears the dimming left by an earlier refresh; the branches below put it back where it
  // applies.
  SetDim(dimImage.Get(), false);
  eraConfig = CurrentEra();
  if (!eraConfig || !eraConfig->BoostCardConfig) {
    SetDim(dimImage.Get(), true);
    return;
  }
  // A missing wheel record reads as a level-1 card without stars.
  const auto& player = DataManager::PlayerData;
  cardLevel = player && player->WheelData ? player->WheelData->CardLevel : 1;
  cardStar = player && player->WheelData ? player->WheelData->CardStar : 0;
  const int rows = static_cast<int>(eraConfig->BoostCardConfig->LevelPrices.size());
  // The card is at its maximum once its level passes the last price row. With 5 rows, level 5 can
  // still be upgraded and level 6 shows the maximum text, without the cash icon and dimmed.
  if (rows < cardLevel) {
    if (priceText) priceText->SetText(TextUtility::GetI2("ui_maxlevel"));
    if (cardLevelText) cardLevelText->SetText(fmt::format("Lv.{0}", cardLevel));
    Show(cashIcon.Get(), false);
    SetDim(dimImage.Get(), true);
    for (auto& star : starImages)
      if (star) star->SetupState(kMaxStarState);
    return;
  }
  if (cardLevelText) cardLevelText->SetText(fmt::format("Lv.{0}", cardLevel));
  // The price depends on the star as well as the level, so it changes with each star gained. When
  // no price is found, the label shows 0.
  const std::optional<Price> price = eraConfig->BoostCardConfig->GetPriceForLevel(cardLevel, cardStar);
  for (auto& star : starImages)
    if (star) star->SetupState(cardStar);
  if (priceText) priceText->SetText(price ? FormatCash(price->Cash) : "0");
  UpdatePurchaseAvailability();
}

void UIBoostCardButton::UpdatePurchaseAvailability() {
  // Can be called on its own when only the cash has changed. At the maximum level it leaves the
  // dimming alone, so having enough cash does not light a finished card.
  if (!eraConfig || !eraConfig->BoostCardConfig) return;
  if (cardLevel <= static_cast<int>(eraConfig->BoostCardConfig->LevelPrices.size()))
    SetDim(dimImage.Get(), !eraConfig->BoostCardConfig->CanAfford(cardLevel, cardStar, Cash()));
}

void UIBoostCardButton::OnButtonClicked() {
  // Describes the purchase first and lets Run decide. The apply step holds the effects of a
  // successful purchase, and the refresh afterwards happens only when the result is Bought.
  UpgradePurchase step;
  step.configured = eraConfig && eraConfig->BoostCardConfig;
  step.notEnoughSfx = notEnoughSfx;
  step.source = "BoostCard_MainMenu";
  if (step.configured) {
    // The same test as in UpdateButtonState, so keep the two in step.
    step.atMaximum = cardLevel > static_cast<int>(eraConfig->BoostCardConfig->LevelPrices.size());
    if (auto price = eraConfig->BoostCardConfig->GetPriceForLevel(cardLevel, cardStar)) step.price = price->Cash;
  }
  step.apply = [this](std::int32_t price) {
    // Comes before the tracking call, which reads the card level afterwards and so reports the
    // level the boost left behind.
    DataManager::BoostWheelCard();
    const auto& player = DataManager::PlayerData;
    UserBehaviorTracker::SendItemUpgradeTracking("BoostCard", player && player->WheelData ? player->WheelData->CardLevel : 1,
                                                 price);
    PlayState(_animator.Get(), upgradeAnimHash);
    PlayParticles(buttonClickEffect.Get());
    PlaySfx(upgradeSfx);
  };
  if (step.Run(UpgradePurchase::Cash()) == UpgradePurchase::Result::Bought) UpdateButtonState();
}

void UIBoostCardButton::PlayUpgradeAnimation() {
  if (upgradeParticles) upgradeParticles->Play();
}
