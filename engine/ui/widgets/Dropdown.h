#pragma once
// A selectable that shows one of its options and, when clicked, opens a list of all of them.
// The list is `template` (a node kept inactive in the scene); its first child holding a
// Toggle is the row template, cloned once per option while the list is shown. Choosing a
// row sets the value and closes the list. Hide() closes it from code (a tap elsewhere).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {

class RectTransform;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    ENG_FIELDS(OptionData, text)
  };

  Ref<RectTransform> listTemplate;  // "template" in data
  Ref<Text> captionText;            // shows the chosen option's text
  std::vector<OptionData> options;
  UIEvent<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; listeners run only when the value changes.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // The rows of the open list, in option order (empty while closed).
  const std::vector<Ref<Toggle>>& shownItems() const { return items_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Fields(FieldTable<Dropdown>& t);

 private:
  void Set(int v, bool notify);
  void DestroyItems();
  void Pick(int index);
  int value_ = 0;
  bool expanded_ = false;
  std::vector<Ref<Toggle>> items_;
};

}  // namespace eng
