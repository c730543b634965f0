#pragma once
// Replays the level from the run's settings: a heart is spent when the player has more than one (or infinite hearts); otherwise the refill-heart popup opens.
#include "ui/framework/ButtonBase.h"

class ReplayGameButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ReplayGameButton>& t) { t.Base<ButtonBase>(); }
};
