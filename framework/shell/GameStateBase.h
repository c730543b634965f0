#pragma once
// One coarse state of the game as a scene component: entering it opens its screens. Each
// subclass stands for one GameState kind, fixed by the subclass.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/GameState.h"

class GameStateBase : public eng::Component {
 public:
  GameState State() const { return state_; }

  // Enter and exit inside a guard: a failing state never stops the switch.
  void TryEnter();
  void TryExit();

  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<GameStateBase>&) {}

 protected:
  explicit GameStateBase(GameState state) : state_(state) {}

 private:
  GameState state_;
};
