#pragma once
// The automatic event that spins the main menu's hero wheel once the player owns at least two
// heroes besides the default one. It ends when the wheel's spin has ended (at once when no
// wheel is there to hear the request).
#include "ui/framework/UIEventBase.h"

class CheckShowHeroWheelSpin : public UIEventBase {
 public:
  static void Fields(eng::FieldTable<CheckShowHeroWheelSpin>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;
  void OnDestroy() override;

  void OnWheelSpinCompleted();

 private:
  void Finish();
};
