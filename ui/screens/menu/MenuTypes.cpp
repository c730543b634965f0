#include "ui/screens/menu/MenuTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/menu/MMCheckSwitchHeroBtn.h"
#include "ui/screens/menu/MMEnergyJarButton.h"
#include "ui/screens/menu/ShowLayerAnimator.h"
#include "ui/screens/menu/StartGameButton.h"
#include "ui/screens/menu/UICampaignElement.h"
#include "ui/screens/menu/UICampaignManager.h"
#include "ui/screens/menu/UIEraItem.h"
#include "ui/screens/menu/UIMainMenuTimeLine.h"
#include "ui/screens/menu/UIMaintainInternetLayer.h"
#include "ui/screens/menu/UIPreviewNewRaceLayer.h"
#include "ui/screens/menu/UIProfileMainMenu.h"
#include "ui/screens/menu/UITimeLineLayer.h"

void MenuTypes::Register() {
  eng::RegisterComponent<StartGameButton>("StartGameButton");
  eng::RegisterComponent<MMCheckSwitchHeroBtn>("MMCheckSwitchHeroBtn");
  eng::RegisterComponent<MMEnergyJarButton>("MMEnergyJarButton");
  eng::RegisterComponent<ShowLayerAnimator>("ShowLayerAnimator");
  eng::RegisterComponent<UIProfileMainMenu>("UIProfileMainMenu");
  eng::RegisterComponent<UIMainMenuTimeLine>("UIMainMenuTimeLine");
  eng::RegisterComponent<UIMaintainInternetLayer>("UIMaintainInternetLayer");
  eng::RegisterComponent<UICampaignManager>("UICampaignManager");
  eng::RegisterComponent<UICampaignElement>("UICampaignElement");
  eng::RegisterComponent<UIEraItem>("UIEraItem");
  eng::RegisterComponent<UITimeLineLayer>("UITimeLineLayer");
  eng::RegisterComponent<UIPreviewNewRaceLayer>("UIPreviewNewRaceLayer");
}
