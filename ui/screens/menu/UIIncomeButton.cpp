/*
 * Shows the income level with its next price and sells one level per click. UpdateButtonState
 * stores the current era's income table, and both the dimming and the click handler work from that
 * stored table, so a refresh must come first. A purchase that ends as Bought triggers the next
 * refresh.
 */
#include "ui/screens/menu/UIIncomeButton.h"

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/IncomeConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/ButtonClickEffect.h"

void UIIncomeButton::Fields(eng::FieldTable<UIIncomeButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, levelTxt, priceTxt, cashIcon, dimImage, buttonClickEffect, _animator, upgradeSfx, notEnoughSfx);
}

void UIIncomeButton::Awake() {
  upgradeAnimHash = eng::Animator::StringToHash("anim_upgrade_card_InCome");
  UpgradeButtonBase::Awake();
}

namespace {
std::int32_t IncomeLevel() { return DataManager::PlayerData ? DataManager::PlayerData->IncomeLevel : 0; }
}  // namespace

void UIIncomeButton::UpdateButtonState() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto era = holder ? holder->GetCurrentEraConfig() : nullptr;
  incomeConfig = era ? era->IncomeConfig : nullptr;
  // Both labels are required: if either is missing, or the era has no income table, the button is
  // dimmed and nothing else changes.
  if (!levelTxt || !priceTxt || !incomeConfig) {
    SetDim(dimImage.Get(), true);
    return;
  }
  const std::int32_t level = IncomeLevel();
  const int max = incomeConfig->GetMaxLevel();
  Show(cashIcon.Get(), level < max);
  // The maximum itself no longer sells: with GetMaxLevel() at 10, level 9 shows a price and level
  // 10 the maximum text.
  if (level >= max) {
    SetDim(dimImage.Get(), true);
    priceTxt->SetText(TextUtility::GetI2("ui_maxlevel"));
    levelTxt->SetText(fmt::format("Lv.{0}", level));
    return;
  }
  const std::optional<Price> price = incomeConfig->GetUpgradePriceForLevel(level);
  // A level without a price row is dimmed, and the texts stay as they were.
  if (!price) {
    SetDim(dimImage.Get(), true);
    return;
  }
  levelTxt->SetText(fmt::format("Lv.{0}", level));
  priceTxt->SetText(FormatCash(price->Cash));
  UpdatePurchaseAvailability();
}

void UIIncomeButton::UpdatePurchaseAvailability() {
  if (incomeConfig) SetDim(dimImage.Get(), !incomeConfig->CanAfford(IncomeLevel(), Cash()));
}

void UIIncomeButton::OnButtonClicked() {
  UpgradePurchase step;
  step.configured = incomeConfig != nullptr;
  step.notEnoughSfx = notEnoughSfx;
  step.source = "Imcome_MainMenu";
  const std::int32_t level = IncomeLevel();
  if (step.configured) {
    step.atMaximum = level >= incomeConfig->GetMaxLevel();
    if (auto price = incomeConfig->GetUpgradePriceForLevel(level)) step.price = price->Cash;
  }
  step.reportBefore = [level](std::int32_t price) { UserBehaviorTracker::SendItemUpgradeTracking("Income", level + 1, price); };
  // The level is captured at the click and written as an absolute value, so level 4 reports and
  // stores 5.
  step.apply = [this, level](std::int32_t) {
    DataManager::UpdateIncomeLevel(level + 1);
    if (_animator) PlayState(_animator.Get(), upgradeAnimHash);
    PlayParticles(buttonClickEffect.Get());
    PlaySfx(upgradeSfx);
  };
  if (step.Run(UpgradePurchase::Cash()) == UpgradePurchase::Result::Bought) UpdateButtonState();
}
