#include "framework/shell/GameStateBase.h"

void GameStateBase::TryEnter() {
  try {
    OnEnter();
  } catch (...) {
    // A state that fails to open its screens must not keep the game in the previous state.
  }
}

void GameStateBase::TryExit() {
  try {
    OnExit();
  } catch (...) {
  }
}
