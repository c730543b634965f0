#pragma once
// Test and script driving of the null input backend. Everything is queued for the next
// frame(s) and goes through the event system and raycaster like real input: step frames
// to see the effect (a tap takes two: press, then release).
#include <string>

#include "engine/input/Input.h"

namespace eng {

class NullInputBackend;

class InputSimulator {
 public:
  // The current World's null backend, or null when another backend is in use.
  static NullInputBackend* Backend();
  // The screen point at the centre of the active node at `path` ("Canvas/Panel/Button").
  static bool ScreenPointOf(const std::string& path, Vector2& out, std::string& error);
  // Whether a press at the node's centre would reach it now: the node is active and it (or one
  // of its children) is the top raycast target there. Developer-overlay items: whether drawn.
  static bool TakesPointer(const std::string& path);

  // A press and a release at the node's centre (the path is resolved when the press fires).
  static void Tap(const std::string& path);
  static void TapAt(const Vector2& point);
  // Press, move by `delta` over `frames` frames, release.
  static void Drag(const std::string& path, const Vector2& delta, int frames);
  static void DragFrom(const Vector2& point, const Vector2& delta, int frames);
  static void Down(const Vector2& point);
  static void Move(const Vector2& point);
  static void Up(const Vector2& point);
  static void Type(const std::string& utf8);
  static void PressKey(KeyCode key);
  static void Scroll(const Vector2& delta);
};

}  // namespace eng
