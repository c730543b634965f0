/*
 * Gives the wheel's two limit points, adjusted for the current campaign loop. Both getters pass
 * their own value and a member pointer to Scaled, which reads the same field from the base and
 * loop tables.
 */
#include "data/config/ItemDataSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"
#include "engine/reflect/FieldCodecs.h"

namespace {
// Falls back in steps: no scaling gives the own value, no base table puts the own value in its
// place, no loop table gives the base. With base 10, loop value 3 and LoopAmount 2 the result is
// 10 + 2 * 3 = 16.
float Scaled(const ItemDataSO* self, float own, float ItemDataSO::*field) {
  auto s = CampaignLoopScaling::Current();
  if (!s) return own;
  const auto t = s->TablesOf(self, &EraDataSO::ItemConfig, &CampaignLoopEraConfig::ItemData);
  const float base = t.base ? t.base->*field : own;
  if (!t.loop) return base;
  return base + static_cast<float>(s->LoopAmount) * (t.loop->*field);
}
}  // namespace

float ItemDataSO::MaxFireRatePoint() const { return Scaled(this, _maxFireRatePoint, &ItemDataSO::_maxFireRatePoint); }
float ItemDataSO::MaxFireRangePoint() const {
  return Scaled(this, _maxFireRangePoint, &ItemDataSO::_maxFireRangePoint);
}

// ---------------------------------------------------------------- field tables

void ItemDataSO::Fields(eng::FieldTable<ItemDataSO>& t) {
  ENG_FIELD_LIST(t, _maxFireRatePoint, _maxFireRangePoint);
  // Both default to 0, which OnLoaded reports, so the content has to supply them.
  t.Require("_maxFireRatePoint", "_maxFireRangePoint");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(ItemDataSO);
