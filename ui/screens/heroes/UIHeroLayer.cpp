/*
 * Fills the screen when its data is initialised and frames it with the camera when it is shown.
 * InitData applies the shop lock, has the cards spawned and sends hero 0 to the detail display,
 * the 3D preview and the card selection alike. ShowLayerAsync may offer a hero, but stays quiet
 * during the tutorial.
 */
#include "ui/screens/heroes/UIHeroLayer.h"

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/camera/CameraManager.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/screens/heroes/HeroScreenState.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/UIHeroCardManager.h"
#include "ui/screens/heroes/UIHeroInfoDisplay.h"
#include "ui/screens/heroes/UIHeroPanel.h"
#include "ui/screens/heroes/UIHeroPreviewManager.h"

void UIHeroLayer::Fields(eng::FieldTable<UIHeroLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, uiHeroCardManager, heroInfoDisplay, shopLockGO, lockTxt, lockElement);
}

void UIHeroLayer::InitData() {
  LayerBase::InitData();
  if (UIFunctionLockElement* lock = lockElement.Get()) lock->UpdateLock();
  UIHeroPanel::ShowShopLock(shopLockGO.Get(), lockTxt.Get());
  if (UIHeroCardManager* cards = uiHeroCardManager.Get()) cards->SpawnAllHeroCards();
  // Display, preview and selection event share one check, so none of them is given hero 0 when
  // there are no heroes.
  if (HeroShopRules::HasHeroes()) {
    if (UIHeroInfoDisplay* display = heroInfoDisplay.Get()) display->DisplayHeroInfo(0);
    if (UIHeroPreviewManager* preview = UIHeroPreviewManager::Existing()) preview->ShowHeroPreview(0, true);
    GameEventBus::OnHeroCardSelected.Invoke(0);
  }
  // Arriving here is what completes tutorial step 2, so step 3 is requested and 2 is the step
  // marked.
  if (HeroScreenState::Get().IsInTutorial) {
    GameEventBus::PlayHeroTutorialStep.Invoke(3);
    DataManager::SetTutorialComplete(DataManager::ShopHeroTutorialKey, {2}, true);
  }
}

void UIHeroLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (CameraManager* camera = CameraManager::Instance()) camera->ShowCameraPlacement(CameraPlacement::CameraShopHero, true);
  if (!HeroScreenState::Get().IsInTutorial) CheckAndShowOfferHero();
}

void UIHeroLayer::CheckAndShowOfferHero() { HeroShopRules::CheckAndShowOfferHero(false); }
