/*
 * Describes the tower-attack and wave-defence challenges and finds their levels, stages and
 * content. ChallengeConfigSO holds the entries through their common base and returns one by mode,
 * cast to the wanted type. From there a tower goes straight to its levels, while wave defence goes
 * through a stage first. Indices are given by the OnLoaded methods and lookups are built on first
 * use, so loading must be finished before the first query.
 */
#pragma once
// The two side modes: one entry per challenge, each with its map, tables and levels.
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/config/EraDataSO.h"
#include "data/config/RowLookup.h"
#include "data/config/ChallengeMode.h"

// The virtual destructor makes the type polymorphic, which the dynamic cast in GetChallengeData
// needs.
struct ChallengeDataSO {
  static constexpr const char* AssetType = "ChallengeDataSO";
  // For the two derived types this is set in OnLoaded, whatever value was read.
  ChallengeMode challengeMode = ChallengeMode::None;
  std::int32_t TimelineUnlock = 0;
  std::int32_t EraUnlock = 0;
  virtual ~ChallengeDataSO() = default;
  static void Fields(eng::FieldTable<ChallengeDataSO>& t);
};

// The level rows of a challenge table (rows with LevelIndex and ContentDataSO): numbered from 1
// by position when loaded, then looked up by index through a lookup built on first use.
template <typename Row>
class ChallengeLevelTable {
 public:
  // Const, though the first call may build the lookup. The result points into the caller's rows,
  // so the same vector must be passed each time.
  const Row* Find(const std::vector<Row>& rows, int levelIndex) const {
    return cache_.Find(rows, levelIndex, [](const Row& l) { return l.LevelIndex; });
  }
  std::shared_ptr<ContentDataSO> ContentOf(const std::vector<Row>& rows, int levelIndex) const {
    auto* l = Find(rows, levelIndex);
    // Null covers both an unknown level and a level without content.
    return l ? l->ContentDataSO : nullptr;
  }
  // A row without content keeps its index; the current level is found by a remainder over
  // the level count, so an empty table fails naming `field`.
  void Renumber(std::vector<Row>& rows, const ConfigCheck& c, const char* field, const char* emptyProblem) {
    // With content in rows 1 and 3 only, those get 1 and 3, and row 2 keeps its loaded LevelIndex.
    // ContentId is written into the content object itself, so content shared by two rows ends up
    // with the later row's number.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto& l = rows[i];
      if (!l.ContentDataSO) continue;
      l.LevelIndex = static_cast<int>(i) + 1;
      l.ContentDataSO->ContentId = static_cast<int>(i) + 1;
    }
    // Lookups made before this point may hold the old indices.
    cache_.Reset();
    if (rows.empty()) c.Fail(field, emptyProblem);
  }

 private:
  RowLookup<int> cache_;
};

struct TowerAttackLevelDataSO {
  std::int32_t LevelIndex = 0;
  // The leading :: names the global type, because the member of the same name hides it inside the
  // struct.
  std::shared_ptr<::ContentDataSO> ContentDataSO;
  std::vector<RewardItem> RewardItems;
  static void Fields(eng::FieldTable<TowerAttackLevelDataSO>& t);
};

struct TowerAttackLoopConfigSO {
  static constexpr const char* AssetType = "TowerAttackLoopConfigSO";
  // When unset, GetRewardOverLevel returns an empty list.
  std::optional<TowerAttackLevelDataSO> BaseLevel;
  std::vector<RewardItem> AdditionalRewards;
  std::int32_t BaseChallengeToken = 5;
  std::int32_t ChallengeTokens = 0;
  std::int32_t CharacterDamageIncrease = 0;
  std::int32_t BaseBossHp = 0;
  std::int32_t BossHpIncrease = 0;
  static void Fields(eng::FieldTable<TowerAttackLoopConfigSO>& t);

  // Linear growth: a base of 1000 with an increase of 250 gives 2000 at overLevel 4, and the plain
  // base at 0.
  int GetBossHealthByOverLevel(int overLevel) const { return BaseBossHp + overLevel * BossHpIncrease; }
  // With the default base of 5 and 3 tokens per step, overLevel 2 gives 11.
  int GetChallengeTokenByOverLevel(int overLevel) const { return BaseChallengeToken + overLevel * ChallengeTokens; }
  // Takes the display level, not overLevel, and has no base term: an increase of 2 gives 20 at
  // display level 10.
  int GetCharacterDamageBonusByDisplayLevel(int displayLevel) const { return displayLevel * CharacterDamageIncrease; }
  // The base level's rewards and the additional rewards times overLevel, merged by kind.
  std::vector<RewardItem> GetRewardOverLevel(int overLevel) const;
};

// One tower entry with its own map, economy tables and levels. These pointers can be unset, as
// only the level list is marked as required.
struct TowerAttackConfigSO : ChallengeDataSO {
  static constexpr const char* AssetType = "TowerAttackConfigSO";
  using BaseAsset = ChallengeDataSO;
  std::shared_ptr<::MapDataSO> MapDataSO;
  std::shared_ptr<::TurntableDataSO> TurntableDataSO;
  std::vector<TowerAttackLevelDataSO> TowerAttackLevelDatas;
  std::shared_ptr<TowerAttackLoopConfigSO> TowerAttackLoopConfig;
  std::shared_ptr<CharacterListDataSO> CharacterList;
  std::shared_ptr<EvolutionConfigSO> EvolutionConfig;
  std::shared_ptr<ExtraCardConfigSO> ExtraCardConfig;
  std::shared_ptr<BoostCardConfigSO> BoostCardConfig;
  std::shared_ptr<IncomeConfigSO> IncomeConfig;
  std::shared_ptr<ItemDataSO> ItemConfig;
  static void Fields(eng::FieldTable<TowerAttackConfigSO>& t);

  // The pointer refers into TowerAttackLevelDatas, or is null when no row has that index.
  const TowerAttackLevelDataSO* GetTowerAttackLevelData(int levelIndex) const {
    return _levelCache.Find(TowerAttackLevelDatas, levelIndex);
  }
  std::shared_ptr<ContentDataSO> GetContentData(int levelIndex) const {
    return _levelCache.ContentOf(TowerAttackLevelDatas, levelIndex);
  }
  void OnLoaded(const ConfigCheck& c);

 private:
  ChallengeLevelTable<TowerAttackLevelDataSO> _levelCache;
};

// Has the LevelIndex and ContentDataSO members that ChallengeLevelTable works on, so both modes
// share its numbering and lookup.
struct WaveLevelData {
  std::int32_t LevelIndex = 0;
  std::shared_ptr<::ContentDataSO> ContentDataSO;
  std::vector<RewardItem> RewardItems;
  static void Fields(eng::FieldTable<WaveLevelData>& t);
};

// A stage carries its own map and tables, so two stages of one wave-defence entry can differ in
// them.
struct WaveStageDataSO {
  static constexpr const char* AssetType = "WaveStageDataSO";
  // Written by WaveDefenseConfigSO::OnLoaded from the stage's position, not by the stage itself.
  std::int32_t StageIndex = 0;
  std::shared_ptr<::MapDataSO> MapDataSO;
  std::shared_ptr<::TurntableDataSO> TurntableDataSO;
  std::vector<WaveLevelData> WaveLevelDatas;
  std::shared_ptr<CharacterListDataSO> CharacterList;
  std::shared_ptr<EvolutionConfigSO> EvolutionConfig;
  std::shared_ptr<ExtraCardConfigSO> ExtraCardConfig;
  std::shared_ptr<BoostCardConfigSO> BoostCardConfig;
  std::shared_ptr<IncomeConfigSO> IncomeConfig;
  std::shared_ptr<ItemDataSO> ItemConfig;
  static void Fields(eng::FieldTable<WaveStageDataSO>& t);

  const WaveLevelData* GetWaveLevelData(int levelIndex) const { return _levelCache.Find(WaveLevelDatas, levelIndex); }
  std::shared_ptr<ContentDataSO> GetContentData(int levelIndex) const {
    return _levelCache.ContentOf(WaveLevelDatas, levelIndex);
  }
  void OnLoaded(const ConfigCheck& c) {
    // Numbers the levels within this stage, so each stage starts again at 1.
    _levelCache.Renumber(WaveLevelDatas, c, "WaveLevelDatas", "a wave stage needs at least one level");
  }

 private:
  ChallengeLevelTable<WaveLevelData> _levelCache;
};

struct WaveDefenseConfigSO : ChallengeDataSO {
  static constexpr const char* AssetType = "WaveDefenseConfigSO";
  using BaseAsset = ChallengeDataSO;
  std::vector<std::shared_ptr<WaveStageDataSO>> Campaigns;
  static void Fields(eng::FieldTable<WaveDefenseConfigSO>& t);

  std::shared_ptr<WaveStageDataSO> GetWaveStageData(int stageIndex) const;
  // Level numbers repeat between stages, so both indices are needed. An unknown stage, an unknown
  // level or a level without content gives null.
  std::shared_ptr<ContentDataSO> GetWaveContentData(int stageIndex, int levelIndex) const {
    auto s = GetWaveStageData(stageIndex);
    return s ? s->GetContentData(levelIndex) : nullptr;
  }
  void OnLoaded(const ConfigCheck& c);

 private:
  // Keyed by StageIndex and reset in OnLoaded once the stages have their numbers.
  RowLookup<int> _campaignCache;
};

// Lists the concrete types behind a ChallengeDataSO entry; a new kind of challenge belongs here
// too. The specialization stands before the readers because C++ requires it to be declared before
// a use that would instantiate the general template.
template <>
struct ConfigDerivedAssets<ChallengeDataSO> {
  using Types = std::tuple<TowerAttackConfigSO*, WaveDefenseConfigSO*>;
};

struct ChallengeConfigSO {
  static constexpr const char* AssetType = "ChallengeConfigSO";
  std::vector<std::shared_ptr<ChallengeDataSO>> Challenges;
  static void Fields(eng::FieldTable<ChallengeConfigSO>& t);

  // The entry of that mode when it is of the asked kind, else null.
  template <typename T = ChallengeDataSO>
  std::shared_ptr<T> GetChallengeData(ChallengeMode mode) const {
    // The key is the mode that the entries' OnLoaded methods set, so those must have run before
    // the first call builds the lookup.
    auto* entry = _challengeCache.Find(Challenges, mode, [](const std::shared_ptr<ChallengeDataSO>& c) {
      return c ? std::optional<ChallengeMode>(c->challengeMode) : std::nullopt;  // unset entries skipped
    });
    if (!entry) return nullptr;
    // A mode asked for with the wrong type gives null: TowerAttack with WaveDefenseConfigSO finds
    // the entry, but the cast fails.
    return std::dynamic_pointer_cast<T>(*entry);
  }

 private:
  // Nothing in this struct resets the lookup, so Challenges and their modes should stay unchanged
  // after the first query.
  RowLookup<ChallengeMode> _challengeCache;
};

DOVALETH_CONFIG_READER_EXTERN(ChallengeDataSO);
DOVALETH_CONFIG_READER_EXTERN(TowerAttackLoopConfigSO);
DOVALETH_CONFIG_READER_EXTERN(TowerAttackConfigSO);
DOVALETH_CONFIG_READER_EXTERN(WaveStageDataSO);
DOVALETH_CONFIG_READER_EXTERN(WaveDefenseConfigSO);
DOVALETH_CONFIG_READER_EXTERN(ChallengeConfigSO);
