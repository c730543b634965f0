/*
 * Switches the tutorial hint objects on or off together, from the placement's flag and the saved
 * tutorial state, and listens for the tutorial's completion between Start and OnDestroy.
 */
#include "gameplay/components/GamePlayTutElement.h"

#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"

namespace {
constexpr const char* kGamePlayTutorialKey = "TutorialGamePlay";
}

void GamePlayTutElement::Start() {
  GameEventBus::OnCompleteGamePlayTutorial.Add(this, &GamePlayTutElement::HandleCompleteGamePlayTutorial);
  listening_ = true;
}

void GamePlayTutElement::OnDestroy() {
  // An object destroyed before Start ran has no subscription to remove.
  if (!listening_) return;
  GameEventBus::OnCompleteGamePlayTutorial.Remove(this, &GamePlayTutElement::HandleCompleteGamePlayTutorial);
  listening_ = false;
}

void GamePlayTutElement::CheckShow() {
  const bool show = IsShowTut && !DataManager::CheckTutorialStarted(kGamePlayTutorialKey);
  for (auto& ref : tutorialObjects)
    if (eng::GameObject* go = ref.Get()) go->SetActive(show);
}
