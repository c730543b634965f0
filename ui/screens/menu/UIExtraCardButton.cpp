/*
 * Shows the extra card's level and price, sells the next one and tells the rest of the game where
 * the button sits in the world. UpdateButtonState rereads the current era into eraConfig and
 * redraws everything, while UpdatePurchaseAvailability touches only the dimming. OnButtonClicked
 * fills an UpgradePurchase from the era stored by the last refresh, lets it run, and refreshes
 * again only when the result is Bought. The card count is read afresh from the player data on each
 * use.
 */
#include "ui/screens/menu/UIExtraCardButton.h"

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/ButtonClickEffect.h"

namespace {
// A new card starts this far in front of the gameplay camera.
constexpr float kDepth = 10.f;
}  // namespace

void UIExtraCardButton::Fields(eng::FieldTable<UIExtraCardButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, priceText, cardCountText, dimImage, buttonClickEffect, cashIcon, _animator, upgradeSfx, notEnoughSfx);
}

// The rectangle and the animation hash are already set while the base Awake runs. With several
// buttons, the last one awake owns the shared rectangle.
void UIExtraCardButton::Awake() {
  RectTransform = dynamic_cast<eng::RectTransform*>(transform());
  upgradeAnimHash = eng::Animator::StringToHash("anim_upgrade_card_Extra_Card");
  UpgradeButtonBase::Awake();
}

namespace {
// A missing wheel record reads as no extra card yet.
std::int32_t CardCount() {
  const auto& player = DataManager::PlayerData;
  return player && player->WheelData ? player->WheelData->CardCount : 0;
}
std::shared_ptr<EraDataSO> CurrentEra() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->GetCurrentEraConfig() : nullptr;
}
}  // namespace

// Without an era or its card table the button is only dimmed; its texts keep what they showed
// before.
void UIExtraCardButton::UpdateButtonState() {
  eraConfig = CurrentEra();
  if (!eraConfig || !eraConfig->ExtraCardConfig) {
    SetDim(dimImage.Get(), true);
    return;
  }
  const std::int32_t count = CardCount();
  // The comparison is inclusive. With 5 price rows, count 5 still shows a price and count 6 is the
  // first to show the maximum text.
  if (count <= static_cast<int>(eraConfig->ExtraCardConfig->LevelPrices.size())) {
    if (cardCountText) cardCountText->SetText(fmt::format("Lv.{0}", count));
    const std::optional<Price> price = eraConfig->ExtraCardConfig->GetPriceForLevel(count);
    if (priceText) priceText->SetText(price ? FormatCash(price->Cash) : "0");
    UpdatePurchaseAvailability();
  } else {
    if (priceText) priceText->SetText(TextUtility::GetI2("ui_maxlevel"));
    if (cardCountText) cardCountText->SetText(fmt::format("Lv.{0}", count));
    Show(cashIcon.Get(), false);
    SetDim(dimImage.Get(), true);
  }
}

// Looks the era up itself instead of using eraConfig, so a cash change before the first refresh is
// handled too. Past the last row it leaves the dimming that UpdateButtonState set.
void UIExtraCardButton::UpdatePurchaseAvailability() {
  const auto era = CurrentEra();
  if (!era || !era->ExtraCardConfig) return;
  const std::int32_t count = CardCount();
  if (count <= static_cast<int>(era->ExtraCardConfig->LevelPrices.size()))
    SetDim(dimImage.Get(), !era->ExtraCardConfig->CanAfford(count, Cash()));
}

void UIExtraCardButton::OnButtonClicked() {
  UpgradePurchase step;
  step.configured = eraConfig && eraConfig->ExtraCardConfig;
  step.notEnoughSfx = notEnoughSfx;
  step.source = "Extra_MainMenu";
  const std::int32_t count = CardCount();
  if (step.configured) {
    // The last row still sells: the maximum shows only past it.
    step.atMaximum = count > static_cast<int>(eraConfig->ExtraCardConfig->LevelPrices.size());
    if (auto price = eraConfig->ExtraCardConfig->GetPriceForLevel(count)) step.price = price->Cash;
  }
  // The count is captured by value at the click, so the report names the level being bought: with
  // 2 cards it sends 3, whatever the player data holds by then.
  step.reportBefore = [count](std::int32_t price) { UserBehaviorTracker::SendItemUpgradeTracking("ExtraCard", count + 1, price); };
  step.apply = [this](std::int32_t) {
    DataManager::AddWheelCard();
    PlaySfx(upgradeSfx);
    PlayState(_animator.Get(), upgradeAnimHash);
    PlayParticles(buttonClickEffect.Get());
  };
  if (step.Run(UpgradePurchase::Cash()) == UpgradePurchase::Result::Bought) UpdateButtonState();
}

// Maps the button to screen coordinates first, then projects that point through the gameplay
// camera at kDepth. Callers cannot tell a failed lookup from a real position at the origin.
eng::Vector3 UIExtraCardButton::GetTransformPosition() {
  eng::RectTransform* rect = RectTransform.Get();
  if (rect == nullptr) return eng::Vec3::zero;
  const eng::Canvas* canvas = eng::Canvas::Of(rect->gameObject());
  CameraManager* cameras = CameraManager::Instance();
  CameraFollow* follow = cameras ? cameras->GetCameraFollow() : nullptr;
  const eng::Camera* gameplay = follow ? follow->MainCamera() : nullptr;
  if (canvas == nullptr || gameplay == nullptr) return eng::Vec3::zero;
  const eng::Canvas* root = canvas->rootCanvas();
  switch (root->renderMode()) {
    case eng::RenderMode::ScreenSpaceOverlay: {
      const eng::Vector3 p = rect->position();
      return gameplay->ScreenToWorldPoint(eng::Vector3(p.x, p.y, kDepth));
    }
    // The rectangle's position is a world point here, so the canvas's own camera, or the main one
    // when none is set, must turn it into screen coordinates before the gameplay camera can use
    // them.
    case eng::RenderMode::ScreenSpaceCamera: {
      const eng::Camera* cam = root->worldCamera.Get();
      if (cam == nullptr) cam = eng::Camera::main();
      if (cam == nullptr) return eng::Vec3::zero;
      const eng::Vector3 screen = cam->WorldToScreenPoint(rect->position());
      return gameplay->ScreenToWorldPoint(eng::Vector3(screen.x, screen.y, kDepth));
    }
    case eng::RenderMode::WorldSpace:
      return rect->position();
  }
  return eng::Vec3::zero;
}
