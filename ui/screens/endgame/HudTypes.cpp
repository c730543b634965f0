/*
 * Enters the component types of the in-run screen into the engine's registry, each under a string
 * equal to its class name. One engine type, the particle system, goes in first and only if the
 * registry lacks it; the game's own types follow without such a check.
 */
#include "ui/screens/endgame/HudTypes.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/ParticleSystem.h"
#include "ui/screens/endgame/CheckDifficultyWarningLevel.h"
#include "ui/screens/endgame/CheckShowTutGamePlay.h"
#include "ui/screens/endgame/DifficultWarningAnimation.h"
#include "ui/screens/endgame/UICapacityBar.h"
#include "ui/screens/endgame/UIDifficultyWarningLayer.h"
#include "ui/screens/endgame/UIGamePlayLayer.h"
#include "ui/screens/endgame/UIGamePlayTutorialLayer.h"

void HudTypes::Register() {
  // The HUD's effects are authored in its templates; the engine type may be registered already.
  if (!eng::ComponentRegistry::Find(std::type_index(typeid(eng::ParticleSystem))))
    eng::RegisterComponent<eng::ParticleSystem>("ParticleSystem");
  // These go in unconditionally, unlike the particle system above, so this function is their one
  // place of registration and counts on not finding them there already. Each string repeats its
  // class's spelling letter for letter, as in ShowAchevementBtn.
  eng::RegisterComponent<UIGamePlayLayer>("UIGamePlayLayer");
  eng::RegisterComponent<UIShowCurrentLevel>("UIShowCurrentLevel");
  eng::RegisterComponent<ShowAchevementBtn>("ShowAchevementBtn");
  eng::RegisterComponent<UICapacityBar>("UICapacityBar");
  eng::RegisterComponent<UIDifficultyWarningLayer>("UIDifficultyWarningLayer");
  eng::RegisterComponent<DifficultWarningAnimation>("DifficultWarningAnimation");
  eng::RegisterComponent<UIGamePlayTutorialLayer>("UIGamePlayTutorialLayer");
  eng::RegisterComponent<GamePlayTut_Step1>("GamePlayTut_Step1");
  eng::RegisterComponent<CheckDifficultyWarningLevel>("CheckDifficultyWarningLevel");
  eng::RegisterComponent<CheckShowTutGamePlay>("CheckShowTutGamePlay");
}
