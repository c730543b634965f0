#pragma once
// A covering panel with an endlessly turning sign, shown while something loads. The turn
// starts when the panel is shown and stops where it stands when it is hidden; showing it
// again while it turns starts nothing new.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/PanelBase.h"

class LoadingPanelBase : public PanelBase {
 public:
  eng::Ref<eng::RectTransform> loadingSign;
  float rotateSpeed = 1.f;  // degrees per second
  bool IsActive = false;

  // Stores the flag, switches the canvas group, then OnUpdate.
  void SetActive(bool isActive) override;
  // Hidden: stops the animations. Shown: starts those not running.
  virtual void OnUpdate();
  virtual void StopAnimations();

  bool IsSpinning() const { return spinMotion_.IsActive(); }

  void OnDestroy() override { spinMotion_.Kill(); }
  static void Fields(eng::FieldTable<LoadingPanelBase>& t) {
    t.Base<PanelBase>();
    ENG_FIELD_LIST(t, loadingSign, rotateSpeed);
  }

 private:
  eng::Tween spinMotion_;
};
