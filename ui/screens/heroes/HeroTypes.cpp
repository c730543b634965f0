/*
 * Ties the names that templates use for the hero and squad components to the C++ classes behind
 * them. Register is a flat run of calls and keeps no state of its own; it has to run before a
 * template naming one of these components is loaded. A new component needs both its header above
 * and a call in Register.
 */
#include "ui/screens/heroes/HeroTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/wheel/HeroPreviewController.h"
#include "ui/screens/heroes/CheckShowHeroShopTut.h"
#include "ui/screens/heroes/CheckShowHeroTrialPopup.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/heroes/HeroTrialManager.h"
#include "ui/screens/heroes/HighLightElement.h"
#include "ui/screens/heroes/HeroOfferPackButton.h"
#include "ui/screens/heroes/PetPreviewController.h"
#include "ui/screens/heroes/UIHeroCard.h"
#include "ui/screens/heroes/UIHeroCardManager.h"
#include "ui/screens/heroes/UIHeroInfoDisplay.h"
#include "ui/screens/heroes/UIHeroLayer.h"
#include "ui/screens/heroes/UIHeroPanel.h"
#include "ui/screens/heroes/UIHeroPreviewManager.h"
#include "ui/screens/heroes/UIHeroTutSteps.h"
#include "ui/screens/heroes/UIHeroTutorialManager.h"
#include "ui/screens/heroes/UIPetPreviewManager.h"
#include "ui/screens/heroes/UIPetCardButton.h"
#include "ui/screens/heroes/UIPopupHeroTrial.h"
#include "ui/screens/shop/offers/UIPopupOfferHero.h"
#include "ui/screens/shop/offers/UIPopupOfferPetSlot.h"
#include "ui/screens/heroes/UIPopupUnlockHeroWithAds.h"
#include "ui/screens/heroes/UISquadLayer.h"
#include "ui/screens/heroes/UnlockFunctionAnim.h"

// The string is the name looked up and the template argument is the class, so the two can change
// separately: after renaming a class, keep its string or existing templates no longer find it.
void HeroTypes::Register() {
  eng::RegisterComponent<UIHeroCard>("UIHeroCard");
  eng::RegisterComponent<UIHeroCardManager>("UIHeroCardManager");
  eng::RegisterComponent<UIHeroInfoDisplay>("UIHeroInfoDisplay");
  eng::RegisterComponent<UIHeroPanel>("UIHeroPanel");
  eng::RegisterComponent<UISquadLayer>("UISquadLayer");
  eng::RegisterComponent<UIHeroLayer>("UIHeroLayer");
  eng::RegisterComponent<HeroOfferPackButton>("HeroOfferPackButton");
  eng::RegisterComponent<UIHeroPreviewManager>("UIHeroPreviewManager");
  // The pet previews, the pet card button and the pet slot offer are registered here, while
  // PetTypes covers the pet panel, its cards and popups and does not repeat these.
  eng::RegisterComponent<UIPetPreviewManager>("UIPetPreviewManager");
  eng::RegisterComponent<PetPreviewController>("PetPreviewController");
  eng::RegisterComponent<HeroPreviewController>("HeroPreviewController");
  eng::RegisterComponent<UIPopupUnlockHeroWithAds>("UIPopupUnlockHeroWithAds");
  eng::RegisterComponent<UIPopupHeroTrial>("UIPopupHeroTrial");
  eng::RegisterComponent<UIPopupOfferHero>("UIPopupOfferHero");
  eng::RegisterComponent<UIPopupOfferPetSlot>("UIPopupOfferPetSlot");
  eng::RegisterComponent<UIPetCardButton>("UIPetCardButton");
  eng::RegisterComponent<HeroTrialManager>("HeroTrialManager");
  eng::RegisterComponent<CheckShowHeroTrialPopup>("CheckShowHeroTrialPopup");
  eng::RegisterComponent<HighLightElement>("HighLightElement");
  eng::RegisterComponent<UnlockFunctionAnim>("UnlockFunctionAnim");
  // The steps are separate classes, so each needs its own name for a template to pick it.
  eng::RegisterComponent<UIHeroTut_Step1>("UIHeroTut_Step1");
  eng::RegisterComponent<UIHeroTut_Step2>("UIHeroTut_Step2");
  eng::RegisterComponent<UIHeroTut_Step3>("UIHeroTut_Step3");
  eng::RegisterComponent<UIHeroTutorialManager>("UIHeroTutorialManager");
  eng::RegisterComponent<CheckShowHeroShopTut>("CheckShowHeroShopTut");
  eng::RegisterComponent<CheckShowUnlockHeroWithAds>("CheckShowUnlockHeroWithAds");
}
