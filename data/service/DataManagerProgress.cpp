// Campaign position after each finished level, the new-era reset, and challenge progress.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "services/AnalyticsManager.h"

namespace {

using saturating::Increment;

// Timeline and era lists come from content and may hold unset entries: every walk skips them.
template <typename T>
std::shared_ptr<T> FirstSet(const std::vector<std::shared_ptr<T>>& list, std::size_t from = 0) {
  // A start past the end is allowed and gives null, which is how ChangeLevel learns that the last
  // era or timeline has no successor.
  for (std::size_t i = from; i < list.size(); ++i)
    if (list[i]) return list[i];
  return nullptr;
}
template <typename T>
std::shared_ptr<T> LastSet(const std::vector<std::shared_ptr<T>>& list) {
  // The index is unsigned, so it is tested before it is lowered: a list of 3 visits 2, 1, 0, and
  // an empty list visits nothing.
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i]) return list[i];
  return nullptr;
}
// Position of the first set entry whose index is `index`, or the list's size when none is.
template <typename T, typename Index>
std::size_t PositionOf(const std::vector<std::shared_ptr<T>>& list, Index T::*member, Index index) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && (*list[i]).*member == index) return i;
  return list.size();
}

std::shared_ptr<CampaignConfigSO> Campaign() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->CampaignConfigSO : nullptr;
}

// The set entry whose index is closest to `id` (the lower one on a tie); null when none is set.
template <typename T, typename Index>
std::shared_ptr<T> NearestSet(const std::vector<std::shared_ptr<T>>& list, Index T::*member, Index id) {
  std::shared_ptr<T> best;
  std::int64_t bestDistance = 0;
  for (const auto& entry : list) {
    if (!entry) continue;
    // Widened so that the subtraction below cannot overflow for indexes far apart.
    const std::int64_t index = (*entry).*member;
    const std::int64_t distance = index > id ? index - id : id - index;
    // The last condition settles ties whatever the list order: for id 4, entries 2 and 6 are both
    // 2 away, and 2 wins even if 6 comes first.
    if (!best || distance < bestDistance || (distance == bestDistance && index < (*best).*member)) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

std::optional<std::int32_t> DataManager::TimelineEraKey(std::int32_t timelineId, std::int32_t eraId) {
  // Eras must stay below 10000 for keys to be unique: timeline 3, era 12 gives 30012, but era
  // 10000 of timeline 3 would share 40000 with era 0 of timeline 4.
  if (timelineId < 0 || eraId < 0 || eraId >= 10000) return std::nullopt;
  const std::int64_t key = static_cast<std::int64_t>(timelineId) * 10000 + eraId;
  // The highest key that fits an int is 2147483647, that is timeline 214748 with era 3647; beyond
  // it there is no key.
  if (key > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(key);
}

void DataManager::MoveToExistingPosition(LevelSaveData& level) {
  auto campaign = Campaign();
  if (!campaign) return;
  auto timeline = campaign->GetTimelineById(level.TimeLineId);
  if (!timeline) {
    timeline = NearestSet(campaign->Timelines, &TimelineDataSO::TimelineIndex, level.TimeLineId);
    if (!timeline) return;
    // Logged before the id is overwritten, while the missing timeline can still be named.
    eng::Log::Warning("The saved position names timeline {}, which the campaign does not have: moved to timeline {}",
                      level.TimeLineId, timeline->TimelineIndex);
    level.TimeLineId = timeline->TimelineIndex;
  }
  // Checked against the timeline just chosen, so an era id that exists there is kept, together
  // with its content position.
  if (timeline->GetEraById(level.EraId)) return;
  auto era = NearestSet(timeline->Eras, &EraDataSO::EraIndex, level.EraId);
  if (!era) return;
  eng::Log::Warning("The saved position names era {} of timeline {}, which the campaign does not have: moved to era {}",
                    level.EraId, level.TimeLineId, era->EraIndex);
  level.EraId = era->EraIndex;
  // The old content position belonged to another era, so the new one starts from its first
  // content.
  level.ContentId = 0;
}

void DataManager::ChangeLevel(bool isWin, bool isSave) {
  if (!PlayerData) return;
  auto& p = *PlayerData;
  // Counts every finished level, won or lost, and comes before the early returns so that a
  // campaign without usable content still advances the displayed number.
  Increment(p.LevelDisplay);
  auto campaign = Campaign();
  if (!campaign || campaign->Timelines.empty()) {
    // The early exits save the raised count but skip the analytics and the level event, since the
    // position was not advanced.
    if (isSave) StartSave();
    return;
  }
  if (!p.LevelSaveData) p.LevelSaveData = std::make_shared<LevelSaveData>();
  auto& level = *p.LevelSaveData;

  auto timeline = campaign->GetTimelineById(level.TimeLineId);
  if (!timeline) {
    // A timeline the campaign lacks restarts at the first set one; MoveToExistingPosition picks
    // the nearest instead.
    timeline = FirstSet(campaign->Timelines);
    if (!timeline) {  // only unset entries: nothing to move along
      if (isSave) StartSave();
      return;
    }
    level.TimeLineId = timeline->TimelineIndex;
    auto first = FirstSet(timeline->Eras);
    level.EraId = first ? first->EraIndex : 0;
    level.ContentId = 0;
  }
  auto era = timeline->GetEraById(level.EraId);
  if (!era) {
    era = FirstSet(timeline->Eras);
    if (era) {
      level.EraId = era->EraIndex;
      level.ContentId = 0;
    }
  }
  if (!era || era->Contents.empty()) {
    if (isSave) StartSave();
    return;
  }

  if (isWin) {
    const std::size_t i = PositionOf(timeline->Eras, &EraDataSO::EraIndex, era->EraIndex);
    // The search starts behind the current era and skips unset entries: with eras 1, unset, 3, a
    // win in era 1 leads to era 3.
    auto nextEra = i < timeline->Eras.size() ? FirstSet(timeline->Eras, i + 1) : nullptr;
    level.Milestone = 0;
    if (nextEra) {
      level.EraId = nextEra->EraIndex;
      level.ContentId = 0;
      level.EraLoopAmount = 0;
    } else {
      const auto& timelines = campaign->Timelines;
      const std::size_t t = PositionOf(timelines, &TimelineDataSO::TimelineIndex, timeline->TimelineIndex);
      auto next = t < timelines.size() ? FirstSet(timelines, t + 1) : nullptr;
      if (next) {
        level.TimeLineId = next->TimelineIndex;
        if (auto first = FirstSet(next->Eras)) {
          level.EraId = first->EraIndex;
          level.ContentId = 0;
        }
        level.EraLoopAmount = 0;
      } else {
        // The campaign loops back to timeline 2 (timeline 1 is played once). A campaign
        // without a timeline 2 loops onto its last timeline rather than onto one not there.
        auto loop = campaign->GetTimelineById(2);
        if (!loop) loop = LastSet(timelines);  // set: the current timeline is one
        level.TimeLineId = loop->TimelineIndex;
        if (auto first = FirstSet(loop->Eras)) level.EraId = first->EraIndex;
        level.ContentId = 0;
      }
      // The displayed timeline number keeps rising when the position loops: going from timeline 5
      // back to 2 can show 6.
      Increment(level.TimeLineIdDisplay);
      if (level.TimeLineIdDisplay > level.TimeLineId) Increment(level.CampaignLoopAmount);
    }
    // Runs after the position has moved, because the reset asks for the current era's config to
    // set the starting cash and energy bonus.
    ResetPlayerDataForNewEra();
  } else {
    Increment(level.EraLevelStage);
    const int n = static_cast<int>(era->Contents.size());
    // A loss moves on to the next content of the same era, so content changes without a win.
    if (level.ContentId + 1 < n) {
      level.ContentId += 1;
    } else {
      // With 10 contents and a loop amount of 3, the position after content 9 is 10 - 3 = 7, so 7,
      // 8 and 9 repeat. Amounts of 0 or 1 go back to content 0, and so does 12, as 10 - 12 is held
      // at 0.
      Increment(level.EraLoopAmount);
      // Only the last ContentLoopAmount contents repeat; a loop amount above the content count
      // repeats them all rather than pointing before the first.
      level.ContentId = era->ContentLoopAmount <= 1 ? 0 : std::max(0, n - era->ContentLoopAmount);
    }
  }

  // Set after the move, so both properties describe the new position; the timeline is sent as its
  // displayed number, the era as its id.
  AnalyticsManager::SetUserProperty("timeline_id", std::to_string(level.TimeLineIdDisplay));
  AnalyticsManager::SetUserProperty("era_id", std::to_string(level.EraId));

  if (!level.TimelineEraReachedLevelDisplay) level.TimelineEraReachedLevelDisplay.emplace();
  const auto key = TimelineEraKey(level.TimeLineId, level.EraId);
  // Only the first arrival is recorded; coming back in a later loop keeps the old number. A
  // position without a valid key is left out.
  if (key && !level.TimelineEraReachedLevelDisplay->count(*key))
    level.TimelineEraReachedLevelDisplay->insert_or_assign(*key, p.LevelDisplay);

  if (isSave) StartSave();
  // Comes last so that listeners read the finished position and the recorded level.
  GameEventBus::OnLevelChange.Invoke();
}

void DataManager::ResetPlayerDataForNewEra() {
  if (!PlayerData) return;
  auto& p = *PlayerData;
  if (!p.WheelData) p.WheelData = std::make_shared<WheelData>();
  p.WheelData->CardCount = 1;
  p.WheelData->CardLevel = 1;
  p.WheelData->CardStar = 0;
  if (!p.CapacityData) p.CapacityData = std::make_shared<CapacityData>();
  p.CapacityData->Capacity = 1;
  p.CapacityData->Level = 1;
  p.CapacityData->Progress = 0;
  if (!p.LevelSaveData) p.LevelSaveData = std::make_shared<LevelSaveData>();
  p.LevelSaveData->EraLevelStage = 1;
  p.IncomeLevel = 1;
  p.HadOpenTimelineLayer = false;
  if (!p.Currency) p.Currency = std::make_shared<Currency>();
  p.Currency->Trophy = 0;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (auto era = holder ? holder->GetCurrentEraConfig() : nullptr) {
    // Cash is replaced by the era's starting amount, while energy is added to what the player has
    // left. Without an era config both stay as they were.
    p.Currency->Cash = std::max(0, era->CashOnStartEra);
    p.CurrentEnergy = saturating::AddFloored(p.CurrentEnergy, era->EnergyStartBonus);
  }
  // Kept at the end because it can start a save, which then covers the whole reset above.
  ResetAllHeroLevels(true);
}

void DataManager::ResetAllHeroLevels(bool isSave) {
  if (!PlayerData || !PlayerData->OwnedHeroList || PlayerData->OwnedHeroList->empty()) return;
  for (auto& [id, hero] : *PlayerData->OwnedHeroList)
    if (hero) hero->Level = 1;
  if (isSave) StartSave();
}

std::int32_t DataManager::GetLevelDisplayByTimelineEra(std::int32_t timelineId, std::int32_t eraId) {
  if (!PlayerData || !PlayerData->LevelSaveData || !PlayerData->LevelSaveData->TimelineEraReachedLevelDisplay)
    return 0;
  auto& level = *PlayerData->LevelSaveData;
  auto& table = *level.TimelineEraReachedLevelDisplay;
  // The same layout as TimelineEraKey, in 64 bits; with eras below 10000 the keys sort by timeline
  // first and era second, which the comparison with the current position relies on.
  const std::int64_t k = static_cast<std::int64_t>(timelineId) * 10000 + eraId;
  const std::int64_t current = static_cast<std::int64_t>(level.TimeLineId) * 10000 + level.EraId;
  if (k < std::numeric_limits<std::int32_t>::min() || k > std::numeric_limits<std::int32_t>::max()) return 0;
  const auto key = static_cast<std::int32_t>(k);
  if (const auto* v = table.TryGet(key)) return *v;
  if (k >= current) return 0;  // never reached
  // An earlier era without a record is filled in with today's level number, so later calls repeat
  // the same answer. At position 20003, a missing 20001 is filled this way, while a missing 20003
  // or 20004 gives 0. No save is started here.
  table.insert_or_assign(key, PlayerData->LevelDisplay);
  return PlayerData->LevelDisplay;
}

void DataManager::ChangeLevelWaveDefense(bool isSave) {
  if (!PlayerData || !PlayerData->WaveDefenseData) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->ChallengeConfigSO) return;
  auto config = holder->ChallengeConfigSO->GetChallengeData<WaveDefenseConfigSO>(ChallengeMode::WaveDefense);
  if (!config) return;
  auto& wd = *PlayerData->WaveDefenseData;
  auto stage = config->GetWaveStageData(wd.Stage);
  if (!stage) return;
  const int n = static_cast<int>(stage->WaveLevelDatas.size());
  // Levels count from 1: in a stage of 5, level 4 goes to 5, and level 5 goes to level 1 of the
  // next stage. Only this change of stage resets the wheel.
  if (static_cast<std::int64_t>(wd.Level) + 1 > n) {
    Increment(wd.Stage);
    wd.Level = 1;
    ResetWaveDefenseWheelData();
  } else {
    wd.Level += 1;
  }
  // An empty campaign list counts as one stage, so the position wraps to stage 1, level 1. With 3
  // campaigns, stage 4 wraps the same way, while LevelDisplay goes on rising.
  const int m = config->Campaigns.empty() ? 1 : static_cast<int>(config->Campaigns.size());
  if (wd.Stage > m) {
    wd.Stage = 1;
    wd.Level = 1;
  }
  Increment(wd.LevelDisplay);
  if (isSave) StartSave();
}

void DataManager::ResetWaveDefenseWheelData() {
  // A wheel that does not exist yet is not created for the reset; the wheel helpers make one when
  // it is first needed.
  if (!PlayerData || !PlayerData->WaveDefenseData || !PlayerData->WaveDefenseData->WheelData) return;
  auto& w = *PlayerData->WaveDefenseData->WheelData;
  w.CardCount = 1;
  w.CardLevel = 1;
  w.CardStar = 0;
}

void DataManager::ChangeLevelTowerAttack(bool isSave) {
  if (!PlayerData || !PlayerData->TowerAttackData) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  auto config = holder ? holder->GetTowerAttackConfig() : nullptr;
  if (!config || config->TowerAttackLevelDatas.empty()) return;
  auto& ta = *PlayerData->TowerAttackData;
  const int n = static_cast<int>(config->TowerAttackLevelDatas.size());
  Increment(ta.LevelDisplay);
  Increment(ta.LevelLoop);
  // LevelLoop cycles from 1 to n: with 20 levels, 20 becomes 21 and wraps to 1, while LevelDisplay
  // goes on to 21. From then on the loop number trails the displayed one, and LevelOver counts up
  // with each level.
  if (ta.LevelLoop > n) ta.LevelLoop = 1;
  if (ta.LevelLoop < ta.LevelDisplay) Increment(ta.LevelOver);
  // Here the wheel starts over after every level, unlike wave defense, where it lasts for a whole
  // stage.
  ResetTowerAttackWheelData();
  if (isSave) StartSave();
}

void DataManager::ResetTowerAttackWheelData() {
  if (!PlayerData || !PlayerData->TowerAttackData || !PlayerData->TowerAttackData->WheelData) return;
  auto& w = *PlayerData->TowerAttackData->WheelData;
  w.CardCount = 1;
  w.CardLevel = 1;
  w.CardStar = 0;
}
