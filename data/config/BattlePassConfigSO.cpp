/*
 * Answers questions about battle pass seasons: the milestones and rewards of one season, and which
 * season is current, next or previous. Milestone queries scan the season's list, while
 * GetSessionById goes through a map built on first use. The OnLoaded checks reject data the
 * queries could not answer clearly, such as repeated levels or repeated season ids. The field
 * tables at the end also cover the arena pass.
 */
#include "data/config/BattlePassConfigSO.h"

#include <algorithm>
#include <set>

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"

// The returned pointer goes into the milestone list and is valid only while that list stays
// unchanged.
const BPMilestoneData* BattlePassSessionSO::GetMilestoneByLevel(int level) const {
  for (auto& m : BPMilestoneDataList)
    if (m.Level == level) return &m;
  return nullptr;
}
int BattlePassSessionSO::GetRequiredExpForLevel(int level) const {
  auto* m = GetMilestoneByLevel(level);
  // -1 cannot be mistaken for a real amount, because validation demands experience above 0.
  return m ? m->Exp : -1;
}
const RewardItem* BattlePassSessionSO::GetBasicReward(int level) const {
  auto* m = GetMilestoneByLevel(level);
  // Null both for an unknown level and for a milestone that has no reward set.
  return m && m->BasicReward ? &*m->BasicReward : nullptr;
}
const RewardItem* BattlePassSessionSO::GetPremiumReward(int level) const {
  auto* m = GetMilestoneByLevel(level);
  return m && m->PremiumReward ? &*m->PremiumReward : nullptr;
}
bool BattlePassSessionSO::HasBasicReward(int level) const {
  auto* r = GetBasicReward(level);
  // A reward can be present with type None; GetBasicReward still returns it, but here it counts as
  // no reward.
  return r && r->RewardType != RewardType::None;
}
bool BattlePassSessionSO::HasPremiumReward(int level) const {
  auto* r = GetPremiumReward(level);
  return r && r->RewardType != RewardType::None;
}
int BattlePassSessionSO::GetMaxLevel() const {
  // Starts at 0, so an empty list gives 0. This is the highest level number, not a count: levels 0
  // to 29 give 29.
  int best = 0;
  for (auto& m : BPMilestoneDataList) best = std::max(best, m.Level);
  return best;
}
int BattlePassSessionSO::GetTotalRequiredExp() const {
  // Each milestone's Exp is its own share, so the season's total is the plain sum: 100, 150 and
  // 200 make 450.
  int sum = 0;
  for (auto& m : BPMilestoneDataList) sum += m.Exp;
  return sum;
}
std::vector<int> BattlePassSessionSO::GetLevelsWithBasicReward() const {
  std::vector<int> out;
  for (auto& m : BPMilestoneDataList)
    if (m.BasicReward && m.BasicReward->RewardType != RewardType::None) out.push_back(m.Level);
  return out;
}
std::vector<int> BattlePassSessionSO::GetLevelsWithPremiumReward() const {
  std::vector<int> out;
  for (auto& m : BPMilestoneDataList)
    if (m.PremiumReward && m.PremiumReward->RewardType != RewardType::None) out.push_back(m.Level);
  return out;
}
bool BattlePassSessionSO::ValidateMilestoneData() const {
  if (BPMilestoneDataList.empty()) return false;
  std::set<int> seen;
  // The insert doubles as the duplicate test, since its `second` is false for a level already
  // seen. Levels may have gaps and come in any order.
  for (auto& m : BPMilestoneDataList)
    if (m.Level < 0 || !seen.insert(m.Level).second || m.Exp <= 0) return false;
  return true;
}
void BattlePassSessionSO::OnLoaded(const ConfigCheck& c) const {
  // Pass progress divides gained experience by each milestone's experience.
  if (!ValidateMilestoneData())
    c.Fail("BPMilestoneDataList", "needs milestones with distinct levels of 0 or more and experience above 0");
  if (Duration <= 0) c.Fail("Duration", "a season must last at least one day");
}

void BattlePassConfigSO::RefreshCache() const {
  // Replaces any earlier map with an empty one, so sessions no longer in the list drop out.
  sessionById.emplace();
  for (auto& s : SessionList)
    if (s) (*sessionById)[s->SessionID] = s;  // the last session of an id wins
}
std::shared_ptr<BattlePassSessionSO> BattlePassConfigSO::GetSessionById(int sessionId) const {
  // Only the first call builds the map; later changes to SessionList need a RefreshCache to show
  // up here.
  if (!sessionById) RefreshCache();
  auto it = sessionById->find(sessionId);
  return it == sessionById->end() ? nullptr : it->second;
}
std::shared_ptr<BattlePassSessionSO> BattlePassConfigSO::GetCurrentSession() const {
  const int id = DataManager::GetCurrentBattlePassSession();
  // -1 stands for no stored season and falls back to the first. A stored id that matches no season
  // gives null, not the first.
  if (id != -1) return GetSessionById(id);
  return GetFirstSession();
}
bool BattlePassConfigSO::HasSession(int sessionId) const {
  return std::any_of(SessionList.begin(), SessionList.end(), [&](auto& s) { return s && s->SessionID == sessionId; });
}
std::shared_ptr<BattlePassSessionSO> BattlePassConfigSO::GetNextSession(int currentSessionId) const {
  // Next means the following place in the list, not the next higher id: with ids 3, 1, 2 the
  // season after 3 is 1. The last season and an unknown id both give null.
  for (std::size_t i = 0; i < SessionList.size(); ++i)
    if (SessionList[i] && SessionList[i]->SessionID == currentSessionId)
      return i + 1 < SessionList.size() ? SessionList[i + 1] : nullptr;
  return nullptr;
}
std::shared_ptr<BattlePassSessionSO> BattlePassConfigSO::GetPreviousSession(int currentSessionId) const {
  for (std::size_t i = 0; i < SessionList.size(); ++i)
    if (SessionList[i] && SessionList[i]->SessionID == currentSessionId) return i > 0 ? SessionList[i - 1] : nullptr;
  return nullptr;
}
std::vector<int> BattlePassConfigSO::GetAllSessionIds() const {
  std::vector<int> out;
  for (auto& s : SessionList)
    if (s) out.push_back(s->SessionID);
  return out;
}
IAPCategory BattlePassConfigSO::GetCurrentPremiumPassIAP() const {
  auto s = GetCurrentSession();
  // No current season reads as None, the same answer as a season without a purchase.
  return s ? s->IAPPremiumPass : IAPCategory::None;
}
IAPCategory BattlePassConfigSO::GetPremiumPassIAP(int sessionId) const {
  auto s = GetSessionById(sessionId);
  return s ? s->IAPPremiumPass : IAPCategory::None;
}
int BattlePassConfigSO::GetTotalLevelsAllSessions() const {
  int n = 0;
  for (auto& s : SessionList)
    if (s) n += s->GetTotalLevels();
  return n;
}
bool BattlePassConfigSO::ValidateConfigData() const {
  if (SessionList.empty()) return false;
  std::set<int> ids;
  // The null test must stay first, as the two after it dereference the session.
  for (auto& s : SessionList)
    if (!s || !ids.insert(s->SessionID).second || !s->ValidateMilestoneData()) return false;
  return true;
}
void BattlePassConfigSO::OnLoaded(const ConfigCheck& c) const {
  // Also fails when a season's own milestones are invalid, not only for the causes the message
  // names.
  if (!ValidateConfigData()) c.Fail("SessionList", "needs at least one season, each set and with its own id");
}

// ---------------------------------------------------------------- field tables

void BPMilestoneData::Fields(eng::FieldTable<BPMilestoneData>& t) {
  ENG_FIELD_LIST(t, Level, Exp, BasicReward, PremiumReward);
}

void BattlePassSessionSO::Fields(eng::FieldTable<BattlePassSessionSO>& t) {
  ENG_FIELD_LIST(t, SessionID, IAPPremiumPass, Duration, BPMilestoneDataList, BattlePassBanner, AnouncementBackground);
  t.Require("SessionID", "IAPPremiumPass", "Duration", "BPMilestoneDataList");
}

void BattlePassConfigSO::Fields(eng::FieldTable<BattlePassConfigSO>& t) {
  ENG_FIELD_LIST(t, PremiumExtraCards, SessionList);
}

void ArenaPassMilestone::Fields(eng::FieldTable<ArenaPassMilestone>& t) {
  ENG_FIELD_LIST(t, FloorLevel, BasicRewards, PremiumRewards);
}

void ArenaPassConfigSO::Fields(eng::FieldTable<ArenaPassConfigSO>& t) {
  ENG_FIELD_LIST(t, Milestones);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(BattlePassSessionSO);
DOVALETH_CONFIG_READER(BattlePassConfigSO);
DOVALETH_CONFIG_READER(ArenaPassConfigSO);
