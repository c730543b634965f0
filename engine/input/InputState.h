#pragma once
// The per-World input state the backends write and Input reads. Backends call the
// Apply... functions while the frame's input phase runs; BeginFrame clears what lasts
// only one frame.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

class InputBackend;

class InputState : public WorldService {
 public:
  explicit InputState(World& world);
  ~InputState() override;
  static InputState* Current();

  // Replaces the backend (the null script player by default).
  void SetBackend(std::unique_ptr<InputBackend> backend);
  InputBackend* backend() const { return backend_.get(); }

  void BeginFrame();
  // Mouse or first touch (button 0 only for touches).
  void PointerDown(int button, const Vector2& pos);
  void PointerMove(const Vector2& pos);
  void PointerUp(int button, const Vector2& pos);
  void Scroll(const Vector2& delta);
  void TouchDown(int finger, const Vector2& pos);
  void TouchMove(int finger, const Vector2& pos);
  void TouchUp(int finger, const Vector2& pos);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void Text(const std::string& utf8);
  void Composition(const std::string& utf8);

  // Something drawn over the game that takes input first (the developer overlay): runs right
  // after the backend each frame and takes what it uses for the frame, so the game and the
  // event system (both read through Input) see none of it. The state itself stays whole (a
  // held button stays held for the overlay).
  using Capture = std::function<void(InputState&)>;
  void SetCapture(Capture capture) { capture_ = std::move(capture); }
  // Takes this frame's pointer (buttons, touches, scroll) from the game.
  void TakePointer() { pointerTaken = true; }
  // Takes this frame's keys from the game, all but `keep`.
  void TakeKeys(KeyCode keep = KeyCode::None) {
    keysTaken = true;
    keptKey = keep;
  }
  // Takes this frame's typed and composed text from the game.
  void TakeText() { textTaken = true; }

  // ---- read by Input
  struct Button {
    bool down = false, held = false, up = false;
  };
  std::array<Button, 3> buttons;
  Vector2 mouse{0.f};
  Vector2 scroll{0.f};
  std::vector<Touch> touches;
  std::vector<KeyCode> keysDown, keysHeld, keysUp;
  std::string text, composition;
  // What the capture took this frame (cleared as each frame begins).
  bool pointerTaken = false, keysTaken = false, textTaken = false;
  KeyCode keptKey = KeyCode::None;

 private:
  World& world_;
  World::HookId hook_ = 0;
  std::unique_ptr<InputBackend> backend_;
  Capture capture_;
};

}  // namespace eng
