/*
 * Drops the manager's result, so callers cannot tell whether the device vibrated.
 */
#include "framework/services/VibrationUtil.h"

#include "framework/services/VibrationManager.h"

void VibrationUtil::Single(int strength) {
  if (VibrationManager* manager = VibrationManager::Instance()) manager->ExecuteVibrationSingle(strength);
}
