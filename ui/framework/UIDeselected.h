#pragma once
// Closes or resets an input widget on the frame the selection leaves it (for an object
// outside it: a dropdown's own rows count as the widget): hides an attached object (and may
// stop there), turns a toggle off, ends an input field's editing or closes a dropdown's list.
// A plain button gets nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Toggle.h"

class UIDeselected : public eng::Component {
 public:
  eng::Ref<eng::Selectable> targetSelectable;  // this object's selectable when empty
  eng::Ref<eng::GameObject> objectToDeactivate;
  bool onlyDeactivateObject = false;
  bool autoTurnOffToggle = true;
  bool clearInputFieldSelection = true;
  bool closeDropdownOnDeselect = true;

  // The resolved selectable seen as each widget kind (null when it is not of that kind).
  eng::Selectable* selectable() const { return selectable_.Get(); }
  eng::Toggle* toggle() const { return toggle_.Get(); }
  eng::InputField* inputField() const { return inputField_.Get(); }
  eng::Dropdown* dropdown() const { return dropdown_.Get(); }
  eng::Button* button() const { return button_.Get(); }
  bool wasSelected() const { return wasSelected_; }

  void Start() override;
  void Update() override;
  void OnDeselected();

  static void Fields(eng::FieldTable<UIDeselected>& t) {
    ENG_FIELD_LIST(t, targetSelectable, objectToDeactivate, onlyDeactivateObject, autoTurnOffToggle,
                   clearInputFieldSelection, closeDropdownOnDeselect);
  }

 private:
  eng::Ref<eng::Selectable> selectable_;
  eng::Ref<eng::Toggle> toggle_;
  eng::Ref<eng::InputField> inputField_;
  eng::Ref<eng::Dropdown> dropdown_;
  eng::Ref<eng::Button> button_;
  bool wasSelected_ = false;
};
