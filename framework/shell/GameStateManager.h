#pragma once
// Holds the game's current coarse state. Switching between states (leaving one, entering the
// next and telling listeners) comes with the screens each state opens.
#include "framework/core/MonoSingleton.h"
#include "framework/shell/GameState.h"

class GameStateManager : public MonoSingleton<GameStateManager> {
 public:
  GameState CurrentGameState = GameState::None;

  bool IsState(GameState kind) const { return CurrentGameState == kind; }
  // Sets the state alone: nothing is left or entered, nobody is told.
  void SetGameState(GameState kind) { CurrentGameState = kind; }

  // The state of the live manager, None when there is none; never creates one.
  static GameState Current();

  bool WantsUpdate() const override { return false; }
};
