#pragma once
// Cycles its text through "", ".", "..", "..." every `duration` seconds, paused while its
// canvas group is fully transparent.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class DotUpdate : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Text> loadingDot;
  float duration = 1.f;

  int dotCount() const { return dotCount_; }
  void Update() override;

  static void Fields(eng::FieldTable<DotUpdate>& t) { ENG_FIELD_LIST(t, canvasGroup, loadingDot, duration); }

 private:
  int dotCount_ = 0;
  float elapsed_ = 0.f;
};
