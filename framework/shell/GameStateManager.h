#pragma once
// Switches the game between its coarse states (booting, main menu, in a run): leaves the
// current state, enters the next and tells every listener of OnGameStateChange. The state
// components sit in gameStateBases, one per kind.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/MonoSingleton.h"
#include "framework/shell/GameState.h"
#include "framework/shell/GameStateBase.h"

class GameStateManager : public MonoSingleton<GameStateManager> {
 public:
  std::vector<eng::Ref<GameStateBase>> gameStateBases;
  // Raised after every switch, each handler guarded. Register with an owner object (or a
  // member of one): its handlers are dropped when it dies.
  static inline ActionSealed<GameState> OnGameStateChange;
  GameState CurrentGameState = GameState::None;

  // Exits the current state, sets the new one, enters it and raises OnGameStateChange. Playing
  // the current state again exits and enters it again. Throws std::logic_error, switching
  // nothing, when two state components share a kind.
  void PlayState(GameState gameState);
  // The state component of a kind, or null. Throws std::logic_error for a kind named twice.
  GameStateBase* GetGameState(GameState kind);
  bool IsState(GameState kind) const { return CurrentGameState == kind; }
  // Sets the state alone: nothing is left or entered, nobody is told.
  void SetGameState(GameState kind) { CurrentGameState = kind; }

  // The state of the live manager, None when there is none; never creates one.
  static GameState Current();

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<GameStateManager>& t) { ENG_FIELD_LIST(t, gameStateBases); }

 private:
  // Filled from gameStateBases on the first lookup that finds any.
  std::optional<std::map<GameState, eng::Ref<GameStateBase>>> statesByKind_;
};
