/*
 * Switches between state components found by kind. The first lookup that finds components builds a
 * map from the serialized list, and later lookups answer from that map. A switch exits the old
 * state, stores the new kind, enters the new state and then raises the event, so a listener
 * already reads the new kind.
 */
#include "framework/shell/GameStateManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/EnumTable.h"

GameState GameStateManager::Current() {
  const GameStateManager* manager = Existing();
  return manager ? manager->CurrentGameState : GameState::None;
}

GameStateBase* GameStateManager::GetGameState(GameState kind) {
  if (!statesByKind_) statesByKind_.emplace();
  if (statesByKind_->empty()) {
    for (const auto& ref : gameStateBases) {
      GameStateBase* state = ref.Get();
      if (state == nullptr) continue;
      if (!statesByKind_->emplace(state->State(), ref).second) {
        // Left empty, so every lookup reports the same fault instead of answering from half a map.
        statesByKind_->clear();
        throw std::logic_error("GameStateManager: two state components of kind " +
                               std::string(eng::EnumName(state->State())));
      }
    }
  }
  auto it = statesByKind_->find(kind);
  return it == statesByKind_->end() ? nullptr : it->second.Get();
}

void GameStateManager::PlayState(GameState gameState) {
  // Both lookups come first: a configuration error switches nothing.
  GameStateBase* leaving = GetGameState(CurrentGameState);
  GameStateBase* entering = GetGameState(gameState);
  eng::Ref<GameStateBase> enteringRef(entering);
  if (leaving) leaving->TryExit();
  CurrentGameState = gameState;
  // Read again through the reference, since the exit above may have destroyed the component; the
  // switch and its event still go ahead without it.
  if (GameStateBase* e = enteringRef.Get()) e->TryEnter();
  OnGameStateChange.Invoke(gameState);
}
