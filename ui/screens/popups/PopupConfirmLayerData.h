#pragma once
// A titled question with an OK and a Cancel action. Made by the caller and shared with the
// confirm popup, which keeps it while open and writes the default button labels into it.
#include <functional>
#include <string>

struct PopupConfirmLayerData {
  // Shown as given (callers pass localized text).
  std::string Title;
  std::string Content;
  // Empty: the localized "btn_yes".
  std::string OkText;
  // Empty: the localized "btn_no".
  std::string CancelText;
  bool IsHideCancelButton = false;
  bool IsHideOkButton = false;
  std::function<void()> OnOkClick;
  std::function<void()> OnCancelClick;
  // OK first, Cancel last (normally Cancel first).
  bool IsReverseButton = false;
};
