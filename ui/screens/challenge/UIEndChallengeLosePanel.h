#pragma once
// The panel of a lost challenge match: lists what the match collected (wave defence's
// pickups; tower attack keeps none).
#include "engine/reflect/FieldTable.h"
#include "ui/screens/challenge/UIEndChallengePanelBase.h"

class UIEndChallengeLosePanel : public UIEndChallengePanelBase {
 public:
  static void Fields(eng::FieldTable<UIEndChallengeLosePanel>& t) { t.Base<UIEndChallengePanelBase>(); }
  void SetActive(bool isActive) override;
};
