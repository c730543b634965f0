#pragma once
// What the pre-match card buttons of a challenge read and change: the challenge's card tables
// (tower attack: its challenge data's; wave defence: the saved stage's), its own wheel record,
// its data operations and the names its reports carry.
#include <memory>
#include <string>

#include "data/config/ChallengeMode.h"
#include "framework/core/ActionSealed.h"

struct BoostCardConfigSO;
struct ExtraCardConfigSO;
struct WheelData;

class ChallengeWheelCards {
 public:
  ChallengeWheelCards() = delete;

  static std::shared_ptr<BoostCardConfigSO> BoostTable(ChallengeMode mode);
  static std::shared_ptr<ExtraCardConfigSO> ExtraTable(ChallengeMode mode);
  // The challenge's wheel record, or null.
  static const WheelData* Wheel(ChallengeMode mode);
  static void Boost(ChallengeMode mode);
  static void AddCard(ChallengeMode mode);
  // "TowerAttack" or "WaveDefense".
  static std::string Name(ChallengeMode mode);
  // The pre-match screen's initialisation, on which its card buttons refresh.
  static ActionSealed<>& LayerInit(ChallengeMode mode);
  static std::int32_t Tokens();
};
