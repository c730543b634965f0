/*
 * Ties seven component classes to the strings they are registered under, so the registry can know
 * them by name. The list holds more than end-of-level screens: the gem refill popup from the shop
 * folder is registered here too.
 */
#include "ui/screens/endgame/EndOfLevelTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/VictoryPanel.h"
#include "ui/screens/endgame/BonusSlidePanel.h"
#include "ui/screens/endgame/ItemChooseBonus.h"
#include "ui/screens/endgame/LosePanel.h"
#include "ui/screens/endgame/UIEndGameLayer.h"
#include "ui/screens/endgame/UIKeepPlayingLayer.h"
#include "ui/screens/shop/UIPopupRefillGemLayer.h"

void EndOfLevelTypes::Register() {
  eng::RegisterComponent<UIEndGameLayer>("UIEndGameLayer");
  eng::RegisterComponent<VictoryPanel>("VictoryPanel");
  eng::RegisterComponent<BonusSlidePanel>("BonusSlidePanel");
  eng::RegisterComponent<ItemChooseBonus>("ItemChooseBonus");
  eng::RegisterComponent<UIKeepPlayingLayer>("UIKeepPlayingLayer");
  eng::RegisterComponent<LosePanel>("LosePanel");
  eng::RegisterComponent<UIPopupRefillGemLayer>("UIPopupRefillGemLayer");
}
