#include "framework/shell/GamePlayState.h"

#include "data/service/DataManager.h"
#include "engine/core/World.h"
#include "gameplay/level/GameplayManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIEventManager.h"
#include "services/UserBehaviorTracker.h"

void GamePlayState::OnEnter() {
  // Read before the group shows: the tutorial's first step may mark it started meanwhile.
  const bool tutorialStarted = DataManager::CheckTutorialStarted(UserBehaviorTracker::TutorialGamePlayKey);
  LayerManager* layers = LayerManager::Instance();
  if (layers == nullptr) return;
  layers->ShowGamePlayLayer([tutorialStarted](LayerGroup&) {
    if (UIEventManager* events = UIEventManager::Instance()) events->CheckRequireAndStart(true);
    // Only a driver already in the scene: entering the state never makes one.
    if (GameplayManager* level = eng::FindFirstObjectByType<GameplayManager>()) level->StartGame(tutorialStarted);
  });
}
