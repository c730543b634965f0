#pragma once
// Base of a sub-panel inside a layer, shown and hidden through its own canvas group; its
// scene object stays active.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasGroup.h"

class PanelBase : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;

  // Load-time default: the canvas group of this object.
  void OnValidate() override;
  // Visible, interactive and blocking, or none of these. Overrides call the base first.
  virtual void SetActive(bool isActive);

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PanelBase>& t) { ENG_FIELD_LIST(t, canvasGroup); }
};
