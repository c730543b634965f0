#include "framework/shell/ShellTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "framework/shell/GameManager.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GamePlayState.h"
#include "framework/shell/MainMenuState.h"
#include "framework/shell/SoundManager.h"

void ShellTypes::Register() {
  eng::RegisterComponent<SoundManager>("SoundManager");
  eng::RegisterComponent<GameStateManager>("GameStateManager");
  eng::RegisterComponent<GameManager>("GameManager");
  eng::RegisterComponent<MainMenuState>("MainMenuState");
  eng::RegisterComponent<GamePlayState>("GamePlayState");
  eng::RegisterMethod<MainMenuState>("ShowBannerAds", &MainMenuState::ShowBannerAds);
}
