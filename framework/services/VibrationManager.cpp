/*
 * Checks the switch and strength before asking the device, so a strength of 300 plays at 255.
 */
#include "framework/services/VibrationManager.h"

#include <algorithm>

#include "data/records/GameSettingData.h"
#include "engine/platform/Vibrator.h"

bool VibrationManager::ExecuteVibrationSingle(int strength) {
  if (!GameSettingData::IsPlayVibration || strength <= 0) return false;
  return eng::Vibrator::Vibrate(kSingleDurationMs, std::min(strength, kMaxStrength));
}
