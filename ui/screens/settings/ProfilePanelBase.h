#pragma once
// A grid panel of the profile popup, shown and hidden through its canvas group. Its cells are
// built from the configuration the first time it is shown (or ahead, by InitData).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/settings/ProfileCellBase.h"

class ProfilePanelBase : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::RectTransform> container;

  // Shows or hides the panel; shown, every cell is refreshed.
  virtual void SetActive(bool on);
  void SetupData();
  // Replaces the cells by one per configuration entry, in the configuration's order.
  virtual void InitData() = 0;
  virtual std::vector<ProfileCellBase*> Cells() const = 0;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ProfilePanelBase>& t) { ENG_FIELD_LIST(t, canvasGroup, container); }
};
