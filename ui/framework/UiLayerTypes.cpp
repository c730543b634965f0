/*
 * Fills the name-to-type registries for the layer stack and the screens around it. Register
 * announces the configuration assets first, then binds component classes to the strings that
 * templates and scenes use, hands over to the per-area type groups, and ends with the methods
 * scene bindings may call. No state is kept in this class; the results live in the registries it
 * calls.
 */
#include "ui/framework/UiLayerTypes.h"

#include "data/config/ConfigAssetRegistry.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "ui/framework/CloseLastGroupLayerButton.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerManagerDebugTracker.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/ListKitTypes.h"
#include "ui/framework/UIAdsBannerResize.h"
#include "ui/framework/UIBannerAdsLayer.h"
#include "ui/framework/UIBannerSeparateAds.h"
#include "ui/framework/UIEventManager.h"
#include "ui/screens/passes/PassTypes.h"
#include "ui/screens/heroes/PetTypes.h"
#include "ui/screens/currency/CurrencyTypes.h"
#include "ui/screens/endgame/HudTypes.h"
#include "ui/screens/heroes/HeroTypes.h"
#include "ui/screens/menu/MenuTypes.h"
#include "ui/screens/menu/UIExtraCardButton.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/menu/UISelectAccountLayer.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "ui/screens/popups/UIPopupFeedbackLayer.h"
#include "ui/screens/popups/UIPopupPreLose.h"
#include "ui/screens/currency/EnergyTypes.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/endgame/EndOfLevelTypes.h"
#include "ui/screens/challenge/ChallengeScreenTypes.h"
#include "ui/screens/settings/SettingsTypes.h"

// Register already runs this step, so a caller of Register has no need to call it as well.
void UiLayerTypes::RegisterConfigAssets() {
  ConfigAssetRegistry::Register<LayerReferenceSO>();
  // Currency is the one group asked for its asset types separately; its components follow later,
  // in Register.
  CurrencyTypes::RegisterConfigAssets();
}

void UiLayerTypes::Register() {
  RegisterConfigAssets();
  // The string is the name used by templates and scenes, independent of the C++ name. Renaming the
  // class leaves existing data working, while changing the string means changing that data too.
  eng::RegisterComponent<LayerBase>("LayerBase");
  eng::RegisterComponent<CloseLastGroupLayerButton>("CloseLastGroupLayerButton");
  eng::RegisterComponent<LayerManager>("LayerManager");
  // Registered without its namespaces, so data uses the short name.
  eng::RegisterComponent<UIManager::Editor::LayerManagerDebugTracker>("LayerManagerDebugTracker");
  eng::RegisterComponent<UIEventManager>("UIEventManager");
  eng::RegisterComponent<UIMainMenuLayer>("UIMainMenuLayer");
  eng::RegisterComponent<UIExtraCardButton>("UIExtraCardButton");
  eng::RegisterComponent<UISelectAccountLayer>("UISelectAccountLayer");
  eng::RegisterComponent<SelectAccountItem>("SelectAccountItem");
  eng::RegisterComponent<UIPopupConfirmLayer>("UIPopupConfirmLayer");
  eng::RegisterComponent<UIPopupFeedbackLayer>("UIPopupFeedbackLayer");
  eng::RegisterComponent<UIPopupPreLose>("UIPopupPreLose");
  eng::RegisterComponent<UIBannerAdsLayer>("UIBannerAdsLayer");
  eng::RegisterComponent<UIBannerSeparateAds>("UIBannerSeparateAds");
  eng::RegisterComponent<UIAdsBannerResize>("UIAdsBannerResize");
  // From here each area registers its own types; a new component of such an area belongs in its
  // group, not in this list.
  CurrencyTypes::Register();
  EnergyTypes::Register();
  HudTypes::Register();
  MenuTypes::Register();
  HeroTypes::Register();
  StoreServiceTypes::Register();
  EndOfLevelTypes::Register();
  SettingsTypes::Register();
  PetTypes::Register();
  ChallengeScreenTypes::Register();
  PassTypes::Register();
  // The pass screens' tracks stand on the list kits.
  ListKitTypes::Register();
  // For scene bindings: lifting a layer above everything, closing the top group.
  eng::RegisterMethod<LayerBase>("SetHighLight", &LayerBase::SetHighLight);
  // The method is bound by its string as well, so that string must stay equal to the one in the
  // scene bindings.
  eng::RegisterMethod<LayerManager>("CloseLastLayerGroup", &LayerManager::CloseLastLayerGroup);
}
