#pragma once
// The data service: the one live save record through which every read and change of the
// player's state passes. Mutators change the record, raise their bus event and start a save
// that callers never wait for. All of it runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/records/RewardItem.h"
#include "data/records/TimeServer.h"
#include "engine/async/Task.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/core/ActionSealed.h"
#include "framework/shell/BusEvent.h"
#include "ui/screens/currency/RewardItemType.h"

enum class IAPCategory;
enum class PetShopPackType;
struct IAPProduct;
struct PetUpgradeMaterial;

class DataManager {
 public:
  // ---- static state
  static inline std::string IOSAppId = "1000000000";
  // The live record; null until the record is initialised.
  static inline std::shared_ptr<::PlayerData> PlayerData;
  static inline bool ExistPlayerData = false;
  static constexpr const char* InitDataLocalKey = "InitDataLocalKey";
  static constexpr const char* RemoveAdsKey = "RemoveAdsKey";
  static constexpr const char* ShopUnlockKey = "Shop";
  static constexpr const char* ChallengeUnlockKey = "Challenge";
  static constexpr const char* ShopHeroTutorialKey = "HeroShopTutorial";
  static constexpr const char* BattlePassUnlockKey = "BattlePass";
  static constexpr const char* PetUnlockKey = "PetUnlockKey";
  static constexpr const char* GrowthFundUnlockKey = "GrowthFundUnlockKey";
  static constexpr const char* HadShowEnergyJarPopupThisSessionKey = "HadShowEnergyJarPopupThisSessionKey";
  static constexpr std::int32_t HeroDefaultId = 3;
  static constexpr const char* GetPath = "api/player/get";
  static constexpr const char* SavePath = "api/player/save";
  static constexpr const char* TimePath = "api/player/time";
  // Raised at the end of every validation (the heart and ticket services settle on it).
  static inline ActionSealed<> OnValidatePlayerData;
  // Whether the record in use has been validated (cleared by Shutdown).
  static inline bool PlayerDataValidated = false;
  // Listens to every validation of the record. A listener that starts after the record was
  // validated (the boot validates it before the main scene and its services exist) settles
  // against it at once, so each service runs its validation once per boot either way.
  template <typename O>
  static void ListenValidatePlayerData(O* target, void (O::*method)()) {
    OnValidatePlayerData.Register(target, method);
    if (PlayerDataValidated && PlayerData) (target->*method)();
  }

  // ---- record lifecycle
  static void InitData();
  static void InitPlayerDataLocal();
  static void InitGameData();
  static eng::Task<void> GetPlayerData(std::function<void(std::shared_ptr<::PlayerData>)> onDone,
                                       std::function<void(std::int64_t)> onFail);
  static eng::Task<void> GetServerTime(std::function<void(std::shared_ptr<TimeServer>)> onDone,
                                       std::function<void(std::int64_t)> onFail);
  static void SetPlayerDataOverride(std::shared_ptr<::PlayerData> playerData);
  static void ValidatePlayerData();
  // The largest level number a record may hold: a larger one (a damaged or hostile copy) is
  // lowered to it when the record is validated, so counting on from it cannot overflow.
  static constexpr std::int32_t MaxLevelDisplay = 100000000;
  // The reached-level table's key of a position (timeline x 10000 + era); none when the ids
  // do not make one.
  static std::optional<std::int32_t> TimelineEraKey(std::int32_t timelineId, std::int32_t eraId);
  // Moves a position naming a timeline or an era the campaign does not have to the nearest
  // one it has (the closest index); a position that exists is kept.
  static void MoveToExistingPosition(LevelSaveData& level);
  // Yields a frame, writes the save file, then mirrors the record to the backend once the
  // install has taken its server copy. True when the local write succeeded. Saves asked for
  // before the running one has taken its snapshot join it: one snapshot of the latest state.
  static eng::Task<bool> SavePlayerData();
  static eng::Task<bool> SavePlayerDataToServer();
  static std::shared_ptr<const ::PackAppearanceSaveData> PackAppearanceData();
  // Drops the live record and the service's caches (app teardown, a fresh test world).
  static void Shutdown();

  // ---- start-of-session checks
  static int GetCurrentBattlePassSession();
  static void ValidateBattlePass();
  // The premium lane bought for a season that has not ended (its end day not yet past).
  static bool HasBattlePassPremium();
  static void ValidateLastLogin();
  static void ValidatePetShopReset();
  static void ResetPetShopPacksByType(PetShopPackType type);
  static void ValidateOfferPetSlot();
  static bool IsOfferPetSlotOnCooldown();
  static void ValidatePremiumEnergy();
  static bool CheckTutorialStarted(const std::string& tutKey);

  // ---- currencies (amounts are added and floored at 0; sums saturate instead of wrapping)
  static void ChangeCash(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangeGem(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangeTrophy(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangeBPKey(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangeSkipAds(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangeChallengeToken(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangePetFeed(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static void ChangeEnergy(std::int32_t amount, bool isSave = true, bool activeEvent = true);

  // ---- hearts, energy jar, premium energy, offer counters
  static void ValidateMaxHeart(std::int32_t maxHeart);
  static void RecoverHeart(std::int32_t heartAmount, bool isSave);
  static void ValidateHeartRecover(std::int32_t heartRecover, bool isSave);
  static void ChangeInfiniteHeartTime(UtcDateTime infiniteHeartTime, bool isSave);
  static std::int32_t GetEnergyJarCount();
  static void SetEnergyJarCount(std::int32_t count);
  static void IncreaseEnergyJarCount();
  static void ResetEnergyJarCount();
  static std::int32_t GetPremiumOfferPackShownTimesCount();
  static void IncreasePremiumOfferPackShownTimesCount();
  static bool IsPremiumEnergyActive();
  static void ActivatePremiumEnergy(int days, bool isSave);
  static void ExtendPremiumEnergy(int days, bool isSave);
  static void DeactivatePremiumEnergy(bool isSave);

  // ---- campaign and challenge progress
  static void ChangeLevel(bool isWin, bool isSave);
  static void ResetPlayerDataForNewEra();
  static void ResetAllHeroLevels(bool isSave);
  static std::int32_t GetLevelDisplayByTimelineEra(std::int32_t timelineId, std::int32_t eraId);
  static void ChangeLevelWaveDefense(bool isSave);
  static void ResetWaveDefenseWheelData();
  static void ChangeLevelTowerAttack(bool isSave);
  static void ResetTowerAttackWheelData();

  // ---- wheel cards, capacity, income, heroes, profile, counters
  static void AddWheelCard(bool activeEvent = true, bool isSave = true);
  static void AddWaveDefenseWheelCard(bool activeEvent = true, bool isSave = true);
  static void AddTowerAttackWheelCard(bool activeEvent = true, bool isSave = true);
  static void BoostWheelCard(bool activeEvent = true, bool isSave = true);
  static void BoostWaveDefenseWheelCard(bool activeEvent = true, bool isSave = true);
  static void BoostTowerAttackWheelCard(bool activeEvent = true, bool isSave = true);
  static void UpdateWheelCardCount(std::int32_t cardCount, bool activeEvent = true, bool isSave = true);
  static void UpdateCapacityData(std::int32_t capacity, std::int32_t progress, bool activeEvent = true,
                                 bool isSave = true);
  static void UpdateIncomeLevel(std::int32_t level, bool activeEvent = true, bool isSave = true);
  static bool UpgradeHero(std::int32_t heroId, std::int32_t levelIncrease, bool isSave = true);
  static std::int32_t GetHeroLevel(std::int32_t heroId);
  static bool HasHero(std::int32_t heroId);
  static void DecrementNewHeroBoost(bool isSave = true);
  static void SelectAvatar(std::int32_t avatarId);
  static void SelectFrame(std::int32_t frameId);
  static void PurchaseAvatar(std::int32_t id);
  static void EquipAvatar(std::int32_t id);
  static void PurchaseFrame(std::int32_t id);
  static void EquipFrame(std::int32_t id);
  static void ChangeName(const std::string& name);
  static void UpdateClaimWinFree(bool isSave = true);
  static void ClaimDailyAdsX2Card(bool isSave = true);
  static void ClaimDailyAdsWatchHero(bool isSave = true);
  static void ClaimDailyAdsWaveDefenseX2Card(bool isSave = true);
  static void ClaimDailyAdsTowerAttackX2Card(bool isSave = true);
  static void SetRateUs();
  static void SetHadOpenTimelineLayer();
  static void SetHadBuyWeekendSaleThisWeek();

  // ---- battle pass: level, experience, claims, seasons and the season gun
  // Experience is added as given (neither floored nor capped) or set (floored at 0); levels
  // move only through IncreaseBattlePassLevel. activeEvent raises nothing for these three.
  static void AddBattlePassExp(std::int32_t expAmount, bool activeEvent = false, bool isSave = true);
  static void SetBattlePassExp(std::int32_t exp, bool activeEvent = false, bool isSave = true);
  static void IncreaseBattlePassLevel(std::int32_t levelIncrease, bool activeEvent = false, bool isSave = true);
  static std::int32_t GetBattlePassLevel();
  static std::int32_t GetBattlePassExp();
  static bool IsBattlePassPremiumRewardClaimed(std::int32_t level);
  // Nothing reached is left to claim (guns and pass keys never count as left).
  static bool HadClaimedAllUnlockedRewardInCurrentSession();
  // Marks every reached, unclaimed milestone claimed, saves the marks, then grants their
  // rewards at once through the reward popup; onDone when it closes (at once with nothing to grant).
  static void CollectAllUnclaimedBattlePassRewards(std::function<void()> onDone = {});
  // A new season: claims, premium, level and experience cleared, the season gun taken off,
  // the session recorded; pass keys of an ended season (any but the first) are dropped.
  static void StartSessionBattlePass(std::int32_t sessionId, bool isSave = true);
  // The season's first and end day, stored as dates ("yyyy-MM-dd"; the time of day is dropped).
  static void SetBattlePassEventTime(UtcDateTime startTime, UtcDateTime endTime, bool isSave = true);
  // The gun on the main wheel (0: none). Note the order of the flags.
  static void ChangeGun(std::int32_t gunId, bool isSave = true, bool activeAction = true);

  // ---- pack appearance, tutorials, feature unlocks
  // The stored entry as it is now (a change replaces it: look it up again after one).
  static std::shared_ptr<const ::PackAppearanceData> GetPackAppearanceDataInfo(IAPCategory category);
  static void TrackPackAppearance(IAPCategory iapCategory);
  static void SetPackCooldownStartTime(IAPCategory iapCategory, std::optional<UtcDateTime> startTime = std::nullopt);
  static void SetIgnoreLastPack(IAPCategory category);
  static void SetIgnoreLastPackAll();
  static bool CheckTutorialCompleteStep(const std::string& tutKey, std::int32_t tutStep);
  static void SetTutorialComplete(const std::string& tutKey, const std::vector<std::int32_t>& stepComplete,
                                  bool isSave = true);
  static void UnlockFunction(const std::string& functionKey, bool isSave = true);
  static bool CheckFunctionUnlock(const std::string& functionKey);

  // ---- reward claiming
  // Credits the rewards in list order, by kind, and returns the change events to raise later
  // (empty when there are none). With sendTracking each currency gain is reported before
  // the change; with isSave the record is saved once after the list. The multiplier is not
  // used (ClaimReward multiplies first).
  static std::function<void()> OnClaimReward(const std::vector<RewardItem>& rewards, const std::string& productId,
                                             const std::string& placement, bool sendTracking = true,
                                             bool isSave = true, float rewardMultiplier = 1.f);
  // Multiplies (rounding up), credits at once and, in any game state but None, opens the
  // reward popup whose close runs the change events, then onDone. In the state None no popup
  // is shown and the change events run at once, then onDone.
  static void ClaimReward(const std::vector<RewardItem>& rewards, std::function<void()> onDone = {},
                          const std::string& source = "", RewardItemType rewardItemType = RewardItemType::Other,
                          const std::string& productId = "", float multiplier = 1.f);

  // ---- purchase history
  // Every product id bought so far (cached; rebuilt when the history grows or the record changes).
  static const std::unordered_set<std::string>& ProductIDPurchased();
  static bool HasPurchaseAll(const std::unordered_set<std::string>& productIds);
  static bool HasPurchaseAny(const std::unordered_set<std::string>& productIds);
  static std::vector<std::string> PackNotPurchased(const std::vector<std::string>& productIds);
  static bool HadRemoveImperativeAds();
  static void SaveLastOfferPurchased();
  // Whether the history holds this transaction: a record whose transaction id is the order id
  // or the store's transaction id, or whose receipt is this receipt.
  static bool HasTransaction(const std::string& orderId, const std::string& storeTransactionId,
                             const std::string& receipt);

  // ---- purchase grants
  // Grants a paid product: appends its transaction to the history, applies its category's
  // rule and credits its rewards (through the reward popup unless the product hides it),
  // with nothing awaited between the record and the credits. onDone runs in every case, once
  // (after the popup closes when there is one); the result is false when nothing was granted
  // (no product, no live record), so the caller leaves the payment unconfirmed.
  static bool OnBuyPurchaseSuccess(const IAPProduct* product, const std::string& receipt,
                                   const std::string& transactionId, std::function<void()> onDone);
  // The rules a purchase's category carries beyond its rewards.
  static void OnClaimSpecialReward(IAPCategory category);
  static void StartOfferPetSlot(int days);
  static void ClaimSpecialOfferItem(std::int32_t index, bool isSave);
  // The special offer's steps are numbered from 1; the record keeps the last claimed one from 0.
  static bool IsSpecialOfferItemClaimed(std::int32_t index);
  static std::int32_t GetNextUnlockSpecialOfferItemIndex();
  static std::int32_t GetCurrentClaimedSpecialOfferItemIndex();
  static void SetSpecialOfferTime(UtcDateTime startTime, UtcDateTime endTime, bool isSave);
  static void ResetSpecialOfferPackData(bool isSave);
  static void SetSeenOfferAfterExpired(bool isSave);
  // False when the hero is owned already.
  static bool PurchaseHero(std::int32_t heroId, bool isSave);
  static void SetNewHeroBoost(std::int32_t heroId, bool isSave);
  // Unlocks the premium lane of the growth fund the category sells; failures are logged.
  static void ExcuseUnlockByIAP(IAPCategory category);

  // ---- pets and the pet shop
  // The service stores any slot number; the pet screens decide which slots are open and
  // whether the pet is owned or already sits elsewhere.
  static void EquipPet(std::int32_t petId, std::int32_t slot, bool isSave = true);
  // Empties the first slot (in the table's order) holding the pet; nothing when none does.
  static void UnEquipPet(std::int32_t petId, bool isSave = true);
  static std::int32_t GetPetEquippedAmount();
  // Pays the level-1 row and owns the pet at level 1; false, with nothing changed, when the
  // pet is owned already, unknown, or cannot be paid.
  static bool UnlockPet(std::int32_t petId, bool isSave = true);
  // Pays the next level's row and raises the level; false, with nothing changed, when the pet
  // is not owned, unknown, at its last level, or the row cannot be paid.
  static bool UpgradePet(std::int32_t petId, bool isSave = true);
  // Cash, gems, this pet's fragments and pet feed are checked in list order; other kinds are
  // skipped. True for a missing list.
  static bool HasEnoughPetUpgradeMaterials(const std::vector<PetUpgradeMaterial>* materials, std::int32_t petId);
  // Added and floored at 0; with activeEvent the egg event and the summon badge follow.
  static void ChangePetEgg(std::int32_t amount, bool activeEvent = true, bool isSave = true);
  static std::int32_t GetPetShopPurchaseAmount(PetShopCategory category);
  // Buys a pack with gems. Completes once the reward popup has closed; false when nothing
  // was bought (the refill popup opens when the gems are short).
  static eng::Task<bool> BuyPetShopPack(PetShopCategory category);
  // The reward multiplier of a pet-shop row: the stored pet-shop multiplier for a "Daily" row
  // while the extra-slot offer runs, else 1. A stored multiplier not above 0 (a new record,
  // or an offer that granted only the slot) counts as 1, so a paid row never grants nothing.
  static float GetPetShopRewardMultiplier(PetShopCategory category);
  // Every pet-shop count back to 0 at once (developer tools).
  static void ForceResetPetShop();
  // 0001-01-01 00:00:00 without a pet record.
  static UtcDateTime GetOfferPetSlotEndTime();

  // ---- save queue facts (what the benchmark and tests look at)
  static int PendingSaves() { return pendingSaves_; }
  static int PendingServerPosts() { return pendingPosts_; }
  // The save stop (removing the account): once set, SavePlayerData and SavePlayerDataToServer
  // return false at once and write nothing, saves already queued included, until the process
  // ends (Shutdown clears it for a fresh test world).
  static void StopSaving() { savingStopped_ = true; }
  static bool SavingStopped() { return savingStopped_; }

 private:
  static void StartSave();
  static void ConsumePetUpgradeMaterials(const std::vector<PetUpgradeMaterial>* materials, std::int32_t petId);
  // The egg event, then the summon badge while the pet feature is unlocked.
  static void RaisePetEggChange();
  // One wallet member changed by the given amount (floored, saturating), then its event and save.
  static void ChangeWallet(std::int32_t Currency::*member, BusEvent<>& changed, std::int32_t amount,
                           bool activeEvent, bool isSave);
  // One counter up by one (saturating), then the save.
  static void CountUp(std::int32_t* counter, bool isSave);
  // The reached milestones of the running season not yet claimed, optionally marking them.
  static std::vector<RewardItem> GetUnclaimedBattlePassRewards(bool markClaimed);
  static inline int pendingSaves_ = 0;
  static inline int pendingPosts_ = 0;
  static inline bool savingStopped_ = false;
};
