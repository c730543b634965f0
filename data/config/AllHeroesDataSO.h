#pragma once
// The catalogue of every hero, and which heroes the hero shop sells.
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"
#include "engine/math/MathTypes.h"

struct HeroBasicInfo {
  std::int32_t ID = 0;
  std::string NameText;
  AssetAddress HeroIcon;
  AssetAddress CardBackground;
  AssetAddress ShopBackground;
  std::int32_t SkillID = 0;
  std::int32_t TimeLineUnlock = 0;
  std::int32_t EraUnlock = 0;
  ::Price Price;
  AssetAddress HeroPreviewPrefab;
  std::int32_t HeroRequireId = 0;
  std::int32_t HeroTrialLevel = 1;
  eng::Vector4 ColorBase{1.f, 1.f, 1.f, 1.f};
  static void Fields(eng::FieldTable<HeroBasicInfo>& t);
};

struct AllHeroesDataSO {
  static constexpr const char* AssetType = "AllHeroesDataSO";
  std::vector<HeroBasicInfo> AllHeroes;
  std::vector<std::int32_t> HeroInShop;
  static void Fields(eng::FieldTable<AllHeroesDataSO>& t);

  const HeroBasicInfo* GetHeroById(int id) const {
    return _heroLookup.Find(AllHeroes, id, [](const HeroBasicInfo& h) { return h.ID; });
  }
  const std::vector<HeroBasicInfo>& GetAllHeroes() const { return AllHeroes; }
  int GetHeroCount() const { return static_cast<int>(AllHeroes.size()); }
  // Made on first use and kept: ids added to the list later are not seen.
  const std::set<int>& GetHeroInShops() const {
    if (!_heroInShopSet) _heroInShopSet.emplace(HeroInShop.begin(), HeroInShop.end());
    return *_heroInShopSet;
  }
  // Heroes are bought with gems or unlocked by ads only: a price in another currency would be
  // shown but never charged, so such a row is refused.
  void OnLoaded(const ConfigCheck& c);

 private:
  RowLookup<int> _heroLookup{RowWins::Last};
  mutable std::optional<std::set<int>> _heroInShopSet;
};

DOVALETH_CONFIG_READER_EXTERN(AllHeroesDataSO);
