/*
 * Makes the pet screens' components known by name so that templates can ask for them; Register has
 * to run before such a template is loaded.
 */
#include "ui/screens/heroes/PetTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/heroes/PassiveEffectElement.h"
#include "ui/screens/heroes/UIChangePetPanel.h"
#include "ui/screens/heroes/UIEffectElement.h"
#include "ui/screens/heroes/UIPetCard.h"
#include "ui/screens/heroes/UIPetCardManager.h"
#include "ui/screens/heroes/UIPetPanel.h"
#include "ui/screens/heroes/UIPetCardReward.h"
#include "ui/screens/heroes/UIPopupPetInfo.h"
#include "ui/screens/heroes/UIPopupPetStats.h"
#include "ui/screens/heroes/UIPopupSummonPetInfo.h"
#include "ui/screens/heroes/UIPopupSummonPetReward.h"

// Each string has to match the component name written in the templates. PassiveEffectElement and
// PassiveEffectTitle share a header but are two components, so each has its own call.
void PetTypes::Register() {
  eng::RegisterComponent<UIPopupSummonPetInfo>("UIPopupSummonPetInfo");
  eng::RegisterComponent<UIPopupSummonPetReward>("UIPopupSummonPetReward");
  eng::RegisterComponent<UIPetCardReward>("UIPetCardReward");
  eng::RegisterComponent<UIPopupPetStats>("UIPopupPetStats");
  eng::RegisterComponent<UIPopupPetInfo>("UIPopupPetInfo");
  eng::RegisterComponent<UIEffectElement>("UIEffectElement");
  eng::RegisterComponent<PassiveEffectElement>("PassiveEffectElement");
  eng::RegisterComponent<PassiveEffectTitle>("PassiveEffectTitle");
  eng::RegisterComponent<UIPetPanel>("UIPetPanel");
  eng::RegisterComponent<UIPetCardManager>("UIPetCardManager");
  eng::RegisterComponent<UIPetCard>("UIPetCard");
  eng::RegisterComponent<UIChangePetPanel>("UIChangePetPanel");
}
