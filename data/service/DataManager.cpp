#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"

#include <algorithm>
#include <chrono>

#include "data/config/ConfigHolder.h"
#include "data/records/GameSettingData.h"
#include "data/records/RecordJson.h"
#include "data/service/CalendarWeek.h"
#include "data/storage/GameConfig.h"
#include "data/storage/LocalDatabaseManager.h"
#include "data/storage/RequestResponseHandler.h"
#include "engine/async/AsyncSemaphore.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "services/MediationAdManager.h"
#include "services/NotificationManager.h"

namespace {

using std::chrono::year_month_day;

year_month_day Day(UtcDateTime t) { return t.Date(); }

// Backend posts go one at a time, each carrying the record as it is when its turn comes, so
// an older record can never reach the backend after a newer one.
// Holds one count of a pending-work counter for as long as it lives.
class PendingCount {
 public:
  explicit PendingCount(int& counter) : counter_(counter) { ++counter_; }
  ~PendingCount() { --counter_; }
  PendingCount(const PendingCount&) = delete;
  PendingCount& operator=(const PendingCount&) = delete;

 private:
  int& counter_;
};

// Saves asked for before a save has taken its snapshot share that save: one snapshot of the
// latest state, one write and one backend post for all the changes of a frame.
struct SaveBatch {
  bool snapshotTaken = false;  // later changes need a save of their own
  bool finished = false;
  bool ok = false;
};

class SaveBatches : public eng::WorldService {
 public:
  explicit SaveBatches(eng::World&) {}
  std::shared_ptr<SaveBatch> open;
};

// Marks the batch finished however its save ends (a save cancelled at teardown included).
class BatchEnd {
 public:
  explicit BatchEnd(SaveBatch& batch) : batch_(batch) {}
  ~BatchEnd() { batch_.finished = true; }
  BatchEnd(const BatchEnd&) = delete;
  BatchEnd& operator=(const BatchEnd&) = delete;

 private:
  SaveBatch& batch_;
};

eng::AsyncSemaphore& PostGate() {
  static eng::AsyncSemaphore gate;
  return gate;
}

}  // namespace

void DataManager::InitData() {
  InitPlayerDataLocal();
  InitGameData();
}

void DataManager::InitPlayerDataLocal() {
  PlayerData = LocalDatabaseManager::LoadPlayerData();
  ExistPlayerData = PlayerData != nullptr;
  if (!PlayerData) {
    // A new account starts from empty settings, but what belongs to the installation stays:
    // the notification permission is asked once per installation, and the last start spaces
    // the weekly reminders (the boot scene records it before the record is read).
    const bool hasLogins = eng::PlayerPrefs::HasKey(NotificationManager::LoginTimesKey);
    const std::string logins = eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey);
    const int permissionAsked = eng::PlayerPrefs::GetInt(NotificationManager::PermissionKey);
    eng::PlayerPrefs::DeleteAll();
    if (hasLogins) eng::PlayerPrefs::SetString(NotificationManager::LoginTimesKey, logins);
    if (permissionAsked != 0) eng::PlayerPrefs::SetInt(NotificationManager::PermissionKey, permissionAsked);
    LocalDatabaseManager::ResetAllData();
    PlayerData = LocalDatabaseManager::CreateNewAcc();
    if (!PlayerData) {
      // A new account that cannot even be built: keep going on a bare record rather than null.
      eng::Log::Error("new account could not be created; starting from an empty record");
      PlayerData = std::make_shared<::PlayerData>();
    }
  }
  ValidatePlayerData();
}

void DataManager::InitGameData() {
  GameSettingData::InitData();
  eng::PlayerPrefs::SetInt(HadShowEnergyJarPopupThisSessionKey, 0);
}

eng::Task<void> DataManager::GetPlayerData(std::function<void(std::shared_ptr<::PlayerData>)> onDone,
                                           std::function<void(std::int64_t)> onFail) {
  if (GameConfig::NoInternet() || eng::PlayerPrefs::HasKey(InitDataLocalKey)) co_return;
  std::function<void(long)> fail = [onFail](long code) {
    if (onFail) onFail(static_cast<std::int64_t>(code));
  };
  std::string deviceId = GameConfig::DeviceId();
  std::string body;
  co_await RequestResponseHandler::MakeApiRequest<::PlayerData>(GetPath, std::move(deviceId), std::move(body),
                                                               std::move(onDone), std::move(fail));
}

eng::Task<void> DataManager::GetServerTime(std::function<void(std::shared_ptr<TimeServer>)> onDone,
                                           std::function<void(std::int64_t)> onFail) {
  std::function<void(long)> fail = [onFail](long code) {
    if (onFail) onFail(static_cast<std::int64_t>(code));
  };
  std::string deviceId = GameConfig::DeviceId();
  std::string body;
  co_await RequestResponseHandler::MakeApiRequest<TimeServer>(TimePath, std::move(deviceId), std::move(body),
                                                             std::move(onDone), std::move(fail));
}

namespace {

// An adoption whose save is still under way: a second one is not started meanwhile.
bool gAdopting = false;

class AdoptingMark {
 public:
  AdoptingMark() { gAdopting = true; }
  ~AdoptingMark() { gAdopting = false; }
  AdoptingMark(const AdoptingMark&) = delete;
  AdoptingMark& operator=(const AdoptingMark&) = delete;
};

// The install is marked as having taken its record only once that record is on disk: a kill
// before then leaves the key unset, so the next start asks the backend again instead of
// posting the old local record over the backend's copy.
eng::Task<void> AdoptOnceDurable(std::shared_ptr<::PlayerData> record, int& pendingSaves) {
  PendingCount pending(pendingSaves);
  AdoptingMark adopting;
  SaveResult saved = co_await LocalDatabaseManager::SavePlayerData(std::move(record));
  if (!saved.ok) {
    eng::Log::Error("the chosen record could not be saved ({}); the next start asks for it again", saved.error);
    co_return;
  }
  eng::PlayerPrefs::SetInt(DataManager::InitDataLocalKey, 1);
  if (!eng::PlayerPrefs::Save()) eng::Log::Warning("the adopted record's mark is not on disk yet; it is saved again later");
}

}  // namespace

void DataManager::SetPlayerDataOverride(std::shared_ptr<::PlayerData> playerData) {
  if (eng::PlayerPrefs::HasKey(InitDataLocalKey) || gAdopting) return;  // at most once per install
  PlayerData = playerData ? std::move(playerData) : LocalDatabaseManager::CreateNewAcc();
  if (!PlayerData) PlayerData = std::make_shared<::PlayerData>();
  ValidatePlayerData();
  AdoptOnceDurable(PlayerData, pendingSaves_).Forget();
}

namespace {

template <typename T>
void Complete(std::shared_ptr<T>& p) {
  if (!p) p = std::make_shared<std::remove_const_t<T>>();  // never made const: see Writable
}
template <typename T>
void Complete(std::optional<T>& p) {
  if (!p) p.emplace();
}
template <typename T>
void FloorOne(T& v) {
  if (v < 1) v = 1;
}

void CompleteWheel(std::shared_ptr<WheelData>& w) {
  Complete(w);
  FloorOne(w->CardCount);
  FloorOne(w->CardLevel);
}

}  // namespace

bool DataManager::CheckTutorialStarted(const std::string& tutKey) {
  if (!PlayerData || !PlayerData->TutorialDataList) return false;
  const auto* entry = PlayerData->TutorialDataList->TryGet(tutKey);
  return entry && *entry && (*entry)->StepComplete && !(*entry)->StepComplete->empty();
}

void DataManager::ValidatePlayerData() {
  if (!PlayerData) return;
  auto& p = *PlayerData;
  // 1. Missing members become new, empty or default ones, in this order.
  Complete(p.LevelSaveData);
  Complete(p.LevelSaveData->TimelineEraReachedLevelDisplay);
  Complete(p.TransactionDataList);
  Complete(p.TutorialDataList);
  Complete(p.AvatarOwnedList);
  Complete(p.FrameOwnedList);
  Complete(p.PackAppearanceData);
  Complete(p.NewAvatarOwnedList);
  Complete(p.NewFrameOwnedList);
  Complete(p.Currency);
  Complete(p.WheelData);
  Complete(p.CapacityData);
  Complete(p.AdsWatchedAmount);
  Complete(p.FunctionUnlockList);
  Complete(p.OwnedHeroList);
  Complete(p.HeroAdsWatchedCount);
  Complete(p.BattlePassData);
  Complete(p.GunOwnerList);
  Complete(p.SpecialOfferPackData);
  Complete(p.TicketDataList);
  Complete(p.WaveDefenseData);
  Complete(p.WaveDefenseData->WheelData);
  Complete(p.TowerAttackData);
  Complete(p.TowerAttackData->WheelData);
  Complete(p.PetData);
  Complete(p.PetData->PetEquippedList);
  Complete(p.PetData->PetFragmentList);
  Complete(p.PetData->PetOwnedList);
  FloorOne(p.PetData->SummonLevel);
  Complete(p.PetData->PetShopPurchaseCount);
  Complete(p.PremiumEnergyActiveData);
  Complete(p.ArenaPassData);

  // 2. Every record owns pet 1.
  if (!p.PetData->PetOwnedList->count(1)) {
    auto pet = std::make_shared<PetInfoSaveData>();
    pet->Id = 1;
    pet->Level = 1;
    p.PetData->PetOwnedList->insert_or_assign(1, pet);
  }

  // 3. The gameplay tutorial starts at step 1.
  if (!CheckTutorialStarted("TutorialGamePlay")) {
    auto& list = *p.TutorialDataList;
    if (!list.count("TutorialGamePlay")) {
      auto t = std::make_shared<TutorialSaveData>();
      t->TutorialID = std::string("TutorialGamePlay");
      list.insert_or_assign("TutorialGamePlay", t);
    }
    auto& entry = *list.TryGet("TutorialGamePlay");
    if (!entry) entry = std::make_shared<TutorialSaveData>();
    Complete(entry->StepComplete);
    entry->StepComplete->push_back(1);
  }

  // 4. Floors of 1.
  FloorOne(p.LevelDisplay);
  p.LevelDisplay = std::min(p.LevelDisplay, MaxLevelDisplay);
  FloorOne(p.LevelSaveData->TimeLineId);
  if (!p.OwnedHeroList->count(HeroDefaultId)) {
    auto h = std::make_shared<HeroSaveData>();
    h->HeroId = HeroDefaultId;
    h->Level = 1;
    p.OwnedHeroList->insert_or_assign(HeroDefaultId, h);
  }
  FloorOne(p.LevelSaveData->EraId);
  FloorOne(p.LevelSaveData->EraLevelStage);
  FloorOne(p.WaveDefenseData->Stage);
  FloorOne(p.WaveDefenseData->Level);
  FloorOne(p.WaveDefenseData->LevelDisplay);
  FloorOne(p.TowerAttackData->LevelLoop);
  FloorOne(p.TowerAttackData->LevelDisplay);
  CompleteWheel(p.TowerAttackData->WheelData);
  CompleteWheel(p.WaveDefenseData->WheelData);
  CompleteWheel(p.WheelData);
  FloorOne(p.CapacityData->Level);
  FloorOne(p.CapacityData->Capacity);
  FloorOne(p.IncomeLevel);
  MoveToExistingPosition(*p.LevelSaveData);

  // 5. The interstitial level interval counts from here.
  MediationAdManager::LastLevelShowInterstitial = p.LevelDisplay;

  // 6.
  if (p.LevelSaveData->TimeLineIdDisplay == 0) p.LevelSaveData->TimeLineIdDisplay = p.LevelSaveData->TimeLineId;

  // 7. Start-of-session checks.
  ValidateBattlePass();
  ValidateLastLogin();
  ValidatePetShopReset();
  ValidatePremiumEnergy();

  // 8. The reached-level entry of the current position.
  const auto key = TimelineEraKey(p.LevelSaveData->TimeLineId, p.LevelSaveData->EraId);
  if (key && !p.LevelSaveData->TimelineEraReachedLevelDisplay->count(*key))
    p.LevelSaveData->TimelineEraReachedLevelDisplay->insert_or_assign(*key, p.LevelDisplay);

  // 9.
  PlayerDataValidated = true;
  OnValidatePlayerData.Invoke();
}

int DataManager::GetCurrentBattlePassSession() {
  if (!PlayerData || !PlayerData->BattlePassData) return -1;
  const auto& list = PlayerData->BattlePassData->SessionActiveList;
  if (!list || list->empty()) return -1;
  return list->back();
}

void DataManager::ValidateBattlePass() {
  if (!PlayerData || GetCurrentBattlePassSession() == -1) return;
  const auto& endText = PlayerData->BattlePassData->EndEventTimeString;
  const UtcDateTime end = DateTimeHelper::ToDefaultDate(endText ? std::string_view(*endText) : std::string_view());
  // "0001-01-01" is a season without an end; an empty or unreadable end reads as 2000 and is past.
  if (!DateTimeHelper::IsNoDateSet(end) && end < eng::UtcNow()) {
    Complete(PlayerData->WheelData);
    PlayerData->WheelData->GunID = 0;  // a gun won in an ended season leaves the wheel
  }
}

bool DataManager::HasBattlePassPremium() {
  if (!PlayerData || !PlayerData->BattlePassData) return false;
  const auto& pass = *PlayerData->BattlePassData;
  if (!pass.IsPremium) return false;
  const UtcDateTime end =
      DateTimeHelper::ToDefaultDate(pass.EndEventTimeString ? std::string_view(*pass.EndEventTimeString) : std::string_view());
  return end >= eng::UtcNow();
}

void DataManager::ValidateLastLogin() {
  if (!PlayerData) return;
  auto& p = *PlayerData;
  const UtcDateTime last = DateTimeHelper::ToDefaultDateTime(p.LastLoginTimeString ? &*p.LastLoginTimeString : nullptr);
  const UtcDateTime now = eng::UtcNow();
  const auto lastDay = Day(last);
  const auto nowDay = Day(now);
  if (CalendarWeek::IsOtherWeek(lastDay, nowDay))
    p.HadBuyWeekendSaleThisWeek = false;
  if (lastDay == nowDay) return;
  p.LastLoginTimeString = DateTimeHelper::ToDefaultString(now);
  if (now < last) return;  // the clock went back: keep the counters
  p.AdsFreeEnergyCount = 0;
  p.DailyAdsX2CardCount = 0;
  saturating::Increment(p.DayPlayCount);
  if (p.WaveDefenseData) {
    p.WaveDefenseData->DailyAdsWaveDefenseX2CardCount = 0;
    p.WaveDefenseData->DailyAdsPlay = 0;
  }
  if (p.TowerAttackData) {
    p.TowerAttackData->DailyAdsTowerAttackX2CardCount = 0;
    p.TowerAttackData->DailyAdsPlay = 0;
  }
  p.DailyAdsWatchHeroCount = 0;
  p.PremiumOfferPackShownTimesCount = 0;
}

void DataManager::ResetPetShopPacksByType(PetShopPackType type) {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->PetShopConfigSO || !PlayerData || !PlayerData->PetData) return;
  auto& counts = PlayerData->PetData->PetShopPurchaseCount;
  Complete(counts);
  for (const auto& pack : holder->PetShopConfigSO->PetShopPacks)
    if (pack.PackType == type) counts->insert_or_assign(pack.Category, 0);
  if (type == PetShopPackType::Daily) {
    counts->insert_or_assign(PetShopCategory::FreeDailyPetFeed, 0);
    counts->insert_or_assign(PetShopCategory::FreeDailyEgg, 0);
  }
}

void DataManager::ValidatePetShopReset() {
  if (!PlayerData || !PlayerData->PetData) return;
  auto& pet = *PlayerData->PetData;
  const UtcDateTime now = eng::UtcNow();
  const auto nowDay = Day(now);
  auto read = [](const NullableText& t) { return DateTimeHelper::ToDefaultDateTime(t ? &*t : nullptr); };

  const auto daily = Day(read(pet.LastPetShopDailyReset));
  if (daily != nowDay) {
    ResetPetShopPacksByType(PetShopPackType::Daily);
    pet.LastPetShopDailyReset = DateTimeHelper::ToDefaultString(now);
  }
  const auto weekly = Day(read(pet.LastPetShopWeeklyReset));
  if (CalendarWeek::IsOtherWeek(weekly, nowDay)) {
    ResetPetShopPacksByType(PetShopPackType::Weekly);
    pet.LastPetShopWeeklyReset = DateTimeHelper::ToDefaultString(now);
  }
  const auto monthly = Day(read(pet.LastPetShopMonthlyReset));
  if (monthly.month() != nowDay.month() || monthly.year() != nowDay.year()) {
    ResetPetShopPacksByType(PetShopPackType::Monthly);
    pet.LastPetShopMonthlyReset = DateTimeHelper::ToDefaultString(now);
  }
  ValidateOfferPetSlot();
}

bool DataManager::IsOfferPetSlotOnCooldown() {
  if (!PlayerData || !PlayerData->PetData) return false;
  const auto& t = PlayerData->PetData->OfferPetSlotEndTime;
  const UtcDateTime end = DateTimeHelper::ToDefaultDateTime(t ? &*t : nullptr);
  const UtcDateTime now = eng::UtcNow();
  if (now > end) GameEventBus::OnPetSlotCountdownCompleted.Invoke();
  return now < end;
}

void DataManager::ValidateOfferPetSlot() {
  if (IsOfferPetSlotOnCooldown() || !PlayerData || !PlayerData->PetData) return;
  auto& equipped = PlayerData->PetData->PetEquippedList;
  if (equipped && equipped->count(1)) equipped->insert_or_assign(1, 0);  // the extra slot is empty again
}

void DataManager::ValidatePremiumEnergy() { IsPremiumEnergyActive(); }

// ---------------------------------------------------------------- saving

void DataManager::StartSave() {
  if (!PlayerData) return;
  SavePlayerData().Forget();
}

eng::Task<bool> DataManager::SavePlayerData() {
  if (savingStopped_) co_return false;
  auto& batches = eng::World::Current().Service<SaveBatches>();
  std::shared_ptr<SaveBatch> joined = batches.open;
  if (joined && !joined->snapshotTaken && !joined->finished) {
    // Its snapshot is still to come, so it will hold this change too.
    PendingCount pending(pendingSaves_);
    auto done = eng::WaitUntil([joined] { return joined->finished; });
    co_await done;
    co_return joined->ok;
  }
  auto batch = std::make_shared<SaveBatch>();
  batches.open = batch;
  std::shared_ptr<::PlayerData> record;
  bool localOk = false;
  {
    // Counted down however the save ends: a wait cancelled at teardown unwinds through here.
    PendingCount pending(pendingSaves_);
    BatchEnd end(*batch);
    auto wait = eng::Yield();
    co_await wait;
    record = savingStopped_ ? nullptr : PlayerData;
    if (record) {
      std::function<void()> onSnapshot = [batch] { batch->snapshotTaken = true; };
      SaveResult result = co_await LocalDatabaseManager::SavePlayerData(record, std::move(onSnapshot));
      localOk = result.ok;
      // A failed local write is already reported; the backend copy still goes out.
    }
    batch->ok = localOk;
  }
  if (record && !savingStopped_ && !GameConfig::NoInternet() && eng::PlayerPrefs::HasKey(InitDataLocalKey)) {
    co_await SavePlayerDataToServer();
  }
  co_return localOk;
}

eng::Task<bool> DataManager::SavePlayerDataToServer() {
  if (savingStopped_) co_return false;
  PendingCount pending(pendingPosts_);
  co_await PostGate().WaitAsync();
  bool ok = false;
  try {
    if (PlayerData && !savingStopped_) {
      // The record as it is now that this post's turn has come.
      std::string json = RecordToJsonText(*PlayerData);
      std::string deviceId = GameConfig::DeviceId();
      ok = co_await RequestResponseHandler::SaveToApi(SavePath, std::move(deviceId), std::move(json));
    }
  } catch (...) {
    ok = false;
  }
  PostGate().Release();
  co_return ok;
}

std::shared_ptr<const PackAppearanceSaveData> DataManager::PackAppearanceData() {
  return PlayerData ? PlayerData->PackAppearanceData : nullptr;
}

void DataManager::Shutdown() {
  gAdopting = false;
  savingStopped_ = false;
  PlayerData.reset();
  ExistPlayerData = false;
  PlayerDataValidated = false;
  OnValidatePlayerData.Clear();
}
