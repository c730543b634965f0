#include "data/config/ChallengeConfigSO.h"

#include <algorithm>

std::vector<RewardItem> TowerAttackLoopConfigSO::GetRewardOverLevel(int overLevel) const {
  std::vector<RewardItem> out;
  if (!BaseLevel) return out;
  std::vector<RewardItem> all = BaseLevel->RewardItems;
  for (auto& r : AdditionalRewards) {
    RewardItem m = r;
    // Multiplying rounds up; an integer count times a whole over level is exact.
    m.Quantity = r.Quantity * overLevel;
    all.push_back(m);
  }
  // Merge by kind (and item id): quantities of equal rewards add up, first appearance order.
  for (auto& r : all) {
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const RewardItem& o) { return o.RewardType == r.RewardType && o.ItemId == r.ItemId; });
    if (it == out.end())
      out.push_back(r);
    else
      it->Quantity += r.Quantity;
  }
  return out;
}

void TowerAttackConfigSO::OnLoaded(const ConfigCheck& c) {
  challengeMode = ChallengeMode::TowerAttack;
  _levelCache.Renumber(TowerAttackLevelDatas, c, "TowerAttackLevelDatas", "the tower-attack level table is empty");
}

std::shared_ptr<WaveStageDataSO> WaveDefenseConfigSO::GetWaveStageData(int stageIndex) const {
  if (!_campaignCache) {
    _campaignCache.emplace();
    for (auto& s : Campaigns)
      if (s) _campaignCache->try_emplace(s->StageIndex, s);
  }
  auto it = _campaignCache->find(stageIndex);
  return it == _campaignCache->end() ? nullptr : it->second;
}

void WaveDefenseConfigSO::OnLoaded(const ConfigCheck& c) {
  challengeMode = ChallengeMode::WaveDefense;
  for (std::size_t i = 0; i < Campaigns.size(); ++i)
    if (Campaigns[i]) Campaigns[i]->StageIndex = static_cast<int>(i) + 1;
  _campaignCache.reset();
  if (Campaigns.empty()) c.Fail("Campaigns", "the wave-defence entry needs at least one stage");
}

// ---------------------------------------------------------------- field tables

void ChallengeDataSO::Fields(eng::FieldTable<ChallengeDataSO>& t) {
  ENG_FIELD_LIST(t, challengeMode, TimelineUnlock, EraUnlock);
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
  t.Base<ChallengeDataSO>();
  ENG_FIELD_LIST(t, MapDataSO, TurntableDataSO, TowerAttackLevelDatas, TowerAttackLoopConfig, CharacterList,
                 EvolutionConfig, ExtraCardConfig, BoostCardConfig, IncomeConfig, ItemConfig);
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
