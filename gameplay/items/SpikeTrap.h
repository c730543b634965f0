#pragma once
// Spikes that warn, stab and retract in a loop. Only while fully out do they count as a target
// (their hit component is active only at Max). The wheel knocks the trap out for good: it stays
// on the road, hidden.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "gameplay/items/ItemUnit.h"

enum class SpikeState : std::uint8_t { Hidden = 0, Warning = 1, Max = 2 };

class SpikeTrap : public ItemUnit {
 public:
  eng::Ref<eng::Transform> spikeTransform;
  float heightHidden = 0.f;
  float heightWarning = 0.5f;
  float heightMax = 1.2f;
  float timeHidden = 2.f;
  float timeWarning = 0.5f;
  float timeMax = 1.5f;
  float warningDuration = 0.25f;
  eng::Ease warningEase = eng::Ease::OutBack;
  float attackDuration = 0.1f;
  eng::Ease attackEase = eng::Ease::OutBack;
  float retractDuration = 0.4f;
  eng::Ease retractEase = eng::Ease::OutBounce;

  std::vector<std::function<void(SpikeState)>> OnStateChanged;
  SpikeState CurrentState = SpikeState::Hidden;
  eng::Tween spikeMotion;
  bool stopped = false;

  static void Fields(eng::FieldTable<SpikeTrap>& t) {
    t.Base<ItemUnit>();
    ENG_FIELD_LIST(t, spikeTransform, heightHidden, heightWarning, heightMax, timeHidden, timeWarning, timeMax,
                   warningDuration, warningEase, attackDuration, attackEase, retractDuration, retractEase);
  }

  void Start() override;
  void OnDestroy() override;
  void Initialize() override;
  void HandleWheelCollision() override { StopAndHideTrap(); }

  void ChangeState(SpikeState state, float height, float duration, eng::Ease ease);
  void StopAndHideTrap();
  // Starts the cycle from Hidden, with the spikes down (again after a respawn).
  void StartLoop();

 private:
  void After(float seconds, void (SpikeTrap::*next)());
  void EnterWarning();
  void EnterMax();
  void EnterHidden();
  void CancelLoop();

  eng::Tween wait_;
  bool running_ = false;
};
