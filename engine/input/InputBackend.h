#pragma once
// Where input comes from. Poll runs once per frame, in the input phase, after the state's
// one-frame flags were cleared.
#include <string>

namespace eng {

class InputState;

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void Poll(InputState& state) = 0;
  // The system clipboard and links; the null backend records them. OpenURL answers whether
  // a handler took the link.
  virtual std::string GetClipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace eng
