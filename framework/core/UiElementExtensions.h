#pragma once
// Helpers for building UI element trees in code: making, attaching and detaching elements,
// giving them class names, attaching manipulators (components that take the element's
// pointer events) and a background picture from a sprite. Library facilities; the game's
// screens are made from templates.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Sprite;
}

class UiElementExtensions {
 public:
  using Classes = std::initializer_list<std::string>;

  // A new plain element under `parent` (stretched over it), with the class names.
  static eng::RectTransform* CreateChild(eng::RectTransform* parent, Classes classes = {});
  // A new element of a kind: an element carrying a component T.
  template <typename T>
  static eng::RectTransform* CreateChild(eng::RectTransform* parent, Classes classes = {}) {
    eng::RectTransform* child = CreateChild(parent, classes);
    child->gameObject()->AddComponent<T>();
    return child;
  }
  // Appends `child` as the last child of `parent`; returns child.
  static eng::RectTransform* AddTo(eng::RectTransform* child, eng::RectTransform* parent);
  // Takes `child` out of `parent` (it becomes a root of its scene); nothing when it is not
  // parent's child.
  static void RemoveFrom(eng::RectTransform* child, eng::RectTransform* parent);
  // Adds every class name that is not empty; returns element.
  static eng::RectTransform* AddClass(eng::RectTransform* element, Classes classes);
  // Removes every class name that is not empty.
  static void RemoveClass(eng::RectTransform* element, Classes classes);
  // Attaches the manipulator M (a component handling the element's events); returns element.
  template <typename M>
  static eng::RectTransform* WithManipulator(eng::RectTransform* element) {
    element->gameObject()->AddComponent<M>();
    return element;
  }
  // The container's background image (its Image, added when missing) shows the sprite's
  // whole texture; nothing when the sprite has no texture.
  static void SetImageFromSprite(eng::RectTransform* container, const std::shared_ptr<eng::Sprite>& sprite);
};
