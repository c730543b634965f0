#pragma once
// The run HUD's configuration for tests and the benchmark: two timelines of one era each (the
// first is the tutorial's) sharing one capacity table, and an empty run variable.
#include <memory>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/GamePlayVariable.h"

namespace hud_test {

inline void SetUpCampaign(ConfigHolder& holder, const std::shared_ptr<EvolutionConfigSO>& evolution) {
  holder.CampaignConfigSO = std::make_shared<CampaignConfigSO>();
  for (int t = 0; t < 2; ++t) {
    auto era = std::make_shared<EraDataSO>();
    era->EvolutionConfig = evolution;
    auto timeline = std::make_shared<TimelineDataSO>();
    timeline->Eras.push_back(era);
    timeline->OnValidate();
    holder.CampaignConfigSO->Timelines.push_back(timeline);
  }
  holder.CampaignConfigSO->OnValidate();
  holder.GamePlayVariable = std::make_shared<GamePlayVariable>();
  holder.GamePlayVariable->EvolutionVariable = std::make_shared<EvolutionVariable>();
}

}  // namespace hud_test
