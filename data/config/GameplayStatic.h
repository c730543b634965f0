#pragma once
// The kind of run being played. Loading a campaign level sets Main, a challenge sets its
// own; enemies, the wheel, pets and the run variables branch on it.
#include "data/config/GameplayMode.h"

class GameplayStatic {
 public:
  static inline GameplayMode CurrentGameplayStatic = GameplayMode::None;
};
