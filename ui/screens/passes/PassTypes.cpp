/*
 * Ties the component classes of the three pass screens to string names in the engine's registry,
 * through one static call. Register runs the list kits' own registration first and then adds the
 * layers, list rows, reward cells, buttons and popups one by one. The code keeps no state and
 * looks at no result. A new component of these screens needs its header in the include list and
 * its own line in Register.
 */
#include "ui/screens/passes/PassTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/framework/ListKitTypes.h"
#include "ui/screens/passes/ArenaPassRewardCell.h"
#include "ui/screens/passes/ArenaPassScrollData.h"
#include "ui/screens/passes/BattlePassItem.h"
#include "ui/screens/passes/BattlePassRewardCell.h"
#include "ui/screens/passes/GrowthFundLayer.h"
#include "ui/screens/passes/ShowArenaPassButton.h"
#include "ui/screens/passes/UIGFPanel.h"
#include "ui/screens/passes/UIAPMilestoneItem.h"
#include "ui/screens/passes/UIActivePremiumAPButton.h"
#include "ui/screens/passes/UIArenaPassLayer.h"
#include "ui/screens/passes/UIPopupArenaPassActive.h"
#include "ui/screens/passes/BattlePassScrollData.h"
#include "ui/screens/passes/UIActivePremiumBPButton.h"
#include "ui/screens/passes/UIBPMilestoneItem.h"
#include "ui/screens/passes/UIBattlePassHeader.h"
#include "ui/screens/passes/UIBattlePassLayer.h"
#include "ui/screens/passes/UIPopupBattlePassActive.h"
#include "ui/screens/passes/UIPopupNewBPSeason.h"

// Each string repeats its class name exactly. The compiler checks the template argument but not
// the string, so after renaming a class both have to be edited by hand.
void PassTypes::Register() {
  ListKitTypes::Register();  // the tracks and fund lists are built from the list kits
  eng::RegisterComponent<UIBattlePassLayer>("UIBattlePassLayer");
  eng::RegisterComponent<UIBattlePassHeader>("UIBattlePassHeader");
  eng::RegisterComponent<BattlePassScrollData>("BattlePassScrollData");
  eng::RegisterComponent<UIBPMilestoneItem>("UIBPMilestoneItem");
  // The battle pass has a plain cell and a card for each lane, because its rows put a gun reward
  // in the card and other rewards in the plain cell. The arena pass below has one cell type per
  // lane.
  eng::RegisterComponent<UIBasicReward>("UIBasicReward");
  eng::RegisterComponent<UIBasicRewardCard>("UIBasicRewardCard");
  eng::RegisterComponent<UIPremiumReward>("UIPremiumReward");
  eng::RegisterComponent<UIPremiumRewardCard>("UIPremiumRewardCard");
  eng::RegisterComponent<BattlePassItem>("BattlePassItem");
  eng::RegisterComponent<UIPopupBattlePassActive>("UIPopupBattlePassActive");
  eng::RegisterComponent<UIActivePremiumBPButton>("UIActivePremiumBPButton");
  eng::RegisterComponent<UIPopupNewBPSeason>("UIPopupNewBPSeason");
  eng::RegisterComponent<UIArenaPassLayer>("UIArenaPassLayer");
  eng::RegisterComponent<ArenaPassScrollData>("ArenaPassScrollData");
  eng::RegisterComponent<UIAPMilestoneItem>("UIAPMilestoneItem");
  eng::RegisterComponent<UIArenaPassBasicReward>("UIArenaPassBasicReward");
  eng::RegisterComponent<UIArenaPassPremiumReward>("UIArenaPassPremiumReward");
  eng::RegisterComponent<UIActivePremiumAPButton>("UIActivePremiumAPButton");
  eng::RegisterComponent<UIPopupArenaPassActive>("UIPopupArenaPassActive");
  eng::RegisterComponent<ShowArenaPassButton>("ShowArenaPassButton");
  eng::RegisterComponent<GrowthFundLayer>("GrowthFundLayer");
  eng::RegisterComponent<UIGFEraPanel>("UIGFEraPanel");
  eng::RegisterComponent<UIGFChallengePanel>("UIGFChallengePanel");
  eng::RegisterComponent<UIGFScrollView_Fund>("UIGFScrollView_Fund");
  eng::RegisterComponent<UIGFScrollView_Milestone>("UIGFScrollView_Milestone");
  eng::RegisterComponent<UIGFItemView_Fund>("UIGFItemView_Fund");
  eng::RegisterComponent<UIGFItemView_Milestone>("UIGFItemView_Milestone");
  eng::RegisterComponent<UIGFBasicReward>("UIGFBasicReward");
  eng::RegisterComponent<UIGFPremiumReward>("UIGFPremiumReward");
  eng::RegisterComponent<UIGFAcceptAllBtn>("UIGFAcceptAllBtn");
  eng::RegisterComponent<UIGFActivePremiumBtn>("UIGFActivePremiumBtn");
}
