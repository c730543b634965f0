/*
 * Ties each shell component class to the text name under which scene and template data refer to
 * it. A name has to stay as it is while stored data uses it.
 */
#include "framework/shell/ShellTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "framework/shell/DownloadDataManager.h"
#include "framework/shell/GameManager.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GamePlayState.h"
#include "framework/shell/GameTimeManager.h"
#include "framework/shell/MainMenuState.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/UILoadingLayer.h"

void ShellTypes::Register() {
  eng::RegisterComponent<SoundManager>("SoundManager");
  eng::RegisterComponent<GameStateManager>("GameStateManager");
  eng::RegisterComponent<GameManager>("GameManager");
  eng::RegisterComponent<MainMenuState>("MainMenuState");
  eng::RegisterComponent<GamePlayState>("GamePlayState");
  eng::RegisterComponent<GameTimeManager>("GameTimeManager");
  eng::RegisterComponent<DownloadDataManager>("DownloadDataManager");
  eng::RegisterComponent<UILoadingLayer>("UILoadingLayer");
  // Lets an event configured in scene data call ShowBannerAds by name, with MainMenuState as the
  // receiving component; the class itself is registered above.
  eng::RegisterMethod<MainMenuState>("ShowBannerAds", &MainMenuState::ShowBannerAds);
}
