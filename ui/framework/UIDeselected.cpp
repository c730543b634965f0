#include "ui/framework/UIDeselected.h"

#include "engine/ui/events/EventSystem.h"

void UIDeselected::Start() {
  eng::Selectable* s = targetSelectable.Get();
  if (!s) s = gameObject()->GetComponent<eng::Selectable>();
  if (!s) {
    SetEnabled(false);
    return;
  }
  selectable_ = s;
  toggle_ = dynamic_cast<eng::Toggle*>(s);
  inputField_ = dynamic_cast<eng::InputField*>(s);
  dropdown_ = dynamic_cast<eng::Dropdown*>(s);
  button_ = dynamic_cast<eng::Button*>(s);
}

void UIDeselected::Update() {
  eng::EventSystem* es = eng::EventSystem::current();
  if (!es) return;
  // A row of the widget's own open list (a dropdown's) taking the selection still counts as
  // the widget: its click must land before anything closes the list.
  eng::GameObject* current = es->currentSelectedGameObject();
  const bool selected = current && current->transform()->IsChildOf(transform());
  if (!selected && wasSelected_) OnDeselected();
  wasSelected_ = selected;
}

void UIDeselected::OnDeselected() {
  if (eng::GameObject* go = objectToDeactivate.Get(); go && go->activeSelf()) {
    go->SetActive(false);
    if (onlyDeactivateObject) return;
  }
  if (eng::Toggle* t = toggle_.Get()) {
    if (autoTurnOffToggle && t->isOn()) t->SetIsOn(false);
  } else if (eng::InputField* f = inputField_.Get()) {
    if (clearInputFieldSelection) f->DeactivateInputField();
  } else if (eng::Dropdown* d = dropdown_.Get()) {
    if (closeDropdownOnDeselect) d->Hide();
  }
}
