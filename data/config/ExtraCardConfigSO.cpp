#include "data/config/ExtraCardConfigSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"

const Price* ExtraCardConfigSO::GetPriceForLevelRaw(int level) const {
  if (LevelPrices.empty()) return nullptr;
  for (auto& row : LevelPrices)
    if (row.Level == level) return &row.Price;
  const ExtraCardLevelPrice* best = nullptr;
  for (auto& row : LevelPrices)
    if (row.Level <= level && (!best || row.Level > best->Level)) best = &row;
  return best ? &best->Price : nullptr;
}

std::optional<Price> ExtraCardConfigSO::GetPriceForLevel(int level) const {
  const Price* own = GetPriceForLevelRaw(level);
  if (!own) return std::nullopt;
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  const auto t = s->TablesOf(this, &EraDataSO::ExtraCardConfig, &CampaignLoopEraConfig::ExtraCard);
  const Price* base = own;
  if (t.base)
    if (auto* b = t.base->GetPriceForLevelRaw(level)) base = b;
  if (!t.loop) return *own;
  const Price* loop = t.loop->GetPriceForLevelRaw(level);
  if (!loop) return *own;
  return CampaignLoopScaling::Scale(*base, *loop, s->LoopAmount);
}

bool ExtraCardConfigSO::CanAfford(int level, int currentCash) const {
  auto p = GetPriceForLevel(level);
  return p && currentCash >= p->Cash;
}

void ExtraCardConfigSO::SyncChallengeTokenWithCash() {
  for (auto& row : LevelPrices) row.Price.ChallengeToken = row.Price.Cash;
}

void ExtraCardConfigSO::OnValidate() {
  for (std::size_t i = 0; i < LevelPrices.size(); ++i) LevelPrices[i].Level = static_cast<int>(i) + 1;
}

// ---------------------------------------------------------------- field tables

void ExtraCardLevelPrice::Fields(eng::FieldTable<ExtraCardLevelPrice>& t) {
  ENG_FIELD_LIST(t, Level, Price);
}

void ExtraCardConfigSO::Fields(eng::FieldTable<ExtraCardConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelPrices);
}
