#pragma once
// The system clipboard and opening links, through the input backend (SDL in a window; the
// null backend records them). OpenURL answers whether a handler took the link: false when
// the link was refused or nothing could open it (the caller may offer another way).
#include <string>

namespace eng {

class Clipboard {
 public:
  static std::string Get();
  static void Set(const std::string& utf8);
  static bool OpenURL(const std::string& url);
};

}  // namespace eng
