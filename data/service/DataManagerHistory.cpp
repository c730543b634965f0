// Offer-pack appearance history, tutorial steps and feature unlocks.
#include <algorithm>
#include <string>

#include "data/config/IAPProductSO.h"
#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "engine/core/EnumTable.h"
#include "framework/shell/GameEventBus.h"
#include "services/UserBehaviorTracker.h"

namespace {

// Stores offer-pack appearance records, tutorial steps and feature unlocks in the shared
// PlayerData record and reads them back. Pack entries are filed under the category's name as text;
// their single-pack setters get a changeable entry from EntryFor, change it, then start a save.
// The lookups create nothing and read a missing record or table as no data. The tutorial and
// unlock setters build their lists on first use and leave it to isSave whether a save follows.
std::string PackKey(IAPCategory category) { return eng::EnumToString(category); }

// The entry of a pack, ready to change: created and stored when missing, copied first where a
// save in flight still holds the table or the entry. Null without a player record.
::PackAppearanceData* EntryFor(const std::string& key) {
  auto& p = DataManager::PlayerData;
  if (!p) return nullptr;
  auto& dict = Writable(p->PackAppearanceData).Data;
  if (!dict) dict.emplace();
  if (auto* found = dict->TryGet(key); found && *found) return &Writable(*found);
  auto entry = std::make_shared<::PackAppearanceData>();
  entry->ProductId = key;
  entry->LastDisplayTime = std::string();
  entry->CooldownStartTime = std::string();
  dict->insert_or_assign(key, entry);
  return entry.get();
}

}  // namespace

std::shared_ptr<const PackAppearanceData> DataManager::GetPackAppearanceDataInfo(IAPCategory category) {
  if (!PlayerData || !PlayerData->PackAppearanceData || !PlayerData->PackAppearanceData->Data) return nullptr;
  const auto* found = PlayerData->PackAppearanceData->Data->TryGet(PackKey(category));
  return found ? *found : nullptr;
}

void DataManager::TrackPackAppearance(IAPCategory iapCategory) {
  const std::string key = PackKey(iapCategory);
  // An empty name would still be accepted as a table key, so it is turned away before EntryFor can
  // create an entry for it.
  if (key.empty()) return;
  auto entry = EntryFor(key);
  if (!entry) return;
  saturating::Increment(entry->DisplayCount);
  entry->LastDisplayTime = DateTimeHelper::ToDefaultString(eng::UtcNow());
  StartSave();
}

void DataManager::SetPackCooldownStartTime(IAPCategory iapCategory, std::optional<UtcDateTime> startTime) {
  const std::string key = PackKey(iapCategory);
  if (key.empty()) return;
  auto entry = EntryFor(key);
  if (!entry) return;
  // Without a start time the cooldown begins now, so a caller passes one only for a different
  // moment.
  entry->CooldownStartTime = DateTimeHelper::ToDefaultString(startTime ? *startTime : eng::UtcNow());
  StartSave();
}

void DataManager::SetIgnoreLastPack(IAPCategory category) {
  // Callers pass a pack that was shown; one that never was gets its entry now.
  auto entry = EntryFor(PackKey(category));
  if (!entry) return;
  entry->IsIgnoredLastTime = true;
  GameEventBus::IgnoreLastPack.Invoke();
  StartSave();
}

void DataManager::SetIgnoreLastPackAll() {
  if (!PlayerData || !PlayerData->PackAppearanceData || !PlayerData->PackAppearanceData->Data) return;
  // The table holds pointers, so a changeable table is not enough: each entry goes through
  // Writable as well before its flag is set. Unlike SetIgnoreLastPack, this raises no event and
  // creates no entries.
  for (auto& [key, entry] : *Writable(PlayerData->PackAppearanceData).Data)
    if (entry) Writable(entry).IsIgnoredLastTime = true;
  StartSave();
}

bool DataManager::CheckTutorialCompleteStep(const std::string& tutKey, std::int32_t tutStep) {
  if (!PlayerData || !PlayerData->TutorialDataList) return false;
  const auto* entry = PlayerData->TutorialDataList->TryGet(tutKey);
  if (!entry || !*entry || !(*entry)->StepComplete) return false;
  const auto& steps = *(*entry)->StepComplete;
  return std::find(steps.begin(), steps.end(), tutStep) != steps.end();
}

void DataManager::SetTutorialComplete(const std::string& tutKey, const std::vector<std::int32_t>& stepComplete,
                                      bool isSave) {
  if (!PlayerData) return;
  auto& list = PlayerData->TutorialDataList;
  if (!list) list.emplace();
  auto* found = list->TryGet(tutKey);
  // An entry can be present yet unset; both cases get a fresh record, and the lookup is repeated
  // because the earlier pointer is null or was taken before the insert.
  if (!found || !*found) {
    auto t = std::make_shared<TutorialSaveData>();
    t->TutorialID = tutKey;
    list->insert_or_assign(tutKey, t);
    found = list->TryGet(tutKey);
  }
  auto& steps = (*found)->StepComplete;
  if (!steps) steps.emplace();
  // Merges rather than replaces: with steps 1 and 2 stored, a call with 2 and 3 leaves 1, 2 and 3.
  for (std::int32_t s : stepComplete)
    if (std::find(steps->begin(), steps->end(), s) == steps->end()) steps->push_back(s);
  // Several steps at once are reported as one event with step -1, a single step under its own
  // number. An empty list reports nothing, though the tutorial's entry exists from then on.
  if (stepComplete.size() > 1) {
    UserBehaviorTracker::SendTutorialTracking(tutKey, -1, std::to_string(-1));
  } else {
    for (std::int32_t s : stepComplete) UserBehaviorTracker::SendTutorialTracking(tutKey, s, std::to_string(s));
  }
  if (isSave) StartSave();
}

void DataManager::UnlockFunction(const std::string& functionKey, bool isSave) {
  if (!PlayerData) return;
  auto& list = PlayerData->FunctionUnlockList;
  if (!list) list.emplace();
  list->push_back(functionKey);  // no duplicate test: the popups ask CheckFunctionUnlock first
  if (isSave) StartSave();
}

bool DataManager::CheckFunctionUnlock(const std::string& functionKey) {
  if (!PlayerData || !PlayerData->FunctionUnlockList) return false;
  // List entries may be unset, hence the test before the comparison.
  for (const auto& k : *PlayerData->FunctionUnlockList)
    if (k && *k == functionKey) return true;
  return false;
}
