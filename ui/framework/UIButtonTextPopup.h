#pragma once
// An info button: shows the localised explanation `textKey` in the shared tooltip beside
// itself. A second tap while the tooltip shows for this button leaves it as it is.
#include <string>

#include "engine/reflect/FieldTable.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UITextPopup.h"

class UIButtonTextPopup : public ButtonBase {
 public:
  std::string textKey;
  eng::Ref<UITextPopup> textPopup;

  void OnButtonClicked() override;

  static void Fields(eng::FieldTable<UIButtonTextPopup>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, textKey, textPopup);
  }
};
