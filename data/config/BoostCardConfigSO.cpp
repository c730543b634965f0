/*
 * Finds the price of a card boost from its level and star, then grows it when campaign-loop
 * scaling applies. GetPriceForLevelRaw reads this table alone, GetPriceForLevel adds the loop
 * increments on top, and CanAfford builds on the scaled price. OnValidate numbers the rows and
 * drops the level lookup, so it must run after the rows change and before prices are asked for.
 */
#include "data/config/BoostCardConfigSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"
#include "engine/reflect/FieldCodecs.h"

// The result points into LevelPrices and is valid only while that table stays unchanged.
const Price* BoostCardConfigSO::GetPriceForLevelRaw(int level, int currentStar) const {
  if (LevelPrices.empty()) return nullptr;
  if (auto* row = _levelPriceCache.Find(LevelPrices, level, [](const BoostCardLevelPrice& r) { return r.Level; })) {
    auto& prices = row->Prices;
    // A star outside the list, negative ones included, takes the row's last price: with 3 prices,
    // star 5 gives the third. A matching row without prices gives null and does not fall back to a
    // lower level.
    if (currentStar >= 0 && currentStar < static_cast<int>(prices.size()))
      return &prices[static_cast<std::size_t>(currentStar)];
    return prices.empty() ? nullptr : &prices.back();
  }
  // No row has this level, so the nearest lower one stands in with its last price, whatever the
  // star. With levels 1 to 3, level 7 gets the last price of level 3, while level 0 gets null.
  const BoostCardLevelPrice* best = nullptr;
  for (auto& row : LevelPrices)
    if (row.Level < level && (!best || row.Level > best->Level)) best = &row;
  if (!best || best->Prices.empty()) return nullptr;
  return &best->Prices.back();
}

std::optional<Price> BoostCardConfigSO::GetPriceForLevel(int level, int currentStar) const {
  // Without a price of its own the table gives none, even if the base era or the loop table has
  // one.
  const Price* own = GetPriceForLevelRaw(level, currentStar);
  if (!own) return std::nullopt;
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  // The same raw lookup runs on the base era's table and the loop table. With base cash 100, loop
  // cash 20 and 3 loops the result is 160.
  const auto r = s->RowsOf(this, own, &EraDataSO::BoostCardConfig, &CampaignLoopEraConfig::BoostCard,
                           [&](const BoostCardConfigSO& t) { return t.GetPriceForLevelRaw(level, currentStar); });
  // Without a loop row the table's own price is returned, even when a base-era row was found.
  if (!r.loop) return *own;
  return s->Scale(*r.base, *r.loop);
}

bool BoostCardConfigSO::CanAfford(int level, int currentStar, int currentCash) const {
  auto p = GetPriceForLevel(level, currentStar);
  // Only Cash is compared, and a missing price counts as not affordable.
  return p && currentCash >= p->Cash;
}

void BoostCardConfigSO::SyncChallengeTokenWithCash() {
  // Row levels stay as they are, so the level lookup needs no reset here.
  for (auto& row : LevelPrices)
    for (auto& p : row.Prices) p.ChallengeToken = p.Cash;
}

void BoostCardConfigSO::OnValidate() {
  // Position decides the level and overwrites the loaded value: the third row becomes level 3. The
  // lookup is keyed by Level, so it has to be dropped afterwards.
  for (std::size_t i = 0; i < LevelPrices.size(); ++i) LevelPrices[i].Level = static_cast<int>(i) + 1;
  _levelPriceCache.Reset();
}

// ---------------------------------------------------------------- field tables

void BoostCardLevelPrice::Fields(eng::FieldTable<BoostCardLevelPrice>& t) {
  ENG_FIELD_LIST(t, Level, Prices);
}

void BoostCardConfigSO::Fields(eng::FieldTable<BoostCardConfigSO>& t) {
  ENG_FIELD_LIST(t, LevelPrices);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(BoostCardConfigSO);
