#pragma once
// Pointer, touch, key and text input of the current frame. Positions are screen points of
// the device profile: pixels, origin at the bottom-left, y up. The primary pointer is the
// mouse or the first touch. A backend (null script player or SDL) fills the state in the
// input phase of each frame; the UI event system reads it right after.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/math/MathTypes.h"

namespace eng {

enum class KeyCode {
  None, Space, Return, Escape, Backspace, Delete, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Home, End,
  LeftShift, RightShift, LeftControl, RightControl, A, C, V, X, Z, F1, F2, F3, F4, F5, BackQuote, Alpha0, Alpha1,
  Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9
};
ENG_ENUM_TABLE(KeyCode, None, Space, Return, Escape, Backspace, Delete, Tab, LeftArrow, RightArrow, UpArrow,
               DownArrow, Home, End, LeftShift, RightShift, LeftControl, RightControl, A, C, V, X, Z, F1, F2, F3,
               F4, F5, BackQuote, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9)

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f};
  Vector2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
};

struct PrimaryPointer {
  bool down = false;  // went down this frame
  bool held = false;
  bool up = false;    // went up this frame
  Vector2 position{0.f};
};

class Input {
 public:
  static PrimaryPointer primaryPointer();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Text typed this frame (UTF-8) and the text being composed by an input method.
  static const std::string& inputString();
  static const std::string& compositionString();
};

}  // namespace eng
