/*
 * Turns pointer movement into a steering value that is zero unless the pointer is held. With
 * sensitivity 1 on a screen 1000 wide, moving from 300 to 350 gives 5.
 */
#include "gameplay/wheel/InputManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldCodecs.h"

void InputManager::Fields(eng::FieldTable<InputManager>& t) { ENG_FIELD_LIST(t, sensitivity); }

void InputManager::Update() {
  moveDelta = 0.f;
  const eng::PrimaryPointer p = eng::Input::primaryPointer();
  if (eng::Time::timeScale() == 0.f || p.down) {
    lastPointerX = p.position.x;
  } else if (p.held) {
    const int width = eng::Screen::width();
    if (width > 0) moveDelta = sensitivity * ((p.position.x - lastPointerX) / static_cast<float>(width)) * 100.f;
    lastPointerX = p.position.x;
  }
}
