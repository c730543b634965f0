/*
 * Prepares the challenge tables after loading and computes tower rewards past the base level. The
 * OnLoaded methods set the mode, number the rows, drop lookups built on old numbers and report
 * tables that cannot be played. Levels and stages are numbered from 1 by position, which later
 * lookups by index rely on.
 */
#include "data/config/ChallengeConfigSO.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/T_Utility.h"

std::vector<RewardItem> TowerAttackLoopConfigSO::GetRewardOverLevel(int overLevel) const {
  // Without a base level nothing is paid, not even the additional rewards.
  if (!BaseLevel) return {};
  // The shared reward arithmetic, so a tower's rewards merge and saturate as every grant does.
  std::vector<RewardItem> all = BaseLevel->RewardItems;
  // With a base reward of 100, an additional 20 of the same kind and overLevel 3, the merged list
  // holds 160 of it.
  const std::vector<RewardItem> extra = T_Utility::Multiply(AdditionalRewards, static_cast<float>(overLevel));
  all.insert(all.end(), extra.begin(), extra.end());
  return T_Utility::MergeRewards(all);
}

void TowerAttackConfigSO::OnLoaded(const ConfigCheck& c) {
  // The concrete type decides the mode and overrides the loaded value, so ChallengeConfigSO finds
  // this entry under the mode that matches its type.
  challengeMode = ChallengeMode::TowerAttack;
  _levelCache.Renumber(TowerAttackLevelDatas, c, "TowerAttackLevelDatas", "the tower-attack level table is empty");
  // A win pays the row's rewards and raises the floor with them: a row that pays nothing
  // would spend the key and leave the player where they were.
  for (std::size_t i = 0; i < TowerAttackLevelDatas.size(); ++i) {
    const auto& row = TowerAttackLevelDatas[i];
    // Rewards are required even of a row without content, while the template check below skips
    // such a row.
    if (row.RewardItems.empty())
      c.Fail(fmt::format("TowerAttackLevelDatas[{}].RewardItems", i), "a tower-attack level needs at least one reward");
    if (row.ContentDataSO) row.ContentDataSO->CheckTemplates();
  }
}

std::shared_ptr<WaveStageDataSO> WaveDefenseConfigSO::GetWaveStageData(int stageIndex) const {
  // Find yields a pointer to the list's shared pointer, so no match has to be told apart before
  // dereferencing.
  auto* stage = _campaignCache.Find(Campaigns, stageIndex, [](const std::shared_ptr<WaveStageDataSO>& s) {
    return s ? std::optional<int>(s->StageIndex) : std::nullopt;  // unset stages skipped
  });
  return stage ? *stage : nullptr;
}

void WaveDefenseConfigSO::OnLoaded(const ConfigCheck& c) {
  challengeMode = ChallengeMode::WaveDefense;
  // Unset stages keep their place in the count: with the second of three unset, the others become
  // 1 and 3.
  for (std::size_t i = 0; i < Campaigns.size(); ++i)
    if (Campaigns[i]) Campaigns[i]->StageIndex = static_cast<int>(i) + 1;
  // The lookup is keyed by StageIndex, which the loop above has just rewritten.
  _campaignCache.Reset();
  if (Campaigns.empty()) c.Fail("Campaigns", "the wave-defence entry needs at least one stage");
  // Only the content templates are checked here. The numbering of the levels is done by
  // WaveStageDataSO::OnLoaded, and a wave level without rewards is accepted, unlike a tower row.
  for (const auto& stage : Campaigns)
    if (stage)
      for (const auto& level : stage->WaveLevelDatas)
        if (level.ContentDataSO) level.ContentDataSO->CheckTemplates();
}

// ---------------------------------------------------------------- field tables

void ChallengeDataSO::Fields(eng::FieldTable<ChallengeDataSO>& t) {
  ENG_FIELD_LIST(t, challengeMode, TimelineUnlock, EraUnlock);
  // Both unlock values must be given, since their default of 0 would otherwise pass for a real
  // setting.
  t.Require("TimelineUnlock", "EraUnlock");
}

void TowerAttackLevelDataSO::Fields(eng::FieldTable<TowerAttackLevelDataSO>& t) {
  ENG_FIELD_LIST(t, LevelIndex, ContentDataSO, RewardItems);
}

void TowerAttackLoopConfigSO::Fields(eng::FieldTable<TowerAttackLoopConfigSO>& t) {
  ENG_FIELD_LIST(t, BaseLevel, AdditionalRewards, BaseChallengeToken, ChallengeTokens, CharacterDamageIncrease,
                 BaseBossHp, BossHpIncrease);
}

void TowerAttackConfigSO::Fields(eng::FieldTable<TowerAttackConfigSO>& t) {
  // The fields shared by all challenges come from the ChallengeDataSO table, so only the tower's
  // own are listed here.
  t.Base<ChallengeDataSO>();
  ENG_FIELD_LIST(t, MapDataSO, TurntableDataSO, TowerAttackLevelDatas, TowerAttackLoopConfig, CharacterList,
                 EvolutionConfig, ExtraCardConfig, BoostCardConfig, IncomeConfig, ItemConfig);
  // An empty list is caught separately, by Renumber in OnLoaded.
  t.Require("TowerAttackLevelDatas");
}

void WaveLevelData::Fields(eng::FieldTable<WaveLevelData>& t) {
  ENG_FIELD_LIST(t, LevelIndex, ContentDataSO, RewardItems);
}

void WaveStageDataSO::Fields(eng::FieldTable<WaveStageDataSO>& t) {
  ENG_FIELD_LIST(t, StageIndex, MapDataSO, TurntableDataSO, WaveLevelDatas, CharacterList, EvolutionConfig,
                 ExtraCardConfig, BoostCardConfig, IncomeConfig, ItemConfig);
  t.Require("WaveLevelDatas");
}

void WaveDefenseConfigSO::Fields(eng::FieldTable<WaveDefenseConfigSO>& t) {
  t.Base<ChallengeDataSO>();
  ENG_FIELD_LIST(t, Campaigns);
  t.Require("Campaigns");
}

void ChallengeConfigSO::Fields(eng::FieldTable<ChallengeConfigSO>& t) {
  ENG_FIELD_LIST(t, Challenges);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(ChallengeDataSO);
DOVALETH_CONFIG_READER(TowerAttackLoopConfigSO);
DOVALETH_CONFIG_READER(TowerAttackConfigSO);
DOVALETH_CONFIG_READER(WaveStageDataSO);
DOVALETH_CONFIG_READER(WaveDefenseConfigSO);
DOVALETH_CONFIG_READER(ChallengeConfigSO);
