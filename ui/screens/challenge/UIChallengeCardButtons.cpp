/*
 * Drives the pre-match buttons that sell card upgrades for challenge tokens. UpdateButtonState
 * copies table, level and price basis from ChallengeWheelCards into the button and draws them; a
 * click builds an UpgradePurchase from those same fields and passes it to Buy. Buy runs it against
 * the token balance, then redraws the button or offers the token popup. Between refreshes, token
 * changes update just the dimming, so the cached fields must be filled by UpdateButtonState before
 * a price can be judged.
 */
#include "ui/screens/challenge/UIChallengeCardButtons.h"

#include <fmt/format.h>

#include "data/config/BoostCardConfigSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/records/WheelData.h"
#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/ButtonClickEffect.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/challenge/ChallengeWheelCards.h"
#include "ui/screens/menu/UpgradeButtonBase.h"
#include "ui/screens/menu/UpgradePurchase.h"

namespace {
// Balance and change are callbacks, so the purchase step reads the tokens held when it asks, not
// those held when the payment was built.
UpgradePurchase::Payment Tokens() {
  UpgradePurchase::Payment p;
  p.currency = "ChallengeToken";
  p.balance = [] { return ChallengeWheelCards::Tokens(); };
  p.change = [](std::int32_t amount) { DataManager::ChangeChallengeToken(amount, true, true); };
  return p;
}
// Skips the call when the object already has the wanted state.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- shared

void UIChallengeCardButtonBase::Awake() {
  ButtonBase::Awake();
  // Mode() picks the event, so the button listens to its own challenge's layer and not to the
  // other one.
  ChallengeWheelCards::LayerInit(Mode()).Register(this, &UIChallengeCardButtonBase::OnInit);
  GameEventBus::OnChallengeTokenChange.Add(this, &UIChallengeCardButtonBase::UpdatePurchaseAvailability);
}

// Undoes both registrations of Awake before the base is torn down. Mode() must give the same
// challenge as it did there; otherwise the removal goes to the other event and this destroyed
// button stays registered.
void UIChallengeCardButtonBase::OnDestroy() {
  ChallengeWheelCards::LayerInit(Mode()).UnRegister(this, &UIChallengeCardButtonBase::OnInit);
  GameEventBus::OnChallengeTokenChange.Remove(this, &UIChallengeCardButtonBase::UpdatePurchaseAvailability);
  ButtonBase::OnDestroy();
}

// None mutes the sound but still opens the popup.
void UIChallengeCardButtonBase::NotEnough(AudioClipName notEnoughSfx) const {
  if (notEnoughSfx != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(notEnoughSfx);
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupBuyChallengeToken();
}

// Bought redraws from the save, since the level, price and stars on the button are out of date
// after the purchase. Silent leaves everything as it is.
void UIChallengeCardButtonBase::Buy(const UpgradePurchase& step) {
  switch (step.Run(Tokens())) {
    case UpgradePurchase::Result::Bought:
      UpdateButtonState();
      break;
    case UpgradePurchase::Result::Refused:
      NotEnough(AudioClipName::None);  // the purchase step played the sound
      break;
    case UpgradePurchase::Result::Silent:
      break;
  }
}

void UIChallengeCardButtonBase::SetDim(const eng::Ref<eng::Image>& dimImage, bool dim) {
  if (dimImage) dimImage->SetEnabled(dim);
}

// Each part is optional: a null animator or effect, or a None sound, is skipped without stopping
// the others.
void UIChallengeCardButtonBase::Feedback(eng::Animator* animator, std::int32_t stateHash, ButtonClickEffect* effect,
                                         AudioClipName sfx) {
  if (animator) animator->Play(stateHash, 0.f);
  if (effect) effect->PlayParticles();
  if (sfx != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(sfx);
}

// ---------------------------------------------------------------- boost

void UIChallengeBoostCardButton::Fields(eng::FieldTable<UIChallengeBoostCardButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, priceText, cardLevelText, starImages, dimImage, buttonClickEffect, tokenIcon, _animator, upgradeSfx,
                 notEnoughSfx);
}

void UIChallengeBoostCardButton::Awake() {
  // Set before the base subscribes the handlers, so the hash is ready once an event can reach this
  // button.
  upgradeAnimHash = eng::Animator::StringToHash("anim_upgrade_card_Boost_Card");
  UIChallengeCardButtonBase::Awake();
}

void UIChallengeBoostCardButton::UpdateButtonState() {
  // Starts undimmed; a missing table, the maximum level or too few tokens turns the dimming on
  // again further down.
  SetDim(dimImage, false);
  boostCardConfig = ChallengeWheelCards::BoostTable(Mode());
  if (!boostCardConfig) {
    SetDim(dimImage, true);
    return;
  }
  const WheelData* wheel = ChallengeWheelCards::Wheel(Mode());
  // Without a saved wheel the card counts as level 1 with no stars, so the first price can still
  // be shown.
  cardLevel = wheel ? wheel->CardLevel : 1;
  cardStar = wheel ? wheel->CardStar : 0;
  if (cardLevelText) cardLevelText->SetText(fmt::format("Lv.{0}", cardLevel));
  // The maximum lies one past the table: with 5 price rows, level 5 can still be bought and level
  // 6 is the end.
  if (static_cast<int>(boostCardConfig->LevelPrices.size()) < cardLevel) {
    if (priceText) priceText->SetText(TextUtility::GetI2("ui_maxlevel"));
    Show(tokenIcon, false);
    SetDim(dimImage, true);
    for (auto& star : starImages)
      if (star) star->SetupState(kMaxStarState);
    return;
  }
  const std::optional<Price> price = boostCardConfig->GetPriceForLevel(cardLevel, cardStar);
  // Every star image gets the same number, the card's star count, not its own position.
  for (auto& star : starImages)
    if (star) star->SetupState(cardStar);
  if (priceText) priceText->SetText(price ? UpgradeButtonBase::FormatCash(price->ChallengeToken) : "0");
  UpdatePurchaseAvailability();
}

// Also runs on token events, which may come before the table is loaded or after the last level is
// reached. Returning early keeps the maximum-level dimming from being recomputed as a price
// question.
void UIChallengeBoostCardButton::UpdatePurchaseAvailability() {
  if (!boostCardConfig || static_cast<int>(boostCardConfig->LevelPrices.size()) < cardLevel) return;
  const std::optional<Price> price = boostCardConfig->GetPriceForLevel(cardLevel, cardStar);
  // An exact balance is enough: at a price of 30, 30 tokens leave the button bright and 29 dim it.
  // A missing price dims it too, although the label then reads 0.
  SetDim(dimImage, !(price && ChallengeWheelCards::Tokens() >= price->ChallengeToken));
}

// Prices the step from the fields of the last refresh, so the charge is worked out from the level
// and stars the player sees.
void UIChallengeBoostCardButton::OnButtonClicked() {
  UpgradePurchase step;
  step.configured = boostCardConfig != nullptr;
  step.source = ChallengeWheelCards::Name(Mode()) + "_BoostCard";
  step.notEnoughSfx = notEnoughSfx;
  if (step.configured) {
    step.atMaximum = static_cast<int>(boostCardConfig->LevelPrices.size()) < cardLevel;
    if (auto price = boostCardConfig->GetPriceForLevel(cardLevel, cardStar)) step.price = price->ChallengeToken;
  }
  // The item-upgrade report carries the price's Cash figure: the challenge tables hold the
  // token price in both figures.
  const std::int32_t cashFigure = [&] {
    auto price = boostCardConfig ? boostCardConfig->GetPriceForLevel(cardLevel, cardStar) : std::nullopt;
    return price ? price->Cash : 0;
  }();
  // Source and figure are captured by value, so step.source has to be set before this line. The
  // wheel is read again after Boost, so the report carries the level as saved after the upgrade.
  step.apply = [this, cashFigure, source = step.source](std::int32_t) {
    ChallengeWheelCards::Boost(Mode());
    const WheelData* wheel = ChallengeWheelCards::Wheel(Mode());
    UserBehaviorTracker::SendItemUpgradeTracking(source, wheel ? wheel->CardLevel : 1, cashFigure);
    Feedback(_animator.Get(), upgradeAnimHash, buttonClickEffect.Get(), upgradeSfx);
  };
  Buy(step);
}

// Plays the animation alone, without the particles and sound that follow a purchase.
void UIChallengeBoostCardButton::PlayUpgradeAnimation() {
  if (_animator) _animator->Play(upgradeAnimHash, 0.f);
}

// ---------------------------------------------------------------- extra

void UIChallengeExtraCardButton::Fields(eng::FieldTable<UIChallengeExtraCardButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, priceText, cardCountText, dimImage, buttonClickEffect, tokenIcon, _animator, upgradeSfx, notEnoughSfx);
}

void UIChallengeExtraCardButton::Awake() {
  upgradeAnimHash = eng::Animator::StringToHash("anim_upgrade_card_Extra_Card");
  UIChallengeCardButtonBase::Awake();
}

void UIChallengeExtraCardButton::UpdateButtonState() {
  SetDim(dimImage, false);
  extraCardConfig = ChallengeWheelCards::ExtraTable(Mode());
  const WheelData* wheel = ChallengeWheelCards::Wheel(Mode());
  // Read ahead of the table check, so the count is current even when no table is found.
  cardCount = wheel ? wheel->CardCount : 1;
  if (!extraCardConfig) {
    SetDim(dimImage, true);
    return;
  }
  if (cardCountText) cardCountText->SetText(fmt::format("Lv.{0}", cardCount));
  // Counts up to the number of price rows are for sale: with 5 rows, count 5 still has a price and
  // count 6 shows the maximum label.
  if (cardCount <= static_cast<int>(extraCardConfig->LevelPrices.size())) {
    const std::optional<Price> price = extraCardConfig->GetPriceForLevel(cardCount);
    if (priceText) priceText->SetText(price ? UpgradeButtonBase::FormatCash(price->ChallengeToken) : "0");
    UpdatePurchaseAvailability();
    return;
  }
  if (priceText) priceText->SetText(TextUtility::GetI2("ui_maxlevel"));
  Show(tokenIcon, false);
  SetDim(dimImage, true);
}

// Keeps the same guards and price rule as the boost button, with the card count in place of level
// and stars.
void UIChallengeExtraCardButton::UpdatePurchaseAvailability() {
  if (!extraCardConfig || cardCount > static_cast<int>(extraCardConfig->LevelPrices.size())) return;
  const std::optional<Price> price = extraCardConfig->GetPriceForLevel(cardCount);
  SetDim(dimImage, !(price && ChallengeWheelCards::Tokens() >= price->ChallengeToken));
}

void UIChallengeExtraCardButton::OnButtonClicked() {
  UpgradePurchase step;
  step.configured = extraCardConfig != nullptr;
  step.source = ChallengeWheelCards::Name(Mode()) + "_ExtraCard";
  if (step.configured) {
    step.atMaximum = cardCount > static_cast<int>(extraCardConfig->LevelPrices.size());
    if (auto price = extraCardConfig->GetPriceForLevel(cardCount)) step.price = price->ChallengeToken;
  }
  // The count is copied when the step is built, and the report names the one being bought: at
  // count 3 it sends 4.
  step.reportBefore = [count = cardCount, source = step.source](std::int32_t price) {
    UserBehaviorTracker::SendItemUpgradeTracking(source, count + 1, price);
  };
  // Holds just the change and its feedback, since the report has its own callback here.
  step.apply = [this](std::int32_t) {
    ChallengeWheelCards::AddCard(Mode());
    Feedback(_animator.Get(), upgradeAnimHash, buttonClickEffect.Get(), upgradeSfx);
  };
  step.notEnoughSfx = notEnoughSfx;
  Buy(step);
}

// ---------------------------------------------------------------- token shop

void UIChallengeTokenShopButton::ShowPopupBuyChallengeToken() {
  // Opens the popup directly, with no balance check or sound.
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupBuyChallengeToken();
}
