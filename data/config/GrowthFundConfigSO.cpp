#include "data/config/GrowthFundConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void FundMilestone::Fields(eng::FieldTable<FundMilestone>& t) {
  ENG_FIELD_LIST(t, MilestoneID, TargetValue, FreeReward, PremiumRewards);
}

void GrowthFundDataSO::Fields(eng::FieldTable<GrowthFundDataSO>& t) {
  ENG_FIELD_LIST(t, FundID, IAPCategory, TriggerType, TargetTimelineIDs, Milestones);
  t.Require("FundID", "IAPCategory", "TriggerType", "Milestones");
}

void GrowthFundConfigSO::Fields(eng::FieldTable<GrowthFundConfigSO>& t) {
  ENG_FIELD_LIST(t, EraFundData, ChallengeFundData);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(GrowthFundDataSO);
DOVALETH_CONFIG_READER(GrowthFundConfigSO);
