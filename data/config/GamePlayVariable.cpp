/*
 * Applies stat changes, capacity points and rewards to the variables of the current run. The fire
 * changes turn points into a step using the wheel limits of the current kind of run and the item
 * configuration's maximum points, then clamp the result to those limits. Evolution points are
 * measured against the current evolution configuration and can raise the capacity. A missing
 * variable object or configuration turns a change into a no-op.
 */
#include "data/config/GamePlayVariable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/ItemConfigSO.h"
#include "data/config/ItemDataSO.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "data/config/GameplayStatic.h"
#include "data/config/WheelVariable.h"

namespace {

struct FireLimits {
  const WheelConfig* wheel = nullptr;
  float maxRatePoint = 0.f;
  float maxRangePoint = 0.f;
};

// The wheel limits of the current kind of run and the item configuration's points; no wheel
// configuration means no fire change at all.
FireLimits CurrentFireLimits() {
  FireLimits out;
  ConfigHolder* holder = ConfigHolder::Instance();
  // The wheel pointer stays null here, which the fire changes take as the sign to do nothing.
  if (holder == nullptr || !holder->ItemConfigSO) return out;
  out.wheel = holder->ItemConfigSO->GetWheelConfig(GameplayStatic::CurrentGameplayStatic);
  if (auto items = holder->GetCurrentItemConfig()) {
    out.maxRatePoint = items->MaxFireRatePoint();
    out.maxRangePoint = items->MaxFireRangePoint();
  }
  return out;
}

// The step per point of change; none (0) when the points are 0 or not finite, which the
// configuration check rejects but a campaign-loop scaling could still reach.
float StepPerPoint(float span, float maxPoint) {
  if (maxPoint == 0.f || !std::isfinite(maxPoint)) return 0.f;
  const float step = span / maxPoint;
  return std::isfinite(step) ? step : 0.f;
}

void StoreIfDiffers(float& slot, float value) {
  if (GamePlayVariable::DiffersEnough(slot, value)) slot = value;
}

}  // namespace

bool GamePlayVariable::DiffersEnough(float from, float to) {
  // The tolerance is a millionth of the larger magnitude: near 100 it is about 0.0001, so a move
  // of 0.00005 is not stored. The tiny floor keeps it above zero, so that two zeros do not count
  // as different.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(from), std::fabs(to)), 8.f * std::numeric_limits<float>::denorm_min());
  return std::fabs(to - from) >= tolerance;
}

void GamePlayVariable::ChangeFireRateVariable(float changeValue) {
  const FireLimits limits = CurrentFireLimits();
  if (limits.wheel == nullptr || !WheelVariable) return;
  const WheelConfig& w = *limits.wheel;
  const float step = StepPerPoint(w.MaxFireRate - w.MinFireRate, limits.maxRatePoint);
  if (step == 0.f) return;
  // Subtracted because the limits are turn durations, and a shorter turn fires faster. With limits
  // 1 and 2 and 50 maximum points the step is 0.02, so a change of 10 takes a turn of 1.5 down to
  // 1.3.
  const float next = std::clamp(WheelVariable->TurnDuration - step * changeValue, w.MinFireRate, w.MaxFireRate);
  StoreIfDiffers(WheelVariable->TurnDuration, next);
}

void GamePlayVariable::ChangeFireRangeVariable(float changeValue) {
  const FireLimits limits = CurrentFireLimits();
  if (limits.wheel == nullptr || !CharacterVariable || !CharacterVariable->MoveVariable) return;
  const WheelConfig& w = *limits.wheel;
  const float step = StepPerPoint(w.MaxFireRange - w.MinFireRange, limits.maxRangePoint);
  if (step == 0.f) return;
  // A reference, so the store below writes straight into the shared move variable.
  float& reach = CharacterVariable->MoveVariable->MaxDistance;
  StoreIfDiffers(reach, std::clamp(reach + step * changeValue, w.MinFireRange, w.MaxFireRange));
}

void GamePlayVariable::ChangeMoveSpeedVariable(float changeValue) {
  if (!WheelVariable) return;
  const float def = WheelVariable->DefaultForwardSpeed;
  // With a default of 10, a change of 20 gives 2 and the bounds 8 and 12. Repeating it stays at
  // 12, and a later change of 10 has the bounds 9 and 11, so it brings the speed back to 11.
  const float d = changeValue / 100.f * def;
  // Clamped around the default by this change's own size: changes never add up.
  const float lo = def - std::fabs(d);
  // The absolute value keeps lo at or below hi for a negative change, as std::clamp requires.
  const float hi = def + std::fabs(d);
  StoreIfDiffers(WheelVariable->ForwardSpeed, std::clamp(WheelVariable->ForwardSpeed + d, lo, hi));
}

void GamePlayVariable::ChangeEvolutionPointVariable(int changeValue) {
  if (!EvolutionVariable) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  auto config = holder ? holder->GetCurrentEvolutionConfig() : nullptr;
  if (!config) return;
  ::EvolutionVariable& e = *EvolutionVariable;
  // At the highest level the points are dropped and the capacity bar is not updated.
  if (e.Capacity >= config->GetMaxLevel()) return;
  e.ProgressPoint += changeValue;
  // One level per change at most; the surplus waits for the next change.
  if (config->CanNextLevel(e.Capacity + 1, e.ProgressPoint)) {
    // Read before Capacity grows, since the lookup uses Capacity + 1. From capacity 2 with 30
    // points, a change of 80 against 50 required gives capacity 3 with 60 points left.
    const int required = config->GetPointsRequiredForLevel(e.Capacity + 1);
    e.Capacity += 1;
    e.ProgressPoint -= required;
  }
  GameEventBus::UpdateCapacityBar.Invoke();
}

void GamePlayVariable::ResetWheelVariable_MoveSpeed() {
  if (WheelVariable) WheelVariable->ForwardSpeed = WheelVariable->DefaultForwardSpeed;
}

void GamePlayVariable::ResetWheelVariable() {
  if (WheelVariable) WheelVariable->ResetValues();
}

void GamePlayVariable::AddReward(const RewardItem& item) {
  const std::pair<RewardType, int> key{item.RewardType, item.ItemId};
  if (RewardItem* stored = RewardCollection.TryGet(key)) {
    // Only the quantity is merged; the other fields stay those of the item stored first.
    stored->Quantity += item.Quantity;
    return;
  }
  RewardCollection.try_emplace(key, item);
}

// ---------------------------------------------------------------- field tables

void EvolutionVariable::Fields(eng::FieldTable<EvolutionVariable>& t) {
  ENG_FIELD_LIST(t, Capacity, ProgressPoint);
}

void GamePlayVariable::Fields(eng::FieldTable<GamePlayVariable>& t) {
  ENG_FIELD_LIST(t, WheelVariable, CharacterVariable, EvolutionVariable);
  t.Require("EvolutionVariable");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(EvolutionVariable);
DOVALETH_CONFIG_READER(GamePlayVariable);
