/*
 * Keeps a count, a clock and a maximum per ticket kind in the player data and regenerates tickets
 * over time. GetSaveData makes a record on first use, and the methods that change a count go
 * through it. Validating the player data credits the whole periods since the stored clock. After a
 * change, UpdateCoolDown replaces the kind's countdown, which adds one ticket at its end and
 * starts again until the maximum is reached.
 */
#include "ui/screens/currency/TicketSystem.h"

#include <algorithm>
#include <chrono>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/services/DateTimeHelper.h"
#include "ui/screens/currency/RegenerationClock.h"

namespace {

constexpr const char* kFullText = "Full";

std::string NowText() { return DateTimeHelper::ToDefaultString(eng::UtcNow()); }

// Does not wait for the save, so callers raise their events before it may have finished.
void Save() { DataManager::SavePlayerData().Forget(); }

}  // namespace

void TicketSystem::Fields(eng::FieldTable<TicketSystem>& t) { ENG_FIELD_LIST(t, ticketConfigs); }

void TicketSystem::Awake() {
  MonoSingleton::Awake();
  // A duplicate instance stops here and neither loads configs nor listens.
  if (!IsRegisteredInstance()) return;
  if (ticketConfigs.empty()) ticketConfigs = eng::World::Current().Service<ConfigService>().Content().AllOf<TicketConfigSO>();
  DataManager::ListenValidatePlayerData(this, &TicketSystem::OnValidatePlayerData);
}

void TicketSystem::OnDestroy() {
  DataManager::OnValidatePlayerData.UnRegister(this, &TicketSystem::OnValidatePlayerData);
  if (!IsRegisteredInstance()) return;
  for (auto& [type, source] : countdownCancelByType) source.Cancel();
  countdownCancelByType.clear();
}

// ---------------------------------------------------------------- lookups

std::shared_ptr<TicketConfigSO> TicketSystem::GetConfig(TicketType type) const {
  // The first config of a kind wins if the list repeats it.
  for (const auto& c : ticketConfigs)
    if (c && c->TicketType == type) return c;
  return nullptr;
}

// The record's own maximum goes before the asset's: 5 in the record and 2 in the asset gives 5.
// With neither, the result is 0.
std::int32_t TicketSystem::GetMaxQuantity(TicketType type) const {
  const PlayerData* p = DataManager::PlayerData.get();
  if (p && p->TicketDataList)
    if (const auto* record = p->TicketDataList->TryGet(type); record && *record && (*record)->MaxTicket > 0)
      return (*record)->MaxTicket;
  if (auto config = GetConfig(type)) return config->MaxQuantity;
  return 0;
}

// Same order as GetMaxQuantity, with minutes turned into seconds: a TicketRecharge of 30 gives
// 1800. The result is positive in every case, which WholePeriods needs as its divisor.
std::int64_t TicketSystem::GetRecoverTime(TicketType type) const {
  const PlayerData* p = DataManager::PlayerData.get();
  if (p && p->TicketDataList)
    if (const auto* record = p->TicketDataList->TryGet(type); record && *record && (*record)->TicketRecharge > 0)
      return static_cast<std::int64_t>((*record)->TicketRecharge) * 60;
  if (auto config = GetConfig(type); config && config->RecoverTime > 0)
    return static_cast<std::int64_t>(config->RecoverTime) * 60;
  return 3600;
}

// Null only when there is no player data. The pointer belongs to the record in that data, so fetch
// it again after a wait instead of keeping it.
TicketSaveData* TicketSystem::GetSaveData(TicketType type) {
  PlayerData* p = DataManager::PlayerData.get();
  if (!p) return nullptr;
  if (!p->TicketDataList) p->TicketDataList.emplace();
  auto* slot = p->TicketDataList->TryGet(type);
  if (!slot || !*slot) {
    // First use: full, with the clock at now. The asset's maximum is copied into the record,
    // so later asset changes do not reach it.
    auto record = std::make_shared<TicketSaveData>();
    record->CurrentQuantity = GetMaxQuantity(type);
    record->LastRecoverTimeString = NowText();
    record->MaxTicket = GetMaxQuantity(type);
    // A kind can be present with a null record; it is then filled in place.
    if (slot)
      *slot = record;
    else
      p->TicketDataList->insert(type, record);
    return record.get();
  }
  // A maximum of 0 means not yet copied; GetMaxQuantity passes over it and reads the asset.
  if ((*slot)->MaxTicket == 0) (*slot)->MaxTicket = GetMaxQuantity(type);
  return slot->get();
}

// A kind without a config is locked, one without challenge data is open, and missing level data
// locks. The era counts only within the unlocking timeline: with an unlock at timeline 2, era 3, a
// player at timeline 3, era 1 is in, and one at timeline 2, era 2 is not.
bool TicketSystem::IsLocked(TicketType type) const {
  auto config = GetConfig(type);
  if (!config) return true;
  ConfigHolder* holder = ConfigHolder::Instance();
  std::shared_ptr<ChallengeDataSO> challenge =
      holder && holder->ChallengeConfigSO ? holder->ChallengeConfigSO->GetChallengeData(config->ChallengeMode) : nullptr;
  if (!challenge) return false;
  const PlayerData* p = DataManager::PlayerData.get();
  if (!p || !p->LevelSaveData) return true;
  const auto& level = *p->LevelSaveData;
  if (level.TimeLineIdDisplay != challenge->TimelineUnlock) return level.TimeLineIdDisplay < challenge->TimelineUnlock;
  return level.EraId < challenge->EraUnlock;
}

// ---------------------------------------------------------------- changes

bool TicketSystem::HasEnoughTicket(TicketType type, std::int32_t amount) {
  if (IsLocked(type)) return false;
  const TicketSaveData* record = GetSaveData(type);
  return record && record->CurrentQuantity >= amount;
}

// Spending more than is held stops at 0 instead of failing, so a caller that needs the full amount
// must ask HasEnoughTicket first. With isSave false the caller has to save.
void TicketSystem::ConsumeTicket(TicketType type, std::int32_t amount, bool isSave) {
  if (IsLocked(type)) return;
  TicketSaveData* record = GetSaveData(type);
  if (!record) return;
  // The clock runs from the moment the count drops below the maximum.
  if (record->CurrentQuantity >= GetMaxQuantity(type)) record->LastRecoverTimeString = NowText();
  const std::int64_t left = static_cast<std::int64_t>(record->CurrentQuantity) - amount;
  record->CurrentQuantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
  if (isSave) Save();
  OnTicketChange.Invoke(type, record->CurrentQuantity);
  UpdateCoolDown(type);
}

// Neither the lock nor the maximum applies here, so a grant can lift the count above the maximum.
void TicketSystem::AddTicket(TicketType type, std::int32_t amount) {
  TicketSaveData* record = GetSaveData(type);
  if (!record) return;
  const std::int64_t sum = static_cast<std::int64_t>(record->CurrentQuantity) + amount;
  record->CurrentQuantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
  Save();
  OnTicketChange.Invoke(type, record->CurrentQuantity);
  UpdateCoolDown(type);
}

// ---------------------------------------------------------------- regeneration

void TicketSystem::OnValidatePlayerData() {
  // Locked kinds are skipped, so this pass makes no records for them.
  for (const auto& config : ticketConfigs)
    if (config && !IsLocked(config->TicketType)) UpdateTicketRecover(config->TicketType);
}

void TicketSystem::UpdateTicketRecover(TicketType type) {
  TicketSaveData* record = GetSaveData(type);
  if (!record) return;
  const std::int32_t max = GetMaxQuantity(type);
  const std::int64_t period = GetRecoverTime(type);
  const UtcDateTime start = regeneration::ClockOf(record->LastRecoverTimeString);
  const std::int32_t n = regeneration::WholePeriods(start, eng::UtcNow(), period);
  // Also covers a stored clock that lies in the future; count and clock stay as they are.
  if (n < 1) return;
  const std::int32_t before = record->CurrentQuantity;
  // A count already above the maximum has no room and is kept, not cut down.
  const std::int64_t room = std::max<std::int64_t>(static_cast<std::int64_t>(max) - before, 0);
  record->CurrentQuantity = static_cast<std::int32_t>(before + std::min<std::int64_t>(n, room));
  // The clock moves by whole periods, so the started one is not lost: at 0 of 2 with a period of
  // 3600, 9000 seconds give 2 tickets and leave 1800 on the clock. It moves by all n even when
  // fewer fitted, so time spent full is not saved up.
  record->LastRecoverTimeString = DateTimeHelper::ToDefaultString(regeneration::Advance(start, n, period));
  Save();
  if (record->CurrentQuantity != before) OnTicketChange.Invoke(type, record->CurrentQuantity);
}

// ---------------------------------------------------------------- countdown

void TicketSystem::UpdateCoolDown(TicketType type) {
  auto it = countdownCancelByType.find(type);
  // Cancelled before the new one starts, otherwise two countdowns of one kind would each add
  // tickets.
  if (it != countdownCancelByType.end()) it->second.Cancel();
  eng::CancellationTokenSource source;
  countdownCancelByType.insert_or_assign(type, source);
  eng::StartTask(this, CoolDownLoop(type, source.Token())).Forget();
}

eng::Task<void> TicketSystem::CoolDownLoop(TicketType type, eng::CancellationToken token) {
  TicketSaveData* record = GetSaveData(type);
  if (!record) co_return;
  if (record->CurrentQuantity >= GetMaxQuantity(type)) {
    OnTicketCoolDown.Invoke(type, kFullText);
    co_return;
  }
  const UtcDateTime target = regeneration::ClockOf(record->LastRecoverTimeString) + std::chrono::seconds(GetRecoverTime(type));
  // A period that has already run out is completed at once. That sets the clock to now, so the
  // next loop finds its target ahead and really counts down.
  if (target < UtcDateTime(eng::UtcNow())) {
    OnCountdownComplete(type);
    co_return;
  }
  std::function<void(const std::string&)> onText = [type](const std::string& text) { OnTicketCoolDown.Invoke(type, text); };
  // Captures this, which is why the task is bound to this component and OnDestroy cancels the
  // countdowns.
  std::function<void()> onEnd = [this, type] { OnCountdownComplete(type); };
  co_await DateTimeHelper::CountDownTask(target, std::move(onText), std::move(onEnd), token, TimeDisplayFormat::Compact);
}

void TicketSystem::OnCountdownComplete(TicketType type) {
  TicketSaveData* record = GetSaveData(type);
  if (!record) return;
  // The next period is measured from this moment, and the clock is reset even when the count is
  // already full.
  record->LastRecoverTimeString = NowText();
  const std::int32_t max = GetMaxQuantity(type);
  if (record->CurrentQuantity < max) {
    record->CurrentQuantity += 1;
    Save();
    OnTicketChange.Invoke(type, record->CurrentQuantity);
  }
  if (record->CurrentQuantity < max)
    UpdateCoolDown(type);
  else
    OnTicketCoolDown.Invoke(type, kFullText);
}
