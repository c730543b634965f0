#include "data/config/ItemDataSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"

namespace {
float Scaled(const ItemDataSO* self, float own, float ItemDataSO::*field) {
  auto s = CampaignLoopScaling::Current();
  if (!s) return own;
  float base = own;
  if (s->BaseEra && s->BaseEra->ItemConfig && s->BaseEra->ItemConfig.get() != self)
    base = (*s->BaseEra->ItemConfig).*field;
  auto table = s->Loop ? s->Loop->ItemData : nullptr;
  if (!table || table.get() == self) return base;
  return base + static_cast<float>(s->LoopAmount) * ((*table).*field);
}
}  // namespace

float ItemDataSO::MaxFireRatePoint() const { return Scaled(this, _maxFireRatePoint, &ItemDataSO::_maxFireRatePoint); }
float ItemDataSO::MaxFireRangePoint() const {
  return Scaled(this, _maxFireRangePoint, &ItemDataSO::_maxFireRangePoint);
}
