/*
 * Prepares an era's contents after loading and finds them by id or index. Rebuilding makes each
 * content's id its position in the list, so both lookups agree afterwards.
 */
#include "data/config/EraDataSO.h"

#include <algorithm>

#include "engine/reflect/FieldCodecs.h"

// Unset entries go first, so [a, null, b] numbers a as 0 and b as 1. The ids are written into the
// shared contents themselves, where other holders see them.
void EraDataSO::RebuildContentCache() {
  _contentCache.emplace();
  Contents.erase(std::remove(Contents.begin(), Contents.end(), nullptr), Contents.end());
  for (std::size_t i = 0; i < Contents.size(); ++i) {
    Contents[i]->ContentId = static_cast<int>(i);
    (*_contentCache)[static_cast<int>(i)] = Contents[i];
  }
  const int n = static_cast<int>(Contents.size());
  // With 5 contents, 0 becomes 1 and 9 becomes 5; with fewer than 3 the amount stays as loaded.
  if (n >= 3) ContentLoopAmount = std::clamp(ContentLoopAmount, 1, n);
}

std::shared_ptr<ContentDataSO> EraDataSO::GetContentById(int id) {
  if (!_contentCache || _contentCache->size() <= 9) RebuildContentCache();
  if (auto it = _contentCache->find(id); it != _contentCache->end()) return it->second;
  for (auto& c : Contents)
    if (c && c->ContentId == id) return c;
  return nullptr;
}

std::shared_ptr<ContentDataSO> EraDataSO::GetContent(int index) const {
  if (index < 0 || index >= GetTotalContents()) return nullptr;
  return Contents[static_cast<std::size_t>(index)];
}

void EraDataSO::OnLoaded(const ConfigCheck& c) {
  // Must precede the emptiness check: a list of nothing but unset contents becomes empty here and
  // is then rejected.
  RebuildContentCache();
  // A level is loaded from the era's contents; an era without one has nothing to play.
  if (Contents.empty()) c.Fail("Contents", "an era needs at least one content");
  for (const auto& content : Contents)
    if (content) content->CheckTemplates();
}

// ---------------------------------------------------------------- field tables

void EraDataSO::Fields(eng::FieldTable<EraDataSO>& t) {
  ENG_FIELD_LIST(t, EraIndex, EraName, BackgroundSprite, CashOnStartEra, EnergyStartBonus, ContentLoopAmount, MapData,
                 Milestone, Contents, CharacterList, HeroList, Turntable, EvolutionConfig, ExtraCardConfig,
                 BoostCardConfig, IncomeConfig, CharacterFactoryUpgradeConfig, ItemConfig);
  t.Require("EraName", "MapData", "Contents");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(EraDataSO);
