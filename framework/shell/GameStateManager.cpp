#include "framework/shell/GameStateManager.h"

GameState GameStateManager::Current() {
  if (eng::World::CurrentOrNull() == nullptr) return GameState::None;
  const auto* manager = eng::FindFirstObjectByType<GameStateManager>();
  return manager ? manager->CurrentGameState : GameState::None;
}
