#include "data/config/HeroListDataSO.h"

#include "data/config/CampaignLoopSO.h"
#include "data/config/CampaignLoopScaling.h"
#include "data/config/EraDataSO.h"

const UpgradeInfo* HeroTuple::GetHeroUpgradeInfoByLevelRaw(int level) const {
  if (!_heroUpgradeLookup) {
    _heroUpgradeLookup.emplace();
    for (auto& row : UpgradeInfoList) (*_heroUpgradeLookup)[row.Level] = &row;
  }
  auto it = _heroUpgradeLookup->find(level);
  return it == _heroUpgradeLookup->end() ? nullptr : it->second;
}

std::optional<UpgradeInfo> HeroTuple::GetHeroUpgradeInfoByLevel(int level) const {
  const UpgradeInfo* own = GetHeroUpgradeInfoByLevelRaw(level);
  if (!own || own->Level == 0) return std::nullopt;
  auto s = CampaignLoopScaling::Current();
  if (!s) return *own;
  const UpgradeInfo* base = own;
  if (s->BaseEra && s->BaseEra->HeroList)
    if (auto* tuple = s->BaseEra->HeroList->GetHeroTupleById(ID))
      if (auto* b = tuple->GetHeroUpgradeInfoByLevelRaw(level); b && b->Level != 0) base = b;
  const UpgradeInfo* loop = nullptr;
  if (s->Loop && s->Loop->HeroListData)
    if (auto* tuple = s->Loop->HeroListData->GetHeroTupleById(ID); tuple && tuple != this)
      if (auto* l = tuple->GetHeroUpgradeInfoByLevelRaw(level); l && l->Level != 0) loop = l;
  if (!loop) return *own;
  UpgradeInfo r;
  r.Level = own->Level;
  r.Price = CampaignLoopScaling::Scale(base->Price, loop->Price, s->LoopAmount);
  r.StatOverride.Damage = base->StatOverride.Damage + s->LoopAmount * loop->StatOverride.Damage;
  return r;
}

const HeroTuple* HeroListDataSO::GetHeroTupleById(int id) const {
  if (_heroLookup.empty())
    for (auto& h : HeroList) _heroLookup[h.ID] = &h;  // the last tuple of an id wins
  auto it = _heroLookup.find(id);
  return it == _heroLookup.end() ? nullptr : it->second;
}

void HeroListDataSO::OnValidate() {
  for (std::size_t i = 0; i < HeroList.size(); ++i) {
    auto& h = HeroList[i];
    h.ID = static_cast<int>(i);
    if (HeroList.front().CardData.Prefab.IsSet()) h.CardData.Prefab = HeroList.front().CardData.Prefab;
    for (std::size_t k = 0; k < h.UpgradeInfoList.size(); ++k) h.UpgradeInfoList[k].Level = static_cast<int>(k) + 1;
    h.DropLookup();
  }
  _heroLookup.clear();
}

// ---------------------------------------------------------------- field tables

void HeroStatOverride::Fields(eng::FieldTable<HeroStatOverride>& t) {
  ENG_FIELD_LIST(t, Damage);
}

void HeroCardData::Fields(eng::FieldTable<HeroCardData>& t) {
  ENG_FIELD_LIST(t, Prefab, Material, Sprite, Vfx);
}

void HeroData::Fields(eng::FieldTable<HeroData>& t) {
  ENG_FIELD_LIST(t, Prefab, WeaponPrefab);
}

void UpgradeInfo::Fields(eng::FieldTable<UpgradeInfo>& t) {
  ENG_FIELD_LIST(t, Level, Price, StatOverride);
}

void HeroTuple::Fields(eng::FieldTable<HeroTuple>& t) {
  ENG_FIELD_LIST(t, ID, CardData, HeroData, UpgradeInfoList);
}

void HeroListDataSO::Fields(eng::FieldTable<HeroListDataSO>& t) {
  ENG_FIELD_LIST(t, HeroList);
}
