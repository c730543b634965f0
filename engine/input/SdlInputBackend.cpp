/*
 * Turns SDL's event queue into calls on InputState and passes clipboard text and links to SDL.
 * Poll drains the queue through Handle, which picks the state call by event type. Mouse and finger
 * positions share one route: WindowSize finds the size of the event's window, then WindowToProfile
 * undoes the letterbox and flips y. The constructor turns SDL text input on and the destructor
 * turns it off.
 */
#include "engine/input/SdlInputBackend.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"

namespace eng {

namespace {

KeyCode FromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_a: return KeyCode::A;
    case SDLK_c: return KeyCode::C;
    case SDLK_v: return KeyCode::V;
    case SDLK_x: return KeyCode::X;
    case SDLK_z: return KeyCode::Z;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F4: return KeyCode::F4;
    case SDLK_F5: return KeyCode::F5;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    default:
      // SDL's digit symbols are consecutive, so SDLK_3 becomes Alpha0 + 3; this needs Alpha0 to
      // Alpha9 to stay consecutive in KeyCode.
      if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
      return KeyCode::None;
  }
}

// SDL counts left 1, middle 2, right 3, so subtracting one would swap right and middle.
int ButtonIndex(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

Vector2 ProfileSize() { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

}  // namespace

SdlInputBackend::SdlInputBackend() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
  // Touches arrive as touches; the first finger drives the primary pointer itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL sends SDL_TEXTINPUT and SDL_TEXTEDITING only while text input is on; without this, Handle
  // would get keys but no typed text.
  SDL_StartTextInput();
}

SdlInputBackend::~SdlInputBackend() { SDL_StopTextInput(); }

// With a 1080x1920 profile in a 540x1200 window, scale is min(0.5, 0.625) = 0.5 and offset is (0,
// 120). Window point (270, 120) becomes (540, 0) from the top, returned as (540, 1920), the
// profile's top edge. Points on the bars are not clamped: (270, 0) gives y = 2160.
Vector2 SdlInputBackend::WindowToProfile(Vector2 window, Vector2 windowSize, Vector2 profile) {
  // A zero window size would make scale 0, and the point is divided by scale below.
  if (windowSize.x <= 0.f || windowSize.y <= 0.f) return window;
  const float scale = std::min(windowSize.x / profile.x, windowSize.y / profile.y);
  const Vector2 offset = (windowSize - profile * scale) * 0.5f;
  const Vector2 p = (window - offset) / scale;
  return {p.x, profile.y - p.y};
}

Vector2 SdlInputBackend::WindowSize(Uint32 windowId) const {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) w = SDL_GetMouseFocus();
  // With no window to ask, the profile's own size gives scale 1 and no offset, so WindowToProfile
  // only flips y.
  if (!w) return ProfileSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  return Vector2(static_cast<float>(ww), static_cast<float>(wh));
}

void SdlInputBackend::Handle(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A mouse event SDL made from a touch is dropped, since the finger cases already report that
      // touch; otherwise one tap would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const Vector2 p = WindowToProfile(Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                        WindowSize(e.button.windowID), ProfileSize());
      const int b = ButtonIndex(e.button.button);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        state.PointerDown(b, p);
      else
        state.PointerUp(b, p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      state.PointerMove(WindowToProfile(Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                        WindowSize(e.motion.windowID), ProfileSize()));
      break;
    case SDL_MOUSEWHEEL:
      // Wheel steps are a distance, not a position, so neither the letterbox nor the y flip
      // applies.
      state.Scroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Normalised to the window: letterbox it like the mouse.
      const Vector2 ws = WindowSize(e.tfinger.windowID);
      const Vector2 p = WindowToProfile(Vector2(e.tfinger.x * ws.x, e.tfinger.y * ws.y), ws, ProfileSize());
      const int id = static_cast<int>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        state.TouchDown(id, p);
      else if (e.type == SDL_FINGERUP)
        state.TouchUp(id, p);
      else
        state.TouchMove(id, p);
      break;
    }
    case SDL_KEYDOWN:
      // A held key gives one KeyDown until its release; repeated characters still arrive through
      // SDL_TEXTINPUT.
      if (!e.key.repeat)
        if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) state.KeyDown(k);
      break;
    case SDL_KEYUP:
      if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) state.KeyUp(k);
      break;
    case SDL_TEXTINPUT:
      state.Text(e.text.text);
      state.Composition("");
      break;
    case SDL_TEXTEDITING: state.Composition(e.edit.text); break;
    default:
      if (onOtherEvent) onOtherEvent(e);
      break;
  }
}

void SdlInputBackend::Poll(InputState& state) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, state);
}

std::string SdlInputBackend::GetClipboard() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL hands over ownership of the text, so it is freed here, after the copy into out.
  SDL_free(text);
  return out;
}

void SdlInputBackend::SetClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("clipboard not set: {}", SDL_GetError());
}

bool SdlInputBackend::OpenURL(const std::string& url) {
  // Comes before the scheme check, so refused links are passed on for recording too.
  Application::OpenURL(url);  // recorded like every other open
  // Only web and mail links leave the game: a link from content must not start programs.
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!starts("https://") && !starts("http://") && !starts("mailto:")) {
    Log::Warning("not opening '{}': only http, https and mailto links are opened", url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("could not open '{}': {}", url, SDL_GetError());
    return false;
  }
  // True means SDL accepted the request, not that a page has loaded.
  return true;
}

}  // namespace eng
