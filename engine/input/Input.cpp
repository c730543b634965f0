/*
 * Answers input queries from the current World's InputState, leaving out what a capture took for
 * this frame. Pointer queries go through Pointer, key queries through Visible, and the text
 * queries check their own flag. The state is read through const pointers, so a query can be
 * repeated within a frame with the same answer. Without a World the results are neutral, such as
 * false, zero or an empty list.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace eng {

namespace {
const InputState* S() { return InputState::Current(); }
// The state when the overlay did not take the pointer this frame.
const InputState* Pointer() {
  const InputState* s = S();
  return s && !s->pointerTaken ? s : nullptr;
}
bool Has(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }
// A key the game may see this frame (the overlay may have taken the keys).
bool Visible(const InputState* s, KeyCode k) { return s && (!s->keysTaken || k == s->keptKey); }
// Null stands for no World, a taken pointer and a button outside 0 to 2, so callers need one
// check.
const InputState::Button* ButtonOf(int b) {
  const InputState* s = Pointer();
  if (!s || b < 0 || b >= static_cast<int>(s->buttons.size())) return nullptr;
  return &s->buttons[static_cast<std::size_t>(b)];
}
}  // namespace

PrimaryPointer Input::primaryPointer() {
  PrimaryPointer p;
  if (const InputState::Button* b = ButtonOf(0)) {
    p.down = b->down;
    p.held = b->held;
    p.up = b->up;
  }
  // Read through S, not Pointer: the position stays current even when the pointer is taken and the
  // three flags above are left false.
  if (const InputState* s = S()) p.position = s->mouse;
  return p;
}

bool Input::GetMouseButtonDown(int button) {
  const auto* b = ButtonOf(button);
  return b && b->down;
}
bool Input::GetMouseButton(int button) {
  const auto* b = ButtonOf(button);
  return b && b->held;
}
bool Input::GetMouseButtonUp(int button) {
  const auto* b = ButtonOf(button);
  return b && b->up;
}
Vector3 Input::mousePosition() {
  const InputState* s = S();
  return s ? Vector3(s->mouse, 0.f) : Vector3(0.f);
}
Vector2 Input::mouseScrollDelta() {
  const InputState* s = Pointer();
  return s ? s->scroll : Vector2(0.f);
}
int Input::touchCount() {
  const InputState* s = Pointer();
  return s ? static_cast<int>(s->touches.size()) : 0;
}
Touch Input::GetTouch(int index) {
  const InputState* s = Pointer();
  // The fallback is a default Touch, whose phase is Began, so compare the index with touchCount
  // before trusting the phase.
  if (!s || index < 0 || index >= static_cast<int>(s->touches.size())) return Touch{};
  return s->touches[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
  // Static so that the returned reference stays valid after the call.
  static const std::vector<Touch> none;
  const InputState* s = Pointer();
  return s ? s->touches : none;
}
bool Input::GetKeyDown(KeyCode key) {
  const InputState* s = S();
  // Visible has to come first: it also rejects a null state, which the second operand would
  // dereference.
  return Visible(s, key) && Has(s->keysDown, key);
}
bool Input::GetKey(KeyCode key) {
  const InputState* s = S();
  return Visible(s, key) && Has(s->keysHeld, key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputState* s = S();
  return Visible(s, key) && Has(s->keysUp, key);
}
bool Input::anyKeyDown() {
  const InputState* s = S();
  if (!s) return false;
  // Keys are tested one by one because a capture may keep one of them. With Escape kept, Escape
  // going down gives true, while A alone falls through to the buttons.
  for (KeyCode k : s->keysDown)
    if (Visible(s, k)) return true;
  return !s->pointerTaken && (s->buttons[0].down || s->buttons[1].down || s->buttons[2].down);
}
const std::string& Input::inputString() {
  static const std::string none;
  const InputState* s = S();
  return s && !s->textTaken ? s->text : none;
}
const std::string& Input::compositionString() {
  static const std::string none;
  const InputState* s = S();
  return s && !s->textTaken ? s->composition : none;
}

}  // namespace eng
