#pragma once
// A readable listing of the UI tree, so a person or a test can read a screen without
// pixels: one line per rect node under a canvas, depth first, with its path, whether it is
// active in the hierarchy, its rectangle on screen (pixels, bottom-left origin: x, y, width,
// height), the sorting layer and order it draws with, whether it takes rays, and its text
// and widget state where it has them.
#include <string>

namespace eng {

class GameObject;

// Components that show a text (text components, input fields) answer it here.
class ITextContent {
 public:
  virtual ~ITextContent() = default;
  virtual std::string textContent() const = 0;
};

class UiDump {
 public:
  // Every loaded scene's canvases.
  static std::string Dump();
  // One subtree.
  static std::string Dump(const GameObject* root);
  // The line of one node (no trailing newline).
  static std::string Line(const GameObject* go);
};

}  // namespace eng
