#pragma once
// The general loading panel: the turning sign and a "..." text that grows a dot at a time.
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoadingPanelBase.h"

class LoadingUIPanel : public LoadingPanelBase {
 public:
  eng::Ref<eng::Text> loadingText;
  float loadingTxtSpeed = 1.f;  // seconds per dot frame

  void OnUpdate() override;
  // Also stops the dots and empties the text.
  void StopAnimations() override;

  bool IsDotsRunning() const { return dotsRunning_; }

  static void Fields(eng::FieldTable<LoadingUIPanel>& t) {
    t.Base<LoadingPanelBase>();
    ENG_FIELD_LIST(t, loadingText, loadingTxtSpeed);
  }

 private:
  eng::Task<void> DotsRoutine();
  eng::Task<void> textRoutine_;
  bool dotsRunning_ = false;
};
