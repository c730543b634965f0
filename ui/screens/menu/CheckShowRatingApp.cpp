/*
 * Decides whether the rating popup is due at the player's level and remembers the level at which
 * it last opened. That level is stored in the preferences and outlives the app, while the session
 * count is static and starts again with each run.
 */
#include "ui/screens/menu/CheckShowRatingApp.h"

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/RemoteConfigDatas.h"
#include "ui/framework/LayerManager.h"

void CheckShowRatingApp::Awake() {
  UIEventBase::Awake();
  lastShownLevel = eng::PlayerPrefs::GetInt(shownLevelKey, 0);
}

// With start 5 and routine 3 the due levels are 5, 8, 11 and so on. Routine 0 must be caught
// before the remainder, which would divide by zero.
bool CheckShowRatingApp::IsDueLevel(std::int32_t level, std::int32_t start, std::int32_t routine) {
  if (level < start) return false;
  if (routine == 0) return level == start;
  if (routine < 0) return true;
  return (level - start) % routine == 0;
}

eng::Task<bool> CheckShowRatingApp::CheckRequire() {
  const auto& player = DataManager::PlayerData;
  if (!player) co_return false;
  const std::int32_t level = player->LevelDisplay;
  if (lastShownLevel == level) co_return false;
  const bool due = IsDueLevel(level, RemoteConfigDatas::RateUsStartLevelValue, RemoteConfigDatas::RateUsRoutineValue);
  co_return due && player->RateUsValue == 0 && sessionShowCount < RemoteConfigDatas::RateUsDisplayMaxSeasonValue;
}

void CheckShowRatingApp::Play() {
  const std::int32_t level = DataManager::PlayerData ? DataManager::PlayerData->LevelDisplay : 0;
  // Recorded before the popup opens, so the next check at this level already refuses.
  lastShownLevel = level;
  ++sessionShowCount;
  eng::PlayerPrefs::SetInt(shownLevelKey, level);
  eng::Log::Info("automatic event: rating plays at level {}", level);
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRatingLayer();
}
