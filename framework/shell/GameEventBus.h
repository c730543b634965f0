#pragma once
// The static hub through which subsystems tell one another of changes and ask one another for
// values without holding references. Every member is an event (BusEvent: any number of
// handlers, unguarded), a query (BusQuery: the provider added last answers) or, for two
// members, a keyed action hub (ActionSealed: each handler guarded).
//
// Hearers add their handler when created or enabled and remove it when destroyed or
// disabled; owners that assign instead of adding use Set. Handlers and providers bound to a
// scene object are never called once that object is destroyed. Main thread only: other
// threads reach the bus through GameTimeManager::ExecuteOnMainThread.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/MathTypes.h"
#include "framework/core/ActionSealed.h"
#include "framework/shell/BusEvent.h"
#include "framework/shell/BusQuery.h"

namespace eng {
class RectTransform;
class Sprite;
class Transform;
}  // namespace eng

// Types of other subsystems that the bus only passes along (their enums have fixed
// underlying types, so they are declared here without their values).
enum class IAPCategory : std::int32_t;
enum class PetShopCategory : std::int32_t;
enum class GameplayMode : std::int32_t;
enum class HighLightElementType : std::int32_t;
enum class BottomBarTabType : std::int32_t;
struct IAPProduct;
class ShowLayerGroupData;
class MoneyFlyAnimator;
struct HeroBasicInfo;

class GameEventBus {
 public:
  GameEventBus() = delete;

  using Id = std::int32_t;
  using Callback = std::function<void()>;

  // Profile
  static inline BusEvent<Id> OnSelectAvatarCell;
  static inline BusEvent<Id> OnSelectFrameCell;
  static inline BusEvent<> OnAvatarChange;
  static inline BusEvent<> OnFrameChange;
  static inline BusEvent<> OnChangeNameSuccess;
  static inline BusEvent<> UpdateProfileNotify;
  // The tab to show as selected, and a flag passed on to every tab toggle.
  static inline BusEvent<BottomBarTabType, bool> SetBottomBarTabActive;

  // Store
  static inline BusEvent<> OnRestorePurchases;
  static inline BusEvent<const IAPProduct*> OnPurchaseSuccess;
  static inline BusEvent<std::string> OnBuyProduct;
  static inline BusQuery<const IAPProduct*, IAPCategory> GetIAPProductByCategory;
  static inline BusQuery<const IAPProduct*, std::string> GetIAPProductById;
  // Empty text when no price is known.
  static inline BusQuery<std::string, IAPCategory> GetProductPriceByProductCategory;
  static inline BusEvent<std::string> OnReceivePackInfoFromStore;
  static inline BusEvent<> OnBuyWeekendSaleThisWeek;

  // Energy
  static inline BusEvent<> OnEnergyDataChange;
  static inline BusEvent<> UpdateOffHeartListen;
  static inline BusEvent<> OnConsumeHeartAnimCompleted;
  static inline BusQuery<eng::RectTransform*> GetEnergyJarButtonRectTransform;
  static inline BusEvent<> OnChangePremiumEnergyState;

  // Layers and language
  static inline ActionSealed<ShowLayerGroupData*> OnCloseLayerGroup;
  static inline BusQuery<eng::Vector3> GetCapacityBarPosition;
  static inline ActionSealed<std::string> OnLanguageChanged;
  static inline BusEvent<std::string> OnLanguageSelected;
  static inline BusEvent<> OnLanguageChangedEvent;

  // Offers
  static inline BusEvent<> CancelIgnoreLastPackShop;
  static inline BusEvent<> OnOfferPackClosed;
  static inline BusEvent<IAPCategory> OnOfferPackOpened;
  static inline BusEvent<> IgnoreLastPack;
  static inline BusEvent<> On1P1PackFreeClaimed;

  // Currencies
  static inline BusEvent<> OnGainGold;
  static inline BusEvent<> OnCashChange;
  static inline BusEvent<> OnGemChange;
  static inline BusEvent<> OnTrophyChange;
  static inline BusEvent<> OnBPKeyChange;
  static inline BusEvent<> OnSkipAdsChange;
  static inline BusEvent<> OnChallengeTokenChange;
  static inline BusEvent<> OnNewLevel;

  // Sound: volumes 0..1
  static inline BusEvent<float> OnChangeSound;
  static inline BusEvent<float> OnChangeSoundFx;

  // Run
  static inline BusEvent<> ActiveHelperItem;
  static inline BusEvent<> UpdateCapacityBar;
  static inline BusEvent<std::int32_t> UpgradeCapacity;
  static inline BusEvent<> OnAddWheelCard;
  static inline BusEvent<> OnBoostWheelCard;
  static inline BusEvent<Id> OnChangeNewGun;
  static inline BusEvent<> OnEndGamePlay;
  static inline BusEvent<> OnNewEraTriggered;
  static inline BusEvent<> OnLevelChange;

  // Heroes
  static inline BusEvent<Id> OnHeroCardClicked;
  static inline BusEvent<Id> OnHeroCardSelected;
  static inline BusEvent<Id> OnHeroPurchased;
  static inline BusEvent<Id> OnHeroUpgraded;
  // Hero id, trial level.
  static inline BusEvent<Id, std::int32_t> OnHeroTrial;
  static inline BusEvent<Id> OnHeroAdsProgressChanged;
  static inline BusEvent<eng::Sprite*> ChangeHeroShopBackGround;
  // Colour as RGBA.
  static inline BusEvent<eng::Vector4> OnUpgradeHeroSuccess;
  static inline BusEvent<> OnCompleteGamePlayTutorial;

  // Coin flights and counter positions
  static inline BusQuery<MoneyFlyAnimator*> GetGemMoneyFlyAnimator;
  static inline BusQuery<MoneyFlyAnimator*> GetCashMoneyFlyAnimator;
  static inline BusQuery<MoneyFlyAnimator*> GetTrophyMoneyFlyAnimator;
  static inline BusQuery<MoneyFlyAnimator*> GetBPKeyMoneyFlyAnimator;
  static inline BusQuery<MoneyFlyAnimator*> GetChallengeTokenMoneyFlyAnimator;
  static inline BusQuery<eng::RectTransform*> GetBPKeyPosition;
  static inline BusQuery<eng::RectTransform*> GetChallengeTokenPosition;
  static inline BusQuery<MoneyFlyAnimator*> GetSkipAdsMoneyFlyAnimator;
  // Source and target rectangles, two callbacks, count.
  static inline BusEvent<eng::RectTransform*, eng::RectTransform*, Callback, Callback, std::int32_t> OnTriggerFlyAnim;

  // Hero tutorial and wheel
  static inline BusEvent<std::int32_t> PlayHeroTutorialStep;
  static inline BusEvent<bool> HighLightHeroToggle;
  static inline BusEvent<HighLightElementType, bool> HighLightElement;
  static inline BusEvent<> OnCompleteHeroTutorial;
  static inline BusEvent<Id> OnChangeNewHero;
  static inline BusEvent<> SpinHeroWheel;
  static inline BusEvent<> OnSpinWheelNotFromButton;
  static inline BusEvent<> OnSpinHeroWheel;
  static inline BusEvent<> OnSpinHeroWheelCompleted;

  // Passes and special offers
  static inline BusEvent<> OnBuyBattlePassSuccess;
  static inline BusEvent<> OnReloadBattlePassContent;
  static inline BusEvent<> OnClaimPassRewardSuccess;
  static inline BusEvent<> OnBuyArenaPassSuccess;
  static inline BusEvent<> OnReloadArenaPassContent;
  static inline BusEvent<> OnArenaEvenLevelReached;
  static inline BusEvent<std::int32_t> OnPurchaseSpecialOfferPack;
  static inline BusEvent<std::int32_t> OnClaimFreeSpecialOfferPack;
  static inline BusEvent<> OnCheckSpecialOfferPackStatus;
  static inline BusEvent<eng::Transform*> OnEnemyKilled;

  // Pets
  static inline BusEvent<Id> OnEquipPet;
  static inline BusEvent<Id> OnUnEquipPet;
  static inline BusEvent<Id> OnPetUnlocked;
  static inline BusEvent<Id> OnPetUpgraded;
  // Slot index, pet id (0 when emptied).
  static inline BusEvent<std::int32_t, Id> OnPetSlotChange;
  static inline BusEvent<Id> OnPetFragmentChange;
  static inline BusEvent<> OnPetFeedChange;
  static inline BusEvent<> OnOpenNewPetSlot;
  static inline BusEvent<PetShopCategory> OnPetShopPurchaseSuccess;
  static inline BusEvent<> OnPetEggChange;
  static inline BusEvent<> OnPetSummonLevelChange;
  static inline BusEvent<> OnPetSlotCountdownCompleted;
  static inline BusEvent<> OnBuyPetSlotPass;

  // Run state: starts with a handler that does nothing, so it is never empty.
  static inline BusEvent<GameplayMode, bool> OnChangeGameplayState{[](GameplayMode, bool) {}};
  static inline BusEvent<std::function<void(const HeroBasicInfo*)>> OnCheckShowHeroTrialPopup;
  static inline BusEvent<const HeroBasicInfo*> OnAcceptTrialOffer;
};
