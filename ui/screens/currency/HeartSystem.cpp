/*
 * Settles, spends and counts down hearts in the player record that DataManager holds. Record
 * validation and a regained focus both apply the hearts due since the stored clock, while
 * UpdateCoolDownHeart replaces the running countdown loop with a new one. When a period runs out,
 * OnCountdownComplete restarts the clock and adds one heart, leaving the next loop to a listener
 * of that change. IsInfiniteHeart has to be asked before the record is used: a false answer also
 * means that a record exists.
 */
#include "ui/screens/currency/HeartSystem.h"

#include <algorithm>
#include <chrono>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/TextUtility.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/RegenerationClock.h"

namespace {

// Borrowed pointer that may be null, so callers check it or ask IsInfiniteHeart first.
PlayerData* Record() { return DataManager::PlayerData.get(); }

void RaiseCountdown(const std::string& text, bool isInfinite) {
  HeartSystem::OnHeartCoolDownAction.Invoke(text, isInfinite);
}

}  // namespace

void HeartSystem::Fields(eng::FieldTable<HeartSystem>& t) { ENG_FIELD_LIST(t, heartConfig); }

void HeartSystem::Awake() {
  MonoSingleton::Awake();
  // A duplicate instance stops here, so the validation handler is registered for one instance
  // only.
  if (!IsRegisteredInstance()) return;
  DataManager::ListenValidatePlayerData(this, &HeartSystem::OnValidatePlayerData);
}

void HeartSystem::OnDestroy() {
  DataManager::OnValidatePlayerData.UnRegister(this, &HeartSystem::OnValidatePlayerData);
  // The cancel source is static and shared, so a duplicate being destroyed must not stop the
  // registered instance's countdown.
  if (IsRegisteredInstance() && heartCountdownCancel) {
    heartCountdownCancel->Cancel();
    heartCountdownCancel.reset();
  }
}

void HeartSystem::OnApplicationFocus(bool focused) {
  if (!focused) {
    // The flag makes the next focus gain do the catch-up once; a focus gain without an earlier
    // loss returns early.
    _isStopCoolDown = true;
    if (heartCountdownCancel) heartCountdownCancel->Cancel();
    return;
  }
  if (!_isStopCoolDown) return;
  try {
    // Hearts are settled before the loop restarts, because the loop picks its text and target from
    // the energy and clock this call leaves behind.
    UpdateHeartRecover();
    UpdateCoolDownHeart();
  } catch (...) {
    // Settling the hearts on focus must never take the app down; the next change retries.
  }
  _isStopCoolDown = false;
  // UpdateHeartRecover may have moved the clock without saving it, so the record is written here.
  if (Record()) DataManager::SavePlayerData().Forget();
}

// ---------------------------------------------------------------- state

bool HeartSystem::IsLockHeartSystem() const {
  // A missing record counts as locked, which makes IsInfiniteHeart true and keeps its callers away
  // from a null pointer.
  const PlayerData* p = Record();
  if (!p || !p->LevelSaveData) return true;
  const EraUnlockData start = AnalyticsManager::GetRemoteStartHeartSystemLevelValue();
  const auto& level = *p->LevelSaveData;
  // The timeline decides first and the era only breaks a tie. With a start of timeline 2, era 1:
  // timeline 1, era 5 is locked, timeline 3, era 0 is open, and timeline 2, era 1 is open too.
  if (level.TimeLineIdDisplay != start.TimelineId) return level.TimeLineIdDisplay < start.TimelineId;
  return level.EraId < start.EraId;
}

bool HeartSystem::IsInfiniteHeart() const {
  if (IsLockHeartSystem()) return true;
  const UtcDateTime end = regeneration::ClockOf(Record()->InfiniteEnergyTimeString);
  return end > UtcDateTime::MinValue() && UtcDateTime(eng::UtcNow()) < end;
}

bool HeartSystem::IsHeartFull() const {
  if (IsInfiniteHeart()) return true;
  const PlayerData* p = Record();
  return p->CurrentEnergy >= p->MaxEnergy;
}

std::int64_t HeartSystem::RecoverPeriodSeconds() {
  const PlayerData* p = Record();
  // Widened to 64 bits before the multiplication so a large override cannot overflow; 20 minutes
  // gives 1200 seconds.
  if (p && p->EnergyRecharge > 0) return static_cast<std::int64_t>(p->EnergyRecharge) * 60;
  return AnalyticsManager::GetRemoteHeartRecoverTimeValue();
}

std::shared_ptr<HeartConfigSO> HeartSystem::GetHeartConfig() const {
  if (heartConfig) return heartConfig;
  // Configuration assets are loaded by the World's configuration, not registered one by one.
  return LoadedHeartConfig();
}

std::shared_ptr<HeartConfigSO> HeartSystem::LoadedHeartConfig() {
  return eng::World::Current().Service<ConfigService>().FirstLoaded<HeartConfigSO>();
}

// ---------------------------------------------------------------- spending and buying

void HeartSystem::ConsumeHeart() {
  if (IsInfiniteHeart()) return;
  PlayerData* p = Record();
  // The clock runs from the moment the hearts drop below full.
  if (p->CurrentEnergy >= p->MaxEnergy) {
    // Only a spend from full stamps the clock. Going from 5/5 to 4/5 starts a period, while going
    // from 4/5 to 3/5 keeps the time already waited. The test must precede ChangeEnergy, which
    // lowers the value it reads.
    p->LastConsumeHeartTimeString = DateTimeHelper::ToDefaultString(eng::UtcNow());
    DataManager::SavePlayerData().Forget();
  }
  DataManager::ChangeEnergy(-1, true, true);
  OnEnergyConsumed.Invoke(p->CurrentEnergy + 1);
}

bool HeartSystem::CheckNotEnoughHeart(PopupRefillHeartPlacement placement) {
  if (IsInfiniteHeart()) return false;
  if (Record()->CurrentEnergy >= 1) return false;
  PopupRefillHeartData data;
  data.Placement = placement;
  // Without a layer manager no popup opens, but the answer is still true and the level stays
  // blocked.
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillHeartLayer(std::move(data));
  return true;
}

void HeartSystem::BuyHeartInfinite(std::int32_t quantity, bool isSave) {
  if (!Record()) return;
  const UtcDateTime now = eng::UtcNow();
  const UtcDateTime stored = regeneration::ClockOf(Record()->InfiniteEnergyTimeString);
  // With 10 minutes left, buying 30 ends the period 40 minutes from now; with an expired period it
  // ends in 30.
  const UtcDateTime base = stored > now ? stored : now;
  DataManager::ChangeInfiniteHeartTime(base + std::chrono::minutes(quantity), isSave);
}

// ---------------------------------------------------------------- regeneration

std::int32_t HeartSystem::CalculateHeartRecover() {
  PlayerData* p = Record();
  if (!p) return 0;
  const std::int64_t period = RecoverPeriodSeconds();
  const UtcDateTime start = regeneration::ClockOf(p->LastConsumeHeartTimeString);
  // With a 1200 second period and a clock 3000 seconds old, n is 2 and the clock advances 2400
  // seconds, leaving 600 towards the next heart. The clock moves by all n periods even if there is
  // room for fewer hearts.
  const std::int32_t n = regeneration::WholePeriods(start, eng::UtcNow(), period);
  // An empty clock (2000-01-01) stays empty until the next spend or countdown.
  if (n > 0 && start > DateTimeHelper::MinDateTime)
    p->LastConsumeHeartTimeString = DateTimeHelper::ToDefaultString(regeneration::Advance(start, n, period));
  if (n < 0) return 0;
  // Hearts above the maximum (rewards, refills) are never taken away.
  const std::int64_t room = std::max<std::int64_t>(static_cast<std::int64_t>(p->MaxEnergy) - p->CurrentEnergy, 0);
  // Energy 7 of 5 gives room 0, so nothing is added. The result fits 32 bits because it never
  // exceeds n.
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, room));
}

void HeartSystem::UpdateHeartRecover() { DataManager::ValidateHeartRecover(CalculateHeartRecover(), false); }

void HeartSystem::OnValidatePlayerData() {
  PlayerData* p = Record();
  if (!p) return;
  // Done before the branches below, since both depend on MaxEnergy.
  if (auto config = GetHeartConfig()) DataManager::ValidateMaxHeart(config->MaxHeart);
  if (IsInfiniteHeart())
    p->CurrentEnergy = p->MaxEnergy;
  else
    UpdateHeartRecover();
}

// ---------------------------------------------------------------- countdown

void HeartSystem::UpdateCoolDownHeart() {
  // The old loop is cancelled before emplace replaces its source; afterwards nothing here could
  // reach it.
  if (heartCountdownCancel) heartCountdownCancel->Cancel();
  heartCountdownCancel.emplace();
  eng::StartTask(this, CoolDownLoop(heartCountdownCancel->Token())).Forget();
}

eng::Task<void> HeartSystem::CoolDownLoop(eng::CancellationToken token) {
  if (IsInfiniteHeart()) {
    co_await UpdateHeartInfiniteCoolDown(token);
    co_return;
  }
  // Not null here, because a missing record already took the infinite branch.
  PlayerData* p = Record();
  if (p->CurrentEnergy >= p->MaxEnergy) {
    // Time spent at full must not count towards a later heart, so the clock is moved up to now.
    p->LastConsumeHeartTimeString = DateTimeHelper::ToDefaultString(eng::UtcNow());
    RaiseCountdown(TextUtility::GetI2("ui_full"), false);
    co_return;
  }
  // A clock at 12:00:00 with a 1200 second period gives a target of 12:20:00.
  const UtcDateTime target =
      regeneration::CountdownClockOf(p->LastConsumeHeartTimeString) + std::chrono::seconds(RecoverPeriodSeconds());
  if (target < UtcDateTime(eng::UtcNow())) {
    // The next energy change, focus regain or load validation settles the hearts.
    RaiseCountdown("00:00", false);
    co_return;
  }
  std::function<void(const std::string&)> onText = [](const std::string& text) { RaiseCountdown(text, false); };
  std::function<void()> onEnd = [this] { OnCountdownComplete(); };
  co_await DateTimeHelper::CountDownTask(target, std::move(onText), std::move(onEnd), token,
                                         TimeDisplayFormat::Compact);
}

void HeartSystem::OnCountdownComplete() {
  PlayerData* p = Record();
  if (!p) return;
  // The finished period is paid out as exactly one heart, so the clock restarts at now; otherwise
  // CalculateHeartRecover would count the same period again.
  p->LastConsumeHeartTimeString = DateTimeHelper::ToDefaultString(eng::UtcNow());
  DataManager::SavePlayerData().Forget();
  // The next period starts when a listener of the energy change (the heart counter) asks.
  if (p->CurrentEnergy < p->MaxEnergy)
    DataManager::ValidateHeartRecover(1, true);
  else
    UpdateCoolDownHeart();
}

eng::Task<void> HeartSystem::UpdateHeartInfiniteCoolDown(eng::CancellationToken token) {
  // The locked case uses a date long past, so it shows "00:00" as infinite and ends, and the
  // record is not touched when it may be null.
  const UtcDateTime end = IsLockHeartSystem() ? DateTimeHelper::MinDateTime
                                              : regeneration::ClockOf(Record()->InfiniteEnergyTimeString);
  if (end < UtcDateTime(eng::UtcNow())) {
    RaiseCountdown("00:00", true);
    co_return;
  }
  std::function<void(const std::string&)> onText = [](const std::string& text) { RaiseCountdown(text, true); };
  // Once the period is over IsInfiniteHeart turns false, so the restarted loop moves on to the
  // normal countdown.
  std::function<void()> onEnd = [this] { UpdateCoolDownHeart(); };
  co_await DateTimeHelper::CountDownTask(end, std::move(onText), std::move(onEnd), token, TimeDisplayFormat::Compact);
}
