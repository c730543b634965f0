#pragma once
// The run's changeable numbers. So far the units' variables, the capacity variable and the
// run's reward collection; the wheel's variables join with the wheel.
#include <utility>
#include <vector>

#include "data/config/CharacterVariable.h"
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/OrderedMap.h"

struct EvolutionVariable {
  static constexpr const char* AssetType = "EvolutionVariable";
  std::int32_t Capacity = 0;
  std::int32_t ProgressPoint = 0;
  static void Fields(eng::FieldTable<EvolutionVariable>& t);
};

struct RewardKeyHash {
  std::size_t operator()(const std::pair<RewardType, int>& k) const {
    return std::hash<long long>()((static_cast<long long>(k.first) << 32) ^ static_cast<unsigned>(k.second));
  }
};

struct GamePlayVariable {
  static constexpr const char* AssetType = "GamePlayVariable";
  std::shared_ptr<::CharacterVariable> CharacterVariable;
  std::shared_ptr<::EvolutionVariable> EvolutionVariable;
  // Not stored: created empty with the asset, filled by the run.
  eng::OrderedMap<std::pair<RewardType, int>, RewardItem, RewardKeyHash> RewardCollection;

  static void Fields(eng::FieldTable<GamePlayVariable>& t);

  void ResetCharacterVariable() {
    if (CharacterVariable) CharacterVariable->ResetValues();
  }
  void ResetNewGame() { RewardCollection.clear(); }
  std::vector<RewardItem> GetAllRewards() const {
    std::vector<RewardItem> out;
    for (auto& [k, v] : RewardCollection) out.push_back(v);
    return out;
  }
};

DOVALETH_CONFIG_READER_EXTERN(EvolutionVariable);
DOVALETH_CONFIG_READER_EXTERN(GamePlayVariable);
