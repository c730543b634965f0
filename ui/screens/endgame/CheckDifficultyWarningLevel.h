#pragma once
// The automatic event before a hard level: when the level the player is on is at least
// LevelWarningType, it opens the difficulty warning, which closes itself.
#include "data/config/LevelConfigSO.h"
#include "ui/framework/UIEventBase.h"

class CheckDifficultyWarningLevel : public UIEventBase {
 public:
  ::LevelType LevelWarningType = ::LevelType::Hard;

  static void Fields(eng::FieldTable<CheckDifficultyWarningLevel>& t);
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};
