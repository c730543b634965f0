/*
 * Keeps the pointer, touch, key and text state of one World and refreshes it from a frame hook. In
 * each frame BeginFrame clears the one-frame data, the backend's Poll writes new events, and the
 * capture then marks what it takes, so it sees the fresh input. Held buttons, held keys, the mouse
 * position and the composition text carry over between frames. Presses and releases are checked
 * against the held state, so a repeat does not register twice.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/input/InputBackend.h"
#include "engine/input/NullInputBackend.h"

namespace eng {

InputState::InputState(World& world) : world_(world) {
  backend_ = std::make_unique<NullInputBackend>();
  hook_ = world_.AddFrameHook(FramePhase::Input, [this] {
    BeginFrame();
    if (backend_) backend_->Poll(*this);
    if (capture_) capture_(*this);
  });
}

// The hook's lambda holds `this`, so it must not outlive the object.
InputState::~InputState() { world_.RemoveFrameHook(hook_); }

InputState* InputState::Current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<InputState>() : nullptr;
}

void InputState::SetBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }

void InputState::BeginFrame() {
  for (Button& b : buttons) b.down = b.up = false;
  scroll = Vector2(0.f);
  // Ended touches leave; the rest are stationary until they move.
  touches.erase(std::remove_if(touches.begin(), touches.end(),
                               [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                touches.end());
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.f);
  }
  keysDown.clear();
  keysUp.clear();
  text.clear();
  pointerTaken = keysTaken = textTaken = false;
  keptKey = KeyCode::None;
}

void InputState::PointerDown(int button, const Vector2& pos) {
  if (button < 0 || button >= static_cast<int>(buttons.size())) return;
  mouse = pos;
  Button& b = buttons[static_cast<std::size_t>(button)];
  // A repeated press still moves the pointer but sets no second down flag.
  if (b.held) return;
  b.down = true;
  b.held = true;
}

void InputState::PointerMove(const Vector2& pos) { mouse = pos; }

// A press and release within one frame leave down and up both true and held false, so a quick
// click is still seen.
void InputState::PointerUp(int button, const Vector2& pos) {
  if (button < 0 || button >= static_cast<int>(buttons.size())) return;
  mouse = pos;
  Button& b = buttons[static_cast<std::size_t>(button)];
  if (!b.held) return;
  b.held = false;
  b.up = true;
}

void InputState::Scroll(const Vector2& delta) { scroll += delta; }

// A finger already listed is ignored, which keeps one entry per finger.
void InputState::TouchDown(int finger, const Vector2& pos) {
  for (Touch& t : touches)
    if (t.fingerId == finger) return;
  touches.push_back(Touch{finger, pos, Vector2(0.f), TouchPhase::Began});
  // The first finger drives the primary pointer.
  if (touches.size() == 1) PointerDown(0, pos);
}

void InputState::TouchMove(int finger, const Vector2& pos) {
  for (std::size_t i = 0; i < touches.size(); ++i) {
    Touch& t = touches[i];
    if (t.fingerId != finger) continue;
    // Moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 10. The old
    // position is needed here, so it is overwritten afterwards.
    t.deltaPosition += pos - t.position;
    t.position = pos;
    // Began is kept, so a touch that starts and moves in the same frame still shows as new.
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
    if (i == 0) PointerMove(pos);
  }
}

void InputState::TouchUp(int finger, const Vector2& pos) {
  for (std::size_t i = 0; i < touches.size(); ++i) {
    Touch& t = touches[i];
    if (t.fingerId != finger) continue;
    t.deltaPosition += pos - t.position;
    t.position = pos;
    // The entry stays listed so that readers see the end; the next BeginFrame removes it.
    t.phase = TouchPhase::Ended;
    if (i == 0) PointerUp(0, pos);
  }
}

void InputState::KeyDown(KeyCode key) {
  // Key repeats end here: a key already held gives no new down.
  if (std::find(keysHeld.begin(), keysHeld.end(), key) != keysHeld.end()) return;
  keysHeld.push_back(key);
  keysDown.push_back(key);
}

void InputState::KeyUp(KeyCode key) {
  auto it = std::find(keysHeld.begin(), keysHeld.end(), key);
  if (it == keysHeld.end()) return;
  keysHeld.erase(it);
  keysUp.push_back(key);
}

// Typed text accumulates within a frame, while a composition replaces the one before and lasts
// until the next call.
void InputState::Text(const std::string& utf8) { text += utf8; }
void InputState::Composition(const std::string& utf8) { composition = utf8; }

}  // namespace eng
