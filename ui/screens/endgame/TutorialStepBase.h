#pragma once
// One step of a tutorial screen: a panel with an index; playing step k shows the step whose
// index is k and hides the others. The hero tutorial's steps derive it too.
#include <cstdint>

#include "ui/framework/PanelBase.h"

class TutorialStepBase : public PanelBase {
 public:
  std::int32_t stepIndex = 0;
  std::int32_t StepIndex() const { return stepIndex; }

  virtual void OnShow() = 0;
  virtual void OnClose() = 0;
  virtual void ShowStep(bool isShow) {
    SetActive(isShow);
    if (isShow)
      OnShow();
    else
      OnClose();
  }

  static void Fields(eng::FieldTable<TutorialStepBase>& t) {
    t.Base<PanelBase>();
    ENG_FIELD_LIST(t, stepIndex);
  }
};
