/*
 * Binds the menu's component classes to the names they are registered under, in one pass over a
 * flat list. The list reaches beyond the main menu itself, to the navigation bar, popups, unlock
 * checks, timeline and daily gift. A new component needs its include above and its own line in
 * Register. Only the engine's Animator is looked up first, since it is not a menu type and may
 * already be registered elsewhere.
 */
#include "ui/screens/menu/MenuTypes.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/menu/BattlePassLockButton.h"
#include "ui/screens/menu/BattlePassToggle.h"
#include "ui/screens/menu/BottomNavBlockButton.h"
#include "ui/screens/menu/ChallengeToggle.h"
#include "ui/screens/menu/HeroShopLockButton.h"
#include "ui/screens/menu/HeroToggle.h"
#include "ui/screens/menu/HomeToggle.h"
#include "ui/screens/menu/ShopLockButton.h"
#include "ui/screens/menu/ShopToggle.h"
#include "ui/screens/menu/UINavigationBarLayer.h"
#include "ui/screens/menu/CheckShowHeroWheelSpin.h"
#include "ui/screens/menu/CheckDailyGift.h"
#include "ui/screens/menu/CheckShowRatingApp.h"
#include "ui/screens/menu/CheckShowUnlockEvents.h"
#include "ui/screens/menu/MMDailyGiftItem.h"
#include "ui/screens/menu/MainMenuNotify.h"
#include "ui/screens/menu/ShowDailyGiftButton.h"
#include "ui/screens/menu/UIDailyGiftItem.h"
#include "ui/screens/menu/UIPopupDailyGift.h"
#include "ui/screens/menu/UIPopupRatingLayer.h"
#include "ui/screens/menu/UIPopupUnlockBattlePassAnimLayer.h"
#include "ui/screens/menu/UIPopupUnlockFunctionAnimLayer.h"
#include "ui/screens/passes/MMGrowthFundButton.h"
#include "ui/screens/menu/HeroSpinWheel.h"
#include "ui/screens/menu/HeroSpinWheelItem.h"
#include "ui/screens/menu/MMx2CardAdsButton.h"
#include "ui/screens/menu/MMCheckSwitchHeroBtn.h"
#include "ui/screens/menu/MMEnergyJarButton.h"
#include "ui/screens/menu/ShowLayerAnimator.h"
#include "ui/screens/menu/StartGameButton.h"
#include "ui/screens/menu/UICampaignElement.h"
#include "ui/screens/menu/UICampaignManager.h"
#include "ui/screens/menu/UIBoostCardButton.h"
#include "ui/screens/menu/UICapacityButton.h"
#include "ui/screens/menu/UICapacityButtonEffect.h"
#include "ui/screens/menu/UIIncomeButton.h"
#include "ui/screens/menu/UIEraItem.h"
#include "ui/screens/menu/UIMainMenuTimeLine.h"
#include "ui/screens/menu/UIMaintainInternetLayer.h"
#include "ui/screens/menu/UIPreviewNewRaceLayer.h"
#include "ui/screens/menu/UIProfileMainMenu.h"
#include "ui/screens/menu/UITimeLineLayer.h"
#include "ui/screens/menu/WatchAdsHeroBtn.h"

// Each call takes the class as template argument and the name as a separate string. Nothing ties
// the two together, so renaming a class leaves its registered name as it was until the string is
// edited too. Whatever looks a component up by name depends on that string.
void MenuTypes::Register() {
  eng::RegisterComponent<StartGameButton>("StartGameButton");
  eng::RegisterComponent<MMCheckSwitchHeroBtn>("MMCheckSwitchHeroBtn");
  eng::RegisterComponent<MMEnergyJarButton>("MMEnergyJarButton");
  // Its field table covers the layer and the animated parts. The layer it really subscribed to is
  // left out of the table, because Awake works that out at run time.
  eng::RegisterComponent<ShowLayerAnimator>("ShowLayerAnimator");
  eng::RegisterComponent<UIProfileMainMenu>("UIProfileMainMenu");
  eng::RegisterComponent<UIMainMenuTimeLine>("UIMainMenuTimeLine");
  eng::RegisterComponent<UIMaintainInternetLayer>("UIMaintainInternetLayer");
  eng::RegisterComponent<UICampaignManager>("UICampaignManager");
  eng::RegisterComponent<UICampaignElement>("UICampaignElement");
  eng::RegisterComponent<UIEraItem>("UIEraItem");
  eng::RegisterComponent<UITimeLineLayer>("UITimeLineLayer");
  eng::RegisterComponent<UIPreviewNewRaceLayer>("UIPreviewNewRaceLayer");
  // The upgrade buttons' and the wheel's animators are authored in the main-menu template.
  if (!eng::ComponentRegistry::Find(std::type_index(typeid(eng::Animator))))
    eng::RegisterComponent<eng::Animator>("Animator");
  // The upgrade buttons follow the Animator, which they rely on: the boost card button, for one,
  // has an animator among its table fields and plays a state on it after a purchase.
  eng::RegisterComponent<UICapacityButton>("UICapacityButton");
  eng::RegisterComponent<UICapacityButtonEffect>("UICapacityButtonEffect");
  eng::RegisterComponent<UIIncomeButton>("UIIncomeButton");
  eng::RegisterComponent<UIBoostCardButton>("UIBoostCardButton");
  eng::RegisterComponent<MMx2CardAdsButton>("MMx2CardAdsButton");
  eng::RegisterComponent<HeroSpinWheel>("HeroSpinWheel");
  eng::RegisterComponent<HeroSpinWheelItem>("HeroSpinWheelItem");
  eng::RegisterComponent<WatchAdsHeroBtn>("WatchAdsHeroBtn");
  eng::RegisterComponent<CheckShowHeroWheelSpin>("CheckShowHeroWheelSpin");
  eng::RegisterComponent<UINavigationBarLayer>("UINavigationBarLayer");
  // The concrete tabs are registered one by one. ShopToggle, for example, pulls in its base's
  // fields through its own table, so the shared BottomNavToggle gets no line here.
  eng::RegisterComponent<HomeToggle>("HomeToggle");
  eng::RegisterComponent<ShopToggle>("ShopToggle");
  eng::RegisterComponent<HeroToggle>("HeroToggle");
  eng::RegisterComponent<BattlePassToggle>("BattlePassToggle");
  eng::RegisterComponent<ChallengeToggle>("ChallengeToggle");
  // The lock buttons follow the same pattern: ShopLockButton takes its fields from
  // FunctionLockButton, and only the derived class, which supplies the lock test and the text, is
  // registered.
  eng::RegisterComponent<ShopLockButton>("ShopLockButton");
  eng::RegisterComponent<HeroShopLockButton>("HeroShopLockButton");
  eng::RegisterComponent<BattlePassLockButton>("BattlePassLockButton");
  eng::RegisterComponent<BottomNavBlockButton>("BottomNavBlockButton");
  eng::RegisterComponent<UIPopupUnlockFunctionAnimLayer>("UIPopupUnlockFunctionAnimLayer");
  eng::RegisterComponent<UIPopupUnlockBattlePassAnimLayer>("UIPopupUnlockBattlePassAnimLayer");
  eng::RegisterComponent<UIPopupRatingLayer>("UIPopupRatingLayer");
  eng::RegisterComponent<UIPopupDailyGift>("UIPopupDailyGift");
  eng::RegisterComponent<UIDailyGiftItem>("UIDailyGiftItem");
  eng::RegisterComponent<MMDailyGiftItem>("MMDailyGiftItem");
  eng::RegisterComponent<ShowDailyGiftButton>("ShowDailyGiftButton");
  // Lives in the passes folder, unlike its neighbours, but is registered here with the rest of the
  // menu.
  eng::RegisterComponent<MMGrowthFundButton>("MMGrowthFundButton");
  eng::RegisterComponent<CheckDailyGift>("CheckDailyGift");
  // Its field table is empty, so it takes no authored values; everything it needs comes from
  // singletons, static data and events.
  eng::RegisterComponent<MainMenuNotify>("MainMenuNotify");
  eng::RegisterComponent<CheckShowRatingApp>("CheckShowRatingApp");
  // No include above carries the name of this class or of the four after it, so they come in
  // through a header with a different name.
  eng::RegisterComponent<CheckShowUnlockShopAnim>("CheckShowUnlockShopAnim");
  eng::RegisterComponent<CheckShowUnlockChallenge>("CheckShowUnlockChallenge");
  eng::RegisterComponent<CheckShowUnlockBattlePassAnim>("CheckShowUnlockBattlePassAnim");
  eng::RegisterComponent<CheckShowPetUnlock>("CheckShowPetUnlock");
  eng::RegisterComponent<CheckShowUnlockFundAnim>("CheckShowUnlockFundAnim");
}
