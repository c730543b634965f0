/*
 * Finds the price of an extra card for a level and adjusts it to the current campaign loop.
 * GetPriceForLevelRaw picks the row, GetPriceForLevel scales it, and CanAfford judges by the
 * scaled price.
 */
#include "data/config/ExtraCardConfigSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"
#include "engine/reflect/FieldCodecs.h"

const Price* ExtraCardConfigSO::GetPriceForLevelRaw(int level) const {
  if (LevelPrices.empty()) return nullptr;
  for (auto& row : LevelPrices)
    if (row.Level == level) return &row.Price;
  // No exact row: with rows 1, 2 and 3, level 7 takes row 3, and level 0 finds nothing.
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
  const auto r = s->RowsOf(this, own, &EraDataSO::ExtraCardConfig, &CampaignLoopEraConfig::ExtraCard,
                           [&](const ExtraCardConfigSO& t) { return t.GetPriceForLevelRaw(level); });
  // Without a loop row the price stays this table's own, unscaled.
  if (!r.loop) return *own;
  return s->Scale(*r.base, *r.loop);
}

bool ExtraCardConfigSO::CanAfford(int level, int currentCash) const {
  auto p = GetPriceForLevel(level);
  // A level without a price cannot be afforded, whatever the cash. Cash is the one currency
  // compared here.
  return p && currentCash >= p->Cash;
}

void ExtraCardConfigSO::SyncChallengeTokenWithCash() {
  for (auto& row : LevelPrices) row.Price.ChallengeToken = row.Price.Cash;
}

void ExtraCardConfigSO::OnValidate() {
  // Levels count from 1 and replace the numbers stored in the asset.
  for (std::size_t i = 0; i < LevelPrices.size(); ++i) LevelPrices[i].Level = static_cast<int>(i) + 1;
}

// ---------------------------------------------------------------- field tables

void ExtraCardLevelPrice::Fields(eng::FieldTable<ExtraCardLevelPrice>& t) {
  ENG_FIELD_LIST(t, Level, Price);
}

void ExtraCardConfigSO::Fields(eng::FieldTable<ExtraCardConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelPrices);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(ExtraCardConfigSO);
