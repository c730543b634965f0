/*
 * Looks up a category's pack history; missing and null entries both yield a fresh, unstored
 * record.
 */
#include "data/records/PackAppearanceSaveData.h"

RecordRef<const PackAppearanceData> PackAppearanceSaveData::GetPackAppearanceData(const std::string& category) {
  if (!Data) Data.emplace();
  if (auto* found = Data->TryGet(category); found && *found) return *found;
  return std::make_shared<PackAppearanceData>(category);
}
