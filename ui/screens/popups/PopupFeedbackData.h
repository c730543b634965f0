#pragma once
// A short notice; an empty title hides the title.
#include <string>

struct PopupFeedbackData {
  std::string Title;
  std::string Content;
};
