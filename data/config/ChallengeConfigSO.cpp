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

const TowerAttackLevelDataSO* TowerAttackConfigSO::GetTowerAttackLevelData(int levelIndex) const {
  if (!_levelCache) {
    _levelCache.emplace();
    for (auto& l : TowerAttackLevelDatas) _levelCache->try_emplace(l.LevelIndex, &l);
  }
  auto it = _levelCache->find(levelIndex);
  return it == _levelCache->end() ? nullptr : it->second;
}

void TowerAttackConfigSO::OnLoaded(const ConfigCheck& c) {
  challengeMode = ChallengeMode::TowerAttack;
  for (std::size_t i = 0; i < TowerAttackLevelDatas.size(); ++i) {
    auto& l = TowerAttackLevelDatas[i];
    if (!l.ContentDataSO) continue;  // a row without content keeps its index
    l.LevelIndex = static_cast<int>(i) + 1;
    l.ContentDataSO->ContentId = static_cast<int>(i) + 1;
  }
  _levelCache.reset();
  // The current level is found by a remainder over the level count.
  if (TowerAttackLevelDatas.empty()) c.Fail("TowerAttackLevelDatas", "the tower-attack level table is empty");
}

const WaveLevelData* WaveStageDataSO::GetWaveLevelData(int levelIndex) const {
  if (!_levelCache) {
    _levelCache.emplace();
    for (auto& l : WaveLevelDatas) _levelCache->try_emplace(l.LevelIndex, &l);
  }
  auto it = _levelCache->find(levelIndex);
  return it == _levelCache->end() ? nullptr : it->second;
}

void WaveStageDataSO::OnLoaded(const ConfigCheck& c) {
  for (std::size_t i = 0; i < WaveLevelDatas.size(); ++i) {
    auto& l = WaveLevelDatas[i];
    if (!l.ContentDataSO) continue;
    l.LevelIndex = static_cast<int>(i) + 1;
    l.ContentDataSO->ContentId = static_cast<int>(i) + 1;
  }
  _levelCache.reset();
  if (WaveLevelDatas.empty()) c.Fail("WaveLevelDatas", "a wave stage needs at least one level");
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
