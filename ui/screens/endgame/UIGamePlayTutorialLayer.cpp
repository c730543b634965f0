/*
 * Shows the first tutorial step whenever the layer is given its data and hides the steps once the
 * tutorial-complete event arrives. The step's own button starts the run, so the layer never calls
 * the level itself.
 */
#include "ui/screens/endgame/UIGamePlayTutorialLayer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/T_Utility.h"
#include "gameplay/level/GameplayManager.h"

void UIGamePlayTutorialLayer::Fields(eng::FieldTable<UIGamePlayTutorialLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, tutorialStepBases);
}

void UIGamePlayTutorialLayer::Start() {
  GameEventBus::OnCompleteGamePlayTutorial.Add(this, &UIGamePlayTutorialLayer::OnCompleteTutorial);
}

void UIGamePlayTutorialLayer::OnDestroy() {
  GameEventBus::OnCompleteGamePlayTutorial.Remove(this, &UIGamePlayTutorialLayer::OnCompleteTutorial);
}

void UIGamePlayTutorialLayer::InitData() {
  LayerBase::InitData();
  PlayStep(1);
}

void UIGamePlayTutorialLayer::PlayStep(int index) {
  // The list is rebuilt on each call. An empty reference goes in as null rather than being
  // dropped, so the later steps keep their positions.
  std::vector<TutorialStepBase*> steps;
  for (auto& s : tutorialStepBases) steps.push_back(s.Get());
  T_Utility::PlayStep(steps, index);
}

void GamePlayTut_Step1::Awake() {
  if (startTutBtn) startTutBtn->onClick.AddListener(this, [this] { OnStartTutorial(); });
}

void GamePlayTut_Step1::OnStartTutorial() {
  SetActive(false);
  if (GameplayManager* level = eng::FindFirstObjectByType<GameplayManager>()) level->StartGame(true);
}
