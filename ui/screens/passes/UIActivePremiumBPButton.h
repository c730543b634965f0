#pragma once
// Opens the premium battle-pass offer; hidden while the premium pass runs (decided when the
// button is made) and from the purchase on.
#include "engine/reflect/FieldTable.h"
#include "ui/framework/ButtonBase.h"

class UIActivePremiumBPButton : public ButtonBase {
 public:
  static void Fields(eng::FieldTable<UIActivePremiumBPButton>& t) { t.Base<ButtonBase>(); }
  void Awake() override;
  void OnDestroy() override;
  void OnButtonClicked() override;
  void OnBuyBattlePassSuccess();
};
