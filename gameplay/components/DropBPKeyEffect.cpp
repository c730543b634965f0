/*
 * Decides whether battle-pass keys may drop, from the pass config, the feature unlock and the
 * player's saved record.
 */
#include "gameplay/components/DropBPKeyEffect.h"

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/records/BattlePassSaveData.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "framework/services/DateTimeHelper.h"

void DropBPKeyEffect::Initialize() {
  // Only ever clears the flag, so a CanDrop already false stays false while the pass runs.
  if (!IsBattlePassActive()) CanDrop = false;
}

bool DropBPKeyEffect::IsBattlePassActive() {
  const ConfigHolder* holder = ConfigHolder::Instance();
  if (holder == nullptr || !holder->BattlePassConfigSO || holder->BattlePassConfigSO->SessionList.empty()) return false;
  if (!holder->IsUnlockFunction(FunctionLock::BattlePass)) return false;
  if (!DataManager::PlayerData) return false;
  auto& record = DataManager::PlayerData->BattlePassData;
  // The check has a side effect: a player without a pass record gets an empty one here.
  if (!record) record = std::make_shared<BattlePassSaveData>();
  // Session -1 counts as active and skips the end date.
  if (DataManager::GetCurrentBattlePassSession() == -1) return true;
  const auto& endText = record->EndEventTimeString;
  if (endText && !endText->empty()) {
    const UtcDateTime end = DateTimeHelper::ToDefaultDate(std::string_view(*endText));
    // A missing, empty or unset date never ends the pass.
    if (!DateTimeHelper::IsNoDateSet(end) && end < eng::UtcNow()) return false;
  }
  return true;
}
