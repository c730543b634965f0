#pragma once
// The system clipboard and opening links, through the input backend (SDL in a window; the
// null backend records them).
#include <string>

namespace eng {

class Clipboard {
 public:
  static std::string Get();
  static void Set(const std::string& utf8);
  static void OpenURL(const std::string& url);
};

}  // namespace eng
