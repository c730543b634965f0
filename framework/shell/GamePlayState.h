#pragma once
// The in-run state: entering it reads the gameplay tutorial flag, shows the gameplay group
// and, once shown, starts the loaded run (the wheel rolls at once when the tutorial has
// been started before).
#include "framework/shell/GameStateBase.h"

class GamePlayState : public GameStateBase {
 public:
  GamePlayState() : GameStateBase(GameState::InGame) {}

  void OnEnter() override;
  void OnExit() override {}

  static void Fields(eng::FieldTable<GamePlayState>& t) { t.Base<GameStateBase>(); }
};
