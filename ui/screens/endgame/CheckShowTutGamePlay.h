#pragma once
// The automatic event of a new player's first run: until the gameplay tutorial has started it
// opens the tutorial screen, whose start button starts the run.
#include "ui/framework/UIEventBase.h"

class CheckShowTutGamePlay : public UIEventBase {
 public:
  static constexpr const char* TutorialGamePlayKey = "TutorialGamePlay";

  static void Fields(eng::FieldTable<CheckShowTutGamePlay>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};
