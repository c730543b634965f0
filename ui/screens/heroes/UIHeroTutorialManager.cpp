/*
 * Starts, switches and ends the hero tutorial, with HeroScreenState's IsInTutorial as the flag
 * that other screens read. InitData raises the flag and picks the first step, and later steps
 * arrive as bus requests to PlayTutStep. Both a finished tutorial and a confirmed skip go through
 * OnCompleteHeroTutorial, so there is a single place that lowers the flag and records the end.
 */
#include "ui/screens/heroes/UIHeroTutorialManager.h"

#include <memory>

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/T_Utility.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroScreenState.h"
#include "ui/screens/popups/PopupConfirmLayerData.h"

bool UIHeroTutorialManager::IsInTutorial() { return HeroScreenState::Get().IsInTutorial; }

void UIHeroTutorialManager::Fields(eng::FieldTable<UIHeroTutorialManager>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, tutorialSteps, skipTutorialButton);
}

void UIHeroTutorialManager::Awake() {
  // The one handler of the step requests.
  GameEventBus::PlayHeroTutorialStep.Set(this, &UIHeroTutorialManager::PlayTutStep);
  GameEventBus::OnCompleteHeroTutorial.Add(this, &UIHeroTutorialManager::OnCompleteTutorial);
  if (skipTutorialButton) skipHandle_ = skipTutorialButton->onClick.AddListener(this, [this] { OnSkipClicked(); });
  subscribed_ = true;
}

void UIHeroTutorialManager::OnDestroy() {
  // If Awake never ran there is nothing to remove, and skipHandle_ holds no listener.
  if (!subscribed_) return;
  GameEventBus::OnCompleteHeroTutorial.Remove(this, &UIHeroTutorialManager::OnCompleteTutorial);
  if (skipTutorialButton) skipTutorialButton->onClick.RemoveListener(skipHandle_);
  subscribed_ = false;
}

void UIHeroTutorialManager::InitData() {
  LayerBase::InitData();
  HeroScreenState::Get().IsInTutorial = true;
  // Only step 1 is looked up, so a player who had also completed step 2 resumes at 2 as well.
  PlayTutStep(DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 1) ? 2 : 1);
}

void UIHeroTutorialManager::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (canvas) canvas->SetSortingOrder(kSortingOrder);
}

void UIHeroTutorialManager::PlayTutStep(std::int32_t step) {
  // Negative numbers, such as the -1 sent on completion, are not logged as steps.
  if (step >= 0) eng::Log::Info("hero tutorial: step {}", step);
  std::vector<TutorialStepBase*> steps;
  // Empty slots are dropped, which moves the steps behind them up: with the second of three unset,
  // the third becomes second in the list.
  for (auto& s : tutorialSteps)
    if (s) steps.push_back(s.Get());
  T_Utility::PlayStep(steps, step);
}

void UIHeroTutorialManager::OnCompleteTutorial() {
  eng::Log::Info("hero tutorial: complete");
  // Lowered before the step change, so code run by that change already sees the tutorial as over.
  HeroScreenState::Get().IsInTutorial = false;
  PlayTutStep(-1);
  DataManager::SetTutorialComplete(DataManager::ShopHeroTutorialKey, {3}, true);
  if (LayerManager* layers = LayerManager::Instance()) layers->HideLayerAsync(LayerType::HeroTutorialManager);
}

void UIHeroTutorialManager::OnSkipClicked() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  auto data = std::make_shared<PopupConfirmLayerData>();
  data->Title = TextUtility::GetI2("ui_skip_title");
  data->Content = TextUtility::GetI2("ui_skip_des");
  // Works through the bus and captures nothing, so the popup holds no pointer to this manager.
  data->OnOkClick = [] {
    GameEventBus::OnCompleteHeroTutorial.Invoke();
    GameEventBus::HighLightHeroToggle.Invoke(false);
  };
  layers->ShowPopupConfirmLayer(data);
}
