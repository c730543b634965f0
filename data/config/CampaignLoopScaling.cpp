/*
 * Collects what the price and progression lookups need for loop scaling: the loop count, the base
 * era and the era's loop tables. The result describes the moment of the call, so it should be
 * fetched for each lookup rather than kept.
 */
#include "data/config/CampaignLoopScaling.h"

#include "data/config/ChallengeMode.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"

namespace {
// The timeline whose eras give the base rows of the loop.
constexpr int kBaseTimelineId = 5;
}  // namespace

std::optional<CampaignLoopScaling> CampaignLoopScaling::Current() {
  auto& pd = DataManager::PlayerData;
  if (!pd || !pd->LevelSaveData) return std::nullopt;
  const int n = pd->LevelSaveData->CampaignLoopAmount;
  // Before the first completed loop there is nothing to add, so callers use their plain values.
  if (n < 1) return std::nullopt;
  if (ChallengeRun::Current != ChallengeMode::None) return std::nullopt;
  auto* holder = ConfigHolder::Instance();
  if (!holder || !holder->CampaignConfigSO) return std::nullopt;
  const auto& campaign = *holder->CampaignConfigSO;
  const int eraId = pd->LevelSaveData->EraId;
  CampaignLoopScaling s;
  s.LoopAmount = n;
  // The base timeline is fixed, whatever timeline the player is on. Only the era id comes from the
  // save.
  if (auto t = campaign.GetTimelineById(kBaseTimelineId)) s.BaseEra = t->GetEraById(eraId);
  // GetConfigForEra does not return null, so Loop is null only when the campaign has no loop
  // table.
  if (campaign.CampaignLoop) s.Loop = campaign.CampaignLoop->GetConfigForEra(eraId);
  return s;
}
