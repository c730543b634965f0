#pragma once
// The main-menu state: entering it shows the main-menu group, then starts the queue of
// automatic popups and selects the Home tab.
#include "framework/shell/GameStateBase.h"

class MainMenuState : public GameStateBase {
 public:
  MainMenuState() : GameStateBase(GameState::MainMenu) {}

  void OnEnter() override;
  void OnExit() override {}
  // A scene control's action (registered by name): the current ad manager's banner.
  void ShowBannerAds();

  static void Fields(eng::FieldTable<MainMenuState>& t) { t.Base<GameStateBase>(); }

 private:
  bool contentUpdateStarted_ = false;  // the one content update of the session
};
