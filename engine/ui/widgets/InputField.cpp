/*
 * Edits text held as UTF-16, with the caret and the selection's anchor counted in code units. Each
 * frame OnUpdateSelected sends pressed keys to ProcessKey and typed text to Append; characters
 * from both go through Insert, which filters them with Validate. ActivateInputField remembers the
 * text so that DeactivateInputField can restore it after Escape. Code that changes text_ from
 * outside the editing path calls ClampPositions afterwards, because the other methods index text_
 * by these positions unchecked.
 */
#include "engine/ui/widgets/InputField.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Utf.h"
#include "engine/input/Clipboard.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/events/EventSystem.h"

namespace eng {

namespace {
// A character above U+FFFF takes two units, a high one and then a low one: U+1F600 is D83D DE00.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Cuts to at most `limit` units without leaving half of a surrogate pair.
void Truncate(std::u16string& s, int limit) {
  // A limit of zero or less means no limit.
  if (limit <= 0 || static_cast<int>(s.size()) <= limit) return;
  std::size_t n = static_cast<std::size_t>(limit);
  // With limit 3 and "ab" followed by a pair, the third unit is a high half, so the cut falls at
  // 2.
  if (n > 0 && IsHigh(s[n - 1])) --n;
  s.resize(n);
}

std::u16string ToUtf16(char32_t cp) {
  std::string u8;
  AppendUtf8(u8, cp);
  return Utf8ToUtf16(u8);
}
}  // namespace

std::string InputField::text() const { return Utf16ToUtf8(text_); }

// Text set here skips Validate, so code can store what typing would refuse. Line breaks are
// removed before the cut so they do not use up the limit, and text that ends up equal to the
// current one touches neither label nor listeners.
void InputField::SetTextInternal(const std::string& utf8, bool notify) {
  std::u16string next = Utf8ToUtf16(utf8);
  if (lineType == LineType::SingleLine)
    next.erase(std::remove_if(next.begin(), next.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }),
               next.end());
  Truncate(next, characterLimit_);
  if (next == text_) return;
  text_ = std::move(next);
  // The positions are put right before listeners run, since those may read the selection.
  ClampPositions();
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text());
}

void InputField::SetCharacterLimit(int units) {
  characterLimit_ = std::max(0, units);
  if (characterLimit_ > 0 && textLengthUtf16() > characterLimit_) {
    Truncate(text_, characterLimit_);
    ClampPositions();
    Changed();
  }
}

void InputField::ClampPositions() {
  const int n = textLengthUtf16();
  caret_ = std::clamp(caret_, 0, n);
  anchor_ = std::clamp(anchor_, 0, n);
  // Never between the halves of a pair.
  auto fix = [&](int& p) {
    // A position inside a pair moves forward, past its low half. The bounds on p keep both lookups
    // inside the text.
    if (p > 0 && p < n && IsLow(text_[static_cast<std::size_t>(p)]) && IsHigh(text_[static_cast<std::size_t>(p - 1)])) ++p;
  };
  fix(caret_);
  fix(anchor_);
}

void InputField::SetCaretPosition(int pos) {
  caret_ = anchor_ = pos;
  ClampPositions();
}

void InputField::SetSelection(int anchor, int focus) {
  anchor_ = anchor;
  caret_ = focus;
  ClampPositions();
}

std::string InputField::selectedText() const {
  // The anchor may lie on either side of the caret, depending on which way the selection was made.
  const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  return Utf16ToUtf8(std::u16string_view(text_).substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
}

std::string InputField::displayedText() const {
  if (contentType == ContentType::Password || contentType == ContentType::Pin) {
    // One mask per character the player sees (a pair is one character).
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text_.size(); ++i)
      if (!IsLow(text_[i]) || i == 0 || !IsHigh(text_[i - 1])) ++chars;
    return std::string(chars, asteriskChar);
  }
  return text();
}

void InputField::UpdateLabel() {
  if (GameObject* p = placeholder.Get()) p->SetActive(text_.empty());
  if (Text* t = textComponent.Get()) {
    // Literal text keeps tags and escapes typed by the player from being interpreted.
    t->SetLiteral(true);
    t->SetText(displayedText());
  }
}

void InputField::Changed() {
  UpdateLabel();
  onValueChanged.Invoke(text());
}

void InputField::DeleteSelection() {
  if (!HasSelection()) return;
  const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  text_.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
  caret_ = anchor_ = a;
}

// Returns the character to store, which may differ from `ch`, or 0 to refuse it. `pos` must lie
// within 0 and the length of `current`, as the unit before it is read.
char32_t InputField::Validate(const std::u16string& current, int pos, char32_t ch) const {
  const bool digit = ch >= '0' && ch <= '9';
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: return ch;
    case ContentType::Pin: return digit ? ch : 0;
    case ContentType::IntegerNumber:
      // A digit may not go in front of the minus sign: 3 typed at the start of "-5" would give
      // "3-5".
      if (digit) return (pos == 0 && !current.empty() && current[0] == u'-') ? 0 : ch;
      if (ch == '-' && pos == 0 && current.find(u'-') == std::u16string::npos) return ch;
      return 0;
    case ContentType::DecimalNumber:
      if (digit) return (pos == 0 && !current.empty() && current[0] == u'-') ? 0 : ch;
      if (ch == '-' && pos == 0 && current.find(u'-') == std::u16string::npos) return ch;
      // A comma is stored as a point, and only one is accepted: typing 1,5 gives "1.5".
      if ((ch == '.' || ch == ',') && current.find(u'.') == std::u16string::npos) return '.';
      return 0;
    case ContentType::Alphanumeric:
      return (digit || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) ? ch : 0;
    case ContentType::Name: {
      if (IsLetter(ch)) {
        // Capital at the start of each word.
        const bool wordStart = pos == 0 || current[static_cast<std::size_t>(pos - 1)] == u' ';
        if (wordStart && ch < 128) return static_cast<char32_t>(std::toupper(static_cast<int>(ch)));
        if (!wordStart && ch < 128) return static_cast<char32_t>(std::tolower(static_cast<int>(ch)));
        return ch;
      }
      if (ch == ' ' && pos > 0 && current[static_cast<std::size_t>(pos - 1)] != u' ') return ch;
      if (ch == '\'' && pos > 0) return ch;
      return 0;
    }
    case ContentType::EmailAddress: {
      if (digit || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return ch;
      if (ch == '@') return current.find(u'@') == std::u16string::npos ? ch : 0;
      static const std::string kAllowed = "!#$%&'*+-/=?^_`{|}~.";
      if (ch < 128 && kAllowed.find(static_cast<char>(ch)) != std::string::npos) {
        // Refuses a dot typed directly after another one.
        if (ch == '.' && pos > 0 && current[static_cast<std::size_t>(pos - 1)] == u'.') return 0;
        return ch;
      }
      return 0;
    }
  }
  return ch;
}

// Changes only the text and positions; the caller compares the text and calls Changed, so a long
// paste notifies once.
void InputField::Insert(char32_t ch) {
  if (readOnly) return;
  if ((ch == '\n' || ch == '\r') && lineType != LineType::MultiLineNewline) return;
  if (ch < 0x20 && ch != '\n' && ch != '\t') return;
  // The selection goes first so that the checks below see the text the character will join: in a
  // full field of 5 with 2 units selected, there is room again.
  DeleteSelection();
  const char32_t v = Validate(text_, caret_, ch);
  if (v == 0) return;
  const std::u16string units = ToUtf16(v);
  // A character goes in whole or not at all: with 3 units and limit 4, a pair is refused while a
  // single unit still fits.
  if (characterLimit_ > 0 && textLengthUtf16() + static_cast<int>(units.size()) > characterLimit_) return;
  text_.insert(static_cast<std::size_t>(caret_), units);
  caret_ += static_cast<int>(units.size());
  anchor_ = caret_;
}

void InputField::Append(const std::string& utf8) {
  if (readOnly || utf8.empty()) return;
  // Kept to tell whether anything was accepted; if every character is refused, listeners do not
  // run. Despite the name, the text goes in at the caret.
  const std::u16string before = text_;
  std::size_t pos = 0;
  while (pos < utf8.size()) Insert(DecodeUtf8(utf8, pos));
  if (text_ != before) Changed();
}

void InputField::ProcessKey(KeyCode key, bool shift, bool ctrl) {
  const int n = textLengthUtf16();
  // Moves by one character, not one unit. In "a", pair, "b", a step right from 1 reaches 2, inside
  // the pair, and goes on to 3; a step left from 3 ends at 1.
  auto step = [&](int p, int dir) {
    p += dir;
    if (p > 0 && p < n && IsLow(text_[static_cast<std::size_t>(p)]) && IsHigh(text_[static_cast<std::size_t>(p - 1)]))
      p += dir;
    return std::clamp(p, 0, n);
  };
  auto moveTo = [&](int p) {
    caret_ = p;
    // With shift the anchor stays behind, which extends the selection.
    if (!shift) anchor_ = p;
  };
  const std::u16string before = text_;
  switch (key) {
    case KeyCode::LeftArrow:
      // Without shift, an arrow key on a selection jumps to its edge on that side instead of
      // stepping.
      moveTo(HasSelection() && !shift ? std::min(anchor_, caret_) : step(caret_, -1));
      break;
    case KeyCode::RightArrow:
      moveTo(HasSelection() && !shift ? std::max(anchor_, caret_) : step(caret_, 1));
      break;
    case KeyCode::Home: moveTo(0); break;
    case KeyCode::End: moveTo(n); break;
    case KeyCode::Backspace:
      if (readOnly) break;
      if (HasSelection()) {
        DeleteSelection();
      } else if (caret_ > 0) {
        const int from = step(caret_, -1);
        text_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(caret_ - from));
        caret_ = anchor_ = from;
      }
      break;
    case KeyCode::Delete:
      if (readOnly) break;
      if (HasSelection()) {
        DeleteSelection();
      } else if (caret_ < n) {
        const int to = step(caret_, 1);
        text_.erase(static_cast<std::size_t>(caret_), static_cast<std::size_t>(to - caret_));
      }
      break;
    case KeyCode::A:
      if (ctrl) SelectAll();
      break;
    case KeyCode::C:
      if (ctrl && HasSelection() && contentType != ContentType::Password) Clipboard::Set(selectedText());
      break;
    case KeyCode::X:
      if (ctrl && HasSelection() && !readOnly && contentType != ContentType::Password) {
        // Copied before the deletion, which collapses the selection.
        Clipboard::Set(selectedText());
        DeleteSelection();
      }
      break;
    case KeyCode::V:
      if (ctrl) {
        Append(Clipboard::Get());
        // Append has already called Changed, so leaving here avoids a second notification.
        return;
      }
      break;
    case KeyCode::Return:
      if (lineType == LineType::MultiLineNewline && !ctrl) {
        Insert('\n');
        break;
      }
      // Submit listeners run while the field is still focused, before onEndEdit.
      onSubmit.Invoke(text());
      DeactivateInputField();
      return;
    case KeyCode::Escape:
      // Must be set before deactivating, which reads it to decide whether to restore the text.
      canceled_ = true;
      DeactivateInputField();
      return;
    default: break;
  }
  if (text_ != before) Changed();
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // Set before the selection changes, so a nested activation returns at the guard instead of
  // starting over.
  focused_ = true;
  canceled_ = false;
  original_ = text_;
  caret_ = anchor_ = textLengthUtf16();
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
    es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any listener runs, so a deactivation from within one returns at once and
  // onEndEdit fires once per edit.
  focused_ = false;
  // When restoring is switched off, Escape ends the edit but keeps the new text.
  if (canceled_ && restoreOriginalTextOnEscape && text_ != original_) {
    text_ = original_;
    ClampPositions();
    Changed();
  }
  anchor_ = caret_;
  onEndEdit.Invoke(text());
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  // Listeners run by a key may destroy this field, so it is tested before any member is read
  // again.
  Ref<Component> alive(this);
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  // Keys first (a paste), then the typed text of the frame.
  for (KeyCode k : {KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Home,
                    KeyCode::End, KeyCode::A, KeyCode::C, KeyCode::X, KeyCode::V, KeyCode::Return, KeyCode::Escape}) {
    if (!Input::GetKeyDown(k)) continue;
    // Without control these keys are ordinary letters, which arrive through the typed text below.
    if (!ctrl && (k == KeyCode::A || k == KeyCode::C || k == KeyCode::X || k == KeyCode::V)) continue;
    ProcessKey(k, shift, ctrl);
    // Return and Escape may have closed the field; text typed in the same frame is then dropped.
    if (!alive || !focused_) return;
  }
  if (!Input::inputString().empty()) Append(Input::inputString());
  e.Use();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Fields(FieldTable<InputField>& t) {
  t.Base<Selectable>();
  t.Field("textComponent", &InputField::textComponent);
  t.Field("placeholder", &InputField::placeholder);
  t.Field("contentType", &InputField::contentType);
  t.Field("lineType", &InputField::lineType);
  t.Field("readOnly", &InputField::readOnly);
  // Going through the setter keeps a loaded limit from being negative and cuts text that is
  // already too long.
  t.Property<int>(
      "characterLimit", [](const InputField& f) { return f.characterLimit_; },
      [](InputField& f, int v) { f.SetCharacterLimit(v); });
  t.Property<std::string>(
      "text", [](const InputField& f) { return f.text(); },
      [](InputField& f, std::string v) { f.SetTextWithoutNotify(v); });
}

}  // namespace eng
