/*
 * Decides which offer packs can be shown now. GetValidOfferPacks asks each row's CanDisplay, which
 * joins the player's save data, the current game state, the purchase history and the pack's
 * appearance record, then sorts the passing rows. The place test and the time window live in
 * OfferPackCondition, and IsShowLastTime reads the same record and window. Nothing here writes the
 * record: showings, cooldown start and the declined flag are only read.
 */
#include "data/config/OfferPackSO.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "data/records/PackAppearanceData.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"

bool OfferPackCondition::CanShowCoolDown(const PackAppearanceData* data) const {
  if (data == nullptr || !data->CooldownStartTime || data->CooldownStartTime->empty()) return true;
  // The start is parsed before the endless-window test below, so an unreadable start is outside
  // even when cooldownAfterHide is 0.
  const auto start = DateTimeHelper::ParseGeneral(*data->CooldownStartTime, true);
  if (!start) return false;
  if (cooldownAfterHide < 1) return true;
  // Minutes are kept as a fraction: with a window of 1440, 1439.5 minutes gone is inside and
  // exactly 1440 is outside.
  const double minutes = std::chrono::duration<double, std::ratio<60>>(eng::UtcNow() - *start).count();
  return minutes < cooldownAfterHide;
}

bool OfferPackCondition::CanAppear(int currentLevel, int currentSceneType, int currentTimeline, int currentEra) const {
  const int type = static_cast<int>(appearType);
  // The state's bits must all be in the type. Type MainMenu (1) in state 2 gives 1 & 2 = 0, which
  // is not 2, so it fails; in state 0 both sides are 0 and it passes.
  const bool place = appearType == AppearPlaceType::Both || (currentSceneType & type) == currentSceneType;
  // The level is a minimum, but timeline and era must match exactly, so a pack leaves once the
  // player moves on to the next era.
  return currentLevel >= levelAppear && place && currentTimeline == timelineAppear && currentEra == eraAppear;
}

std::optional<std::string> OfferPackData::GetProductId() const {
  const IAPProduct* product = GameEventBus::GetIAPProductByCategory.Ask(iapCategory);
  if (product == nullptr) return std::nullopt;
  return product->ProductID;
}

namespace {
// The pack's stored record, or a fresh one for the test (not stored) when the save has none.
std::shared_ptr<const PackAppearanceData> RecordFor(IAPCategory category) {
  if (auto stored = DataManager::GetPackAppearanceDataInfo(category)) return stored;
  return std::make_shared<PackAppearanceData>(eng::EnumToString(category));
}
}  // namespace

bool OfferPackData::CanDisplay() const {
  const auto& player = DataManager::PlayerData;
  // Without a player or level record the values below fall back to 0, which can still match a pack
  // set for timeline 0 and era 0.
  const LevelSaveData* level = player && player->LevelSaveData ? player->LevelSaveData.get() : nullptr;
  const int levelDisplay = player ? player->LevelDisplay : 0;
  const int timeline = level ? level->TimeLineId : 0;
  const int era = level ? level->EraId : 0;
  const int state = static_cast<int>(GameStateManager::Current());

  const auto record = RecordFor(iapCategory);

  // A bought pack comes back once the player stands past the last era offer bought.
  std::unordered_set<std::string> ids;
  if (auto id = GetProductId()) ids.insert(*id);
  // Timeline and era are packed into one number: displayed timeline 3, era 2 gives 302. A last
  // purchase at 301 lets the pack return, one at 302 does not. Without level data a bought pack
  // stays hidden.
  const bool purchaseOk = !DataManager::HasPurchaseAny(ids) ||
                          (level && level->LastOfferPurchased < level->TimeLineIdDisplay * 100 + level->EraId);
  if (!purchaseOk || !condition.CanAppear(levelDisplay, state, timeline, era)) return false;

  // A pack not yet declined keeps its place; a declined one only while showings or its
  // window are left.
  const int maxCount = condition.maxAppearCount;
  // One true part is enough. With a limit of 1 and one showing used, the pack stays while its
  // window runs, and after that until IsIgnoredLastTime is set.
  return maxCount < 1 || record->DisplayCount < maxCount || condition.CanShowCoolDown(record.get()) ||
         !record->IsIgnoredLastTime;
}

bool OfferPackData::IsShowLastTime() const {
  const auto record = RecordFor(iapCategory);
  // A record without a cooldown start counts as inside its window, so the last chance cannot come
  // before a start is stored.
  return !record->IsIgnoredLastTime && !condition.CanShowCoolDown(record.get());
}

const OfferPackData* OfferPackSO::GetOfferPackDataByCategory(IAPCategory category) const {
  return _categoryCache.Find(offerPacks, category, CategoryOf);
}

void OfferPackSO::BuildCategoryCache() const {
  // Old entries are dropped first, so the positions are taken from the rows as they are now.
  _categoryCache.Reset();
  _categoryCache.Positions(offerPacks, CategoryOf);
}

std::vector<const OfferPackData*> OfferPackSO::GetValidOfferPacks() const {
  std::vector<const OfferPackData*> valid;
  // The pointers lead into offerPacks and are good only while that vector is not changed.
  for (const OfferPackData& p : offerPacks)
    if (p.CanDisplay()) valid.push_back(&p);
  // The stable sort keeps rows of equal Priority in their table order.
  std::stable_sort(valid.begin(), valid.end(),
                   [](const OfferPackData* a, const OfferPackData* b) { return a->Priority < b->Priority; });
  return valid;
}

// ---------------------------------------------------------------- field tables

void OfferPackCondition::Fields(eng::FieldTable<OfferPackCondition>& t) {
  ENG_FIELD_LIST(t, appearType, levelAppear, timelineAppear, eraAppear, maxAppearCount, cooldownAfterHide);
}

void OfferPackData::Fields(eng::FieldTable<OfferPackData>& t) {
  ENG_FIELD_LIST(t, iapCategory, condition, Priority);
  t.Require("iapCategory");
}

void OfferPackSO::Fields(eng::FieldTable<OfferPackSO>& t) {
  ENG_FIELD_LIST(t, offerPacks);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(OfferPackSO);
