#pragma once
// An editable single- or multi-line text. Tapping it focuses it; while focused it takes the
// frame's typed text and editing keys (arrows with shift to select, home, end, backspace,
// delete, ctrl+A/C/X/V, return to submit, escape to cancel). The character limit counts
// UTF-16 code units, as the saved data and the server do, and never splits a surrogate
// pair. The content type filters what may be typed. Caret and selection positions are in
// UTF-16 code units as well.
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
  ENG_ENUM_TABLE_MEMBER(ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                        EmailAddress, Password, Pin)
  ENG_ENUM_TABLE_MEMBER(LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;

  // The text component that shows the text (literally: typed tags are not tags), and the
  // object shown while it is empty.
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  char asteriskChar = '*';
  bool readOnly = false;
  bool restoreOriginalTextOnEscape = true;

  std::string text() const;
  void SetText(const std::string& utf8) { SetTextInternal(utf8, true); }
  void SetTextWithoutNotify(const std::string& utf8) { SetTextInternal(utf8, false); }
  // 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int units);
  int textLengthUtf16() const { return static_cast<int>(text_.size()); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  int caretPosition() const { return caret_; }
  void SetCaretPosition(int pos);
  int selectionAnchorPosition() const { return anchor_; }
  int selectionFocusPosition() const { return caret_; }
  void SetSelection(int anchor, int focus);
  void SelectAll() { SetSelection(0, textLengthUtf16()); }
  std::string selectedText() const;
  // What the text component shows (asterisks for passwords and pins).
  std::string displayedText() const;
  bool placeholderShown() const { return text_.empty(); }

  // Types `utf8` at the caret as the player would (filters and the limit apply).
  void Append(const std::string& utf8);
  void ProcessKey(KeyCode key, bool shift, bool ctrl);

  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

  static void Fields(FieldTable<InputField>& t);

 protected:
  // The filter of the content type: the character to insert at `pos`, or 0 to refuse it.
  virtual char32_t Validate(const std::u16string& current, int pos, char32_t ch) const;
  // Shows the text (the text component once wired) and the placeholder.
  virtual void UpdateLabel();

 private:
  void SetTextInternal(const std::string& utf8, bool notify);
  void Insert(char32_t ch);
  void DeleteSelection();
  bool HasSelection() const { return anchor_ != caret_; }
  void Changed();
  void ClampPositions();

  std::u16string text_;
  std::u16string original_;
  int characterLimit_ = 0;
  int caret_ = 0;
  int anchor_ = 0;
  bool focused_ = false;
  bool canceled_ = false;
};

}  // namespace eng
