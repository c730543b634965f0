#pragma once
// The run's changeable numbers: the wheel's variables (speed, turn time), the units' reach,
// the capacity level reached with evolution points, and the rewards collected so far. One
// asset for the campaign, one per challenge; code changes it at run time and never saves it.
#include <utility>
#include <vector>

#include "data/config/CharacterVariable.h"
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/OrderedMap.h"

struct WheelVariable;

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
  std::shared_ptr<::WheelVariable> WheelVariable;
  std::shared_ptr<::CharacterVariable> CharacterVariable;
  std::shared_ptr<::EvolutionVariable> EvolutionVariable;
  // Not stored: created empty with the asset, filled by the run.
  eng::OrderedMap<std::pair<RewardType, int>, RewardItem, RewardKeyHash> RewardCollection;

  static void Fields(eng::FieldTable<GamePlayVariable>& t);

  // One stat change each. A positive fire-rate change shortens the turn; the fire range is
  // the units' reach; a move-speed change is a percentage of the default speed.
  void ChangeFireRateVariable(float changeValue);
  void ChangeFireRangeVariable(float changeValue);
  void ChangeMoveSpeedVariable(float changeValue);
  void ChangeEvolutionPointVariable(int changeValue);

  void ResetWheelVariable_MoveSpeed();
  void ResetCharacterVariable() {
    if (CharacterVariable) CharacterVariable->ResetValues();
  }
  void ResetWheelVariable();
  void ResetNewGame() { RewardCollection.clear(); }
  // Merges by (type, item id); a new key stores the caller's item itself.
  void AddReward(const RewardItem& item);
  std::vector<RewardItem> GetAllRewards() const {
    std::vector<RewardItem> out;
    for (auto& [k, v] : RewardCollection) out.push_back(v);
    return out;
  }

  // The near-equality rule of the float changes: true when `to` differs enough from `from`
  // to be stored.
  static bool DiffersEnough(float from, float to);
};

DOVALETH_CONFIG_READER_EXTERN(EvolutionVariable);
DOVALETH_CONFIG_READER_EXTERN(GamePlayVariable);
