/*
 * Forwards clipboard and link calls to the input backend of the current World; without a World or
 * backend, reading gives an empty string, writing does nothing and links go to Application.
 */
#include "engine/input/Clipboard.h"

#include "engine/core/Application.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"

namespace eng {

std::string Clipboard::Get() {
  InputState* s = InputState::Current();
  return s && s->backend() ? s->backend()->GetClipboard() : std::string();
}

void Clipboard::Set(const std::string& utf8) {
  if (InputState* s = InputState::Current(); s && s->backend()) s->backend()->SetClipboard(utf8);
}

bool Clipboard::OpenURL(const std::string& url) {
  InputState* s = InputState::Current();
  if (s && s->backend()) return s->backend()->OpenURL(url);
  return Application::OpenURL(url);
}

}  // namespace eng
