/*
 * Keeps seasons, milestones and arena-pass rows as plain loaded data with lookups over them. A
 * BattlePassConfigSO shares ownership of its sessions, while a session holds its milestone rows by
 * value. Row lookups hand out raw pointers into those vectors, and session lookups hand out shared
 * pointers, with null standing for no match in HasLevel and HasNextSession. The arena pass is a
 * separate table keyed by floor and has no lookups of its own.
 */
#pragma once
// Battle-pass seasons with their milestones, and the arena pass by tower-attack floor.
#include <map>
#include <memory>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/IAPProductSO.h"

// A milestone row has no AssetType and no reader of its own, because it is stored by value inside
// its session.
struct BPMilestoneData {
  std::int32_t Level = 0;
  std::int32_t Exp = 0;
  // Unset means the level pays nothing on this track, which is different from a reward with a zero
  // amount.
  std::optional<RewardItem> BasicReward;
  std::optional<RewardItem> PremiumReward;
  static void Fields(eng::FieldTable<BPMilestoneData>& t);
};

struct BattlePassSessionSO {
  static constexpr const char* AssetType = "BattlePassSessionSO";
  std::int32_t SessionID = 0;
  IAPCategory IAPPremiumPass = IAPCategory::None;
  std::int32_t Duration = 0;
  std::vector<BPMilestoneData> BPMilestoneDataList;
  AssetAddress BattlePassBanner;
  AssetAddress AnouncementBackground;
  static void Fields(eng::FieldTable<BattlePassSessionSO>& t);

  // The pointer refers into BPMilestoneDataList, so it lasts only while the session lives and the
  // list is not resized or replaced.
  const BPMilestoneData* GetMilestoneByLevel(int level) const;
  bool HasLevel(int level) const { return GetMilestoneByLevel(level) != nullptr; }
  int GetRequiredExpForLevel(int level) const;
  const RewardItem* GetBasicReward(int level) const;
  const RewardItem* GetPremiumReward(int level) const;
  bool HasBasicReward(int level) const;
  bool HasPremiumReward(int level) const;
  int GetMaxLevel() const;
  // This is the number of rows, not the highest level: rows for levels 1, 2 and 5 give 3.
  int GetTotalLevels() const { return static_cast<int>(BPMilestoneDataList.size()); }
  int GetTotalRequiredExp() const;
  std::vector<int> GetLevelsWithBasicReward() const;
  std::vector<int> GetLevelsWithPremiumReward() const;
  bool ValidateMilestoneData() const;
  void OnLoaded(const ConfigCheck& c) const;
};

struct BattlePassConfigSO {
  static constexpr const char* AssetType = "BattlePassConfigSO";
  std::int32_t PremiumExtraCards = 0;
  // Order matters: GetFirstSession and GetLastSession go by position in this list, not by
  // SessionID.
  std::vector<std::shared_ptr<BattlePassSessionSO>> SessionList;
  static void Fields(eng::FieldTable<BattlePassConfigSO>& t);

  std::shared_ptr<BattlePassSessionSO> GetSessionById(int sessionId) const;
  void RefreshCache() const;
  std::shared_ptr<BattlePassSessionSO> GetCurrentSession() const;
  // Null for an empty list, and also when the front entry itself is unset, so callers must test
  // the result.
  std::shared_ptr<BattlePassSessionSO> GetFirstSession() const {
    return SessionList.empty() ? nullptr : SessionList.front();
  }
  std::shared_ptr<BattlePassSessionSO> GetLastSession() const {
    return SessionList.empty() ? nullptr : SessionList.back();
  }
  bool HasSession(int sessionId) const;
  std::shared_ptr<BattlePassSessionSO> GetNextSession(int currentSessionId) const;
  bool HasNextSession(int currentSessionId) const { return GetNextSession(currentSessionId) != nullptr; }
  std::shared_ptr<BattlePassSessionSO> GetPreviousSession(int currentSessionId) const;
  int GetTotalSessions() const { return static_cast<int>(SessionList.size()); }
  std::vector<int> GetAllSessionIds() const;
  IAPCategory GetCurrentPremiumPassIAP() const;
  IAPCategory GetPremiumPassIAP(int sessionId) const;
  int GetTotalLevelsAllSessions() const;
  bool ValidateConfigData() const;
  void OnLoaded(const ConfigCheck& c) const;

 private:
  // Mutable so that const methods can fill it. The optional keeps "not built yet" apart from
  // "built, but with no sessions".
  mutable std::optional<std::map<int, std::shared_ptr<BattlePassSessionSO>>> sessionById;
};

struct ArenaPassMilestone {
  std::int32_t FloorLevel = 0;
  // Unlike a battle-pass milestone, a floor can pay several rewards on each track, and an empty
  // list means none.
  std::vector<RewardItem> BasicRewards;
  std::vector<RewardItem> PremiumRewards;
  static void Fields(eng::FieldTable<ArenaPassMilestone>& t);
};

struct ArenaPassConfigSO {
  static constexpr const char* AssetType = "ArenaPassConfigSO";
  std::vector<ArenaPassMilestone> Milestones;
  static void Fields(eng::FieldTable<ArenaPassConfigSO>& t);
};

DOVALETH_CONFIG_READER_EXTERN(BattlePassSessionSO);
DOVALETH_CONFIG_READER_EXTERN(BattlePassConfigSO);
DOVALETH_CONFIG_READER_EXTERN(ArenaPassConfigSO);
