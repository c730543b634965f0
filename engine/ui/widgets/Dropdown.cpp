/*
 * Holds an index into the options and, while open, one cloned toggle row per option. Show builds
 * the rows and ties each to Pick, which stores the index through Set and closes the list through
 * Hide, where the clones are destroyed.
 */
#include "engine/ui/widgets/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

namespace eng {

void Dropdown::Fields(FieldTable<Dropdown>& t) {
  t.Base<Selectable>();
  t.Field("template", &Dropdown::listTemplate);
  t.Field("captionText", &Dropdown::captionText);
  t.Field("options", &Dropdown::options);
  t.Field("value", &Dropdown::value_);
}

void Dropdown::Start() {
  if (RectTransform* list = listTemplate.Get()) list->gameObject()->SetActive(false);
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  // With three options, 5 becomes 2 and -1 becomes 0; with no options the value is 0.
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  const bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (notify && changed) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& s : texts) options.push_back(OptionData{s});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.Get();
  if (!caption) return;
  // Data loading writes value_ directly and options is public, so the value can lie past the end;
  // the caption is then blank.
  caption->SetText(value_ < static_cast<int>(options.size()) ? options[value_].text : std::string());
}

void Dropdown::Show() {
  if (expanded_ || !isActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* list = listTemplate.Get();
  if (!list) return;
  Toggle* row = nullptr;
  for (int i = 0; i < list->childCount() && !row; ++i) row = list->GetChild(i)->gameObject()->GetComponent<Toggle>();
  list->gameObject()->SetActive(true);
  expanded_ = true;
  // Without a row template the list still opens, with no items.
  if (!row) return;
  // The template row stays hidden while its clones are shown, so it does not appear as an extra
  // option.
  row->gameObject()->SetActive(false);
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    Ref<GameObject> clone = Instantiate(row->gameObject(), row->transform()->parent());
    if (!clone) continue;
    clone->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    Toggle* t = clone->GetComponent<Toggle>();
    if (Text* label = clone->GetComponentInChildren<Text>(true)) label->SetText(options[i].text);
    // The state is set before the listener is added, so filling the list picks nothing.
    t->SetIsOnWithoutNotify(i == value_);
    // The new state is ignored: switching the current row off also picks it, which closes the list
    // without a value change.
    t->onValueChanged.AddListener(this, [this, i](bool) { Pick(i); });
    clone->SetActive(true);
    items_.emplace_back(t);
  }
}

void Dropdown::Pick(int index) {
  Set(index, true);
  Hide();
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  DestroyItems();
  if (RectTransform* list = listTemplate.Get()) list->gameObject()->SetActive(false);
}

void Dropdown::DestroyItems() {
  std::vector<Ref<Toggle>> items;
  // Emptying items_ first means a nested or repeated call finds nothing left to destroy.
  items.swap(items_);
  for (Ref<Toggle>& t : items)
    if (Toggle* row = t.Get()) Object::Destroy(row->gameObject());
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { DestroyItems(); }

}  // namespace eng
