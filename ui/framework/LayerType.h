/*
 * Numbers the game's layers as one enum over a 32-bit integer. LayerReferenceSO keys its map of
 * template addresses by these values, so a name added here yields no template until a row of
 * layerReferenceList names it too.
 */
#pragma once
// The identity of every screen and popup of the game. Stored values: never renumber (no
// name has the value 8).
#include <cstdint>

#include "engine/core/EnumTable.h"

// The explicit numbers run from 0 to 68 with a single gap: PopupFeedbackLayer is 7 and
// PopupConfirmLayer is 9, so a loop that counts through the range meets one number without a name.
// The next number for a new name is 69. Reusing a number would make two names compare equal, and
// in a map keyed by LayerType they would share one entry.
ENG_ENUM(LayerType, std::int32_t, None = 0, MainMenuLayer = 1, SelectAccountLayer = 2, NavigationBarLayer = 3,
         CurrencyLayer = 4, HeartLayer = 5, ShopLayer = 6, PopupFeedbackLayer = 7, PopupConfirmLayer = 9,
         BannerAdsLayer = 10, PopupRewardLayer = 11, PopupRefillHeartLayer = 12, SettingMainMenuLayer = 13,
         SettingLanguageLayer = 14, SettingIngameLayer = 15, PopupRemoveAds = 16, BannerSeparateAds = 17,
         MaintainInternetLayer = 18, PopupStarterPack = 19, PopupDailyGift = 20, PopupProfileLayer = 21,
         PopupEditNickName = 22, PopupRatingLayer = 23, GamePlayLayer = 24, EndGameLayer = 25,
         DifficultyWarningLayer = 26, SupportPackLayer = 27, KeepPlayingLayer = 28, PopupPreLose = 29,
         PreviewNewRaceLayer = 30, CapacityBar = 31, TimeLineLayer = 32, PopupOfferPack = 33,
         GamePlayTutorialLayer = 34, PopupUnlockFunctionAnimLayer = 35, PopupRefillGemLayer = 36,
         PopupPremiumOfferPack = 37, PopupEnergyJar = 38, HeroLayer = 39, HeroTutorialManager = 40,
         PopupOfferHero = 41, BattlePassLayer = 42, PopupBattlePassActive = 43, PopupUnlockBattlePassAnimLayer = 44,
         Popup1P1OfferPack = 45, PopupSpecialOfferPack = 46, PopupAdsIntroduction = 47, ChallengeLayer = 48,
         WaveDefenseUpgradeLayer = 49, PopupChallengeTicketShop = 50, EndChallengeMatchLayer = 51,
         PopupBuyChallengeToken = 52, ChallengeGameplayLayer = 53, PopupNewBPSeason = 54, SquadLayer = 55,
         PopupPetInfo = 56, PopupPetStats = 57, PopupOfferPetSlot = 58, PopupSummonPetInfo = 59, ShopPetLayer = 60,
         TowerAttackUpgradeLayer = 61, PopupPetOffer = 62, PopupSummonPetReward = 63, ArenaPassLayer = 64,
         PopupArenaPassActive = 65, PopupHeroTrial = 66, PopupUnlockHeroWithAds = 67, GrowthFundLayer = 68)
