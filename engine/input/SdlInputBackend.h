#pragma once
// Input from an SDL window: mouse, touch, keys, text input and composition. SDL gives
// window coordinates from the top-left; they are converted here, once, into profile pixels
// from the bottom-left, taking the letterbox the profile is shown in (the profile scaled to
// fit the window, centred). Quit requests end the frame loop. The clipboard and links go
// to SDL.
#include <SDL2/SDL.h>

#include <functional>

#include "engine/input/InputBackend.h"
#include "engine/math/MathTypes.h"

namespace eng {

class SdlInputBackend : public InputBackend {
 public:
  SdlInputBackend();
  ~SdlInputBackend() override;

  void Poll(InputState& state) override;
  std::string GetClipboard() override;
  void SetClipboard(const std::string& text) override;
  bool OpenURL(const std::string& url) override;

  // Events that are not input (window, render) are handed on here.
  std::function<void(const SDL_Event&)> onOtherEvent;

  // Window pixels (top-left origin) to profile pixels (bottom-left origin).
  static Vector2 WindowToProfile(Vector2 window, Vector2 windowSize, Vector2 profileSize);
  void Handle(const SDL_Event& e, InputState& state);

 private:
  Vector2 WindowSize(Uint32 windowId) const;
};

}  // namespace eng
