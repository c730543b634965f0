#pragma once
// The main menu's play button: spends a heart, fills the energy jar by one and switches to
// the run, holding the screen a moment under the input blocker so the heart and the jar can
// be seen to change. Not pressable while the hero wheel spins.
#include <cstdint>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "ui/framework/ButtonBase.h"

namespace eng {
class GameObject;
}

class StartGameButton : public ButtonBase {
 public:
  static constexpr std::int32_t kBlockerKey = 36;

  float delayFactor = 0.7f;
  // The jar's capacity; -1 until the first start looks it up.
  std::int32_t energyJarMax = -1;
  // The heart-cost label.
  eng::Ref<eng::GameObject> energyText;

  static void Fields(eng::FieldTable<StartGameButton>& t);
  void Awake() override;
  void OnDestroy() override;

  void OnButtonClicked() override;
  void OnSpinWheel();
  void OnSpinWheelCompleted();
  void OnMainMenuInit();
  // A start that loads the gameplay scene beside the current one, without the heart check.
  void LoadSceneMain();

  bool IsStarting() const { return starting_; }
  eng::Task<void> StartGame();

 private:
  bool starting_ = false;
};
