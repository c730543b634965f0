#pragma once
// The first run's tutorial screen: step 1 offers the start button; completing the tutorial
// plays step 0, which hides every other step.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/endgame/TutorialStepBase.h"

class UIGamePlayTutorialLayer : public LayerBase {
 public:
  std::vector<eng::Ref<TutorialStepBase>> tutorialStepBases;

  static void Fields(eng::FieldTable<UIGamePlayTutorialLayer>& t);
  void Start() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData() override;
  void PlayStep(int index);

 private:
  void OnCompleteTutorial() { PlayStep(0); }
};

class GamePlayTut_Step1 : public TutorialStepBase {
 public:
  eng::Ref<eng::Button> startTutBtn;

  static void Fields(eng::FieldTable<GamePlayTut_Step1>& t) {
    t.Base<TutorialStepBase>();
    ENG_FIELD_LIST(t, startTutBtn);
  }
  void Awake() override;
  void OnShow() override {}
  void OnClose() override {}
  // Hides the step and starts the run as the tutorial.
  void OnStartTutorial();
};
