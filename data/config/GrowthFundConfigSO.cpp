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

// ---------------------------------------------------------------- load check

void GrowthFundDataSO::OnLoaded(const ConfigCheck& c) const {
  if (FundID.empty()) c.Fail("FundID", "a fund needs its key");
  // The milestone rows tell an era fund from a challenge fund by these words in the key; a key
  // with neither would show an untranslated placeholder on every row.
  if (FundID.find("Era") == std::string::npos && FundID.find("Challenge") == std::string::npos)
    c.Fail("FundID", "'" + FundID + "' names neither \"Era\" nor \"Challenge\"");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(GrowthFundDataSO);
DOVALETH_CONFIG_READER(GrowthFundConfigSO);
