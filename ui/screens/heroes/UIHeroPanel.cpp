/*
 * Opens and refreshes the hero panel, and holds the shop lock logic that the stand-alone shop
 * borrows. Each opening runs the same sequence: lock, cards, one hero id sent to display, preview
 * and selection, then the tutorial hand-over, the camera and the offer. Closing does nothing
 * beyond the base call.
 */
#include "ui/screens/heroes/UIHeroPanel.h"

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/camera/CameraManager.h"
#include "ui/screens/heroes/HeroOfferPackButton.h"
#include "ui/screens/heroes/HeroScreenState.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/UIHeroCardManager.h"
#include "ui/screens/heroes/UIHeroInfoDisplay.h"
#include "ui/screens/heroes/UIHeroPreviewManager.h"
#include "ui/screens/menu/FunctionLockButton.h"

void UIHeroPanel::Fields(eng::FieldTable<UIHeroPanel>& t) {
  t.Base<PanelBase>();
  ENG_FIELD_LIST(t, uiHeroCardManager, heroInfoDisplay, offerButton, shopLockGO, lockTxt, heroIdDefault);
}

void UIHeroPanel::ShowShopLock(eng::GameObject* lockObject, eng::Text* lockText) {
  ConfigHolder* holder = ConfigHolder::Instance();
  // A missing config counts as locked: the cover goes up, but the text keeps its content because
  // there is no config to take the era from.
  const bool locked = !holder || !holder->IsHeroShopUnlocked();
  if (lockObject) lockObject->SetActive(locked);
  if (!locked || !holder || !lockText) return;
  // The era the shop opens at: the timeline alone says nothing to a player already in it.
  if (holder->GetLockFunctionData(FunctionLock::HeroShop))
    lockText->SetText(TextUtility::GetI2Format("ui_hero_unlock_feature", {FunctionLockButton::OpensAt(FunctionLock::HeroShop)}));
}

void UIHeroPanel::SetActive(bool isActive, std::int32_t heroId) {
  PanelBase::SetActive(isActive);
  if (!isActive) return;
  ShowShopLock(shopLockGO.Get(), lockTxt.Get());
  if (UIHeroCardManager* cards = uiHeroCardManager.Get()) cards->SpawnAllHeroCards();
  // The one-argument SetActive passes -1, which turns into heroIdDefault here; an id of 0 or more
  // is used as it is.
  if (heroId < 0) heroId = heroIdDefault;
  if (HeroShopRules::HasHeroes()) {
    if (UIHeroInfoDisplay* display = heroInfoDisplay.Get()) display->DisplayHeroInfo(heroId);
    if (UIHeroPreviewManager* preview = UIHeroPreviewManager::Existing()) preview->ShowHeroPreview(heroId, true);
    GameEventBus::OnHeroCardSelected.Invoke(heroId);
  }
  // Read once, before the step event goes out, so the offer below is judged by the state at
  // opening even if a handler changes the flag.
  const bool tutorial = HeroScreenState::Get().IsInTutorial;
  if (tutorial) {
    GameEventBus::PlayHeroTutorialStep.Invoke(3);
    DataManager::SetTutorialComplete(DataManager::ShopHeroTutorialKey, {2}, true);
  }
  if (CameraManager* camera = CameraManager::Instance()) camera->ShowCameraPlacement(CameraPlacement::CameraShopHero, true);
  if (!tutorial) CheckAndShowOfferHero();
  if (HeroOfferPackButton* button = offerButton.Get()) button->CheckShowOfferButton();
}

void UIHeroPanel::CheckAndShowOfferHero() { HeroShopRules::CheckAndShowOfferHero(true); }
