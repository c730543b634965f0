#pragma once
// What the keep-playing popup opens with.
#include <functional>
#include <string>

struct PopupKeepPlayingData {
  // Run after a confirm.
  std::function<void()> ContinueAction;
  // Run after a close.
  std::function<void()> CloseAction;
  // Label of the confirm button; empty for the default.
  std::string ContinueText;
};
