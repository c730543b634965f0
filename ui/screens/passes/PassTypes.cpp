#include "ui/screens/passes/PassTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/passes/ArenaPassRewardCell.h"
#include "ui/screens/passes/ArenaPassScrollData.h"
#include "ui/screens/passes/BattlePassRewardCell.h"
#include "ui/screens/passes/ShowArenaPassButton.h"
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

void PassTypes::Register() {
  eng::RegisterComponent<UIBattlePassLayer>("UIBattlePassLayer");
  eng::RegisterComponent<UIBattlePassHeader>("UIBattlePassHeader");
  eng::RegisterComponent<BattlePassScrollData>("BattlePassScrollData");
  eng::RegisterComponent<UIBPMilestoneItem>("UIBPMilestoneItem");
  eng::RegisterComponent<UIBasicReward>("UIBasicReward");
  eng::RegisterComponent<UIBasicRewardCard>("UIBasicRewardCard");
  eng::RegisterComponent<UIPremiumReward>("UIPremiumReward");
  eng::RegisterComponent<UIPremiumRewardCard>("UIPremiumRewardCard");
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
}
