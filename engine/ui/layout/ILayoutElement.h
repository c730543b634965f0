#pragma once
// The layout protocol. A layout root is rebuilt in two passes per axis, horizontal first:
//   1. CalculateLayoutInputHorizontal on every ILayoutElement, children before parents;
//   2. SetLayoutHorizontal on every ILayoutController, parents before children (self
//      controllers such as a size fitter before groups on the same object);
//   3. and 4. the same for the vertical axis.
// Each step is virtual, so a game class can derive a group and override any of them.
//
// An element reports its sizes after its calculate step: min (never smaller), preferred
// (what it would like) and flexible (share of the leftover space; 0 takes none). A value
// below zero means "not given": another element on the same object or the defaults answer.
// layoutPriority picks between several elements on one object (the highest that gives a
// value wins). Graphics that have a natural size (an image's sprite, a text's glyphs)
// implement ILayoutElement themselves; LayoutElement overrides them from data.
#include <atomic>
#include "engine/ui/RectTransform.h"

namespace eng {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1.f; }
  virtual float preferredWidth() const { return -1.f; }
  virtual float flexibleWidth() const { return -1.f; }
  virtual float minHeight() const { return -1.f; }
  virtual float preferredHeight() const { return -1.f; }
  virtual float flexibleHeight() const { return -1.f; }
  virtual int layoutPriority() const { return 0; }
};

// Sets the sizes of rectangles: its own (a self controller) or its children's (a group).
class ILayoutController {
 public:
  ILayoutController() { ++live_; }
  ILayoutController(const ILayoutController&) { ++live_; }
  ILayoutController& operator=(const ILayoutController&) = default;
  virtual ~ILayoutController() { --live_; }
  // Controllers alive in the process: with none, marking a layout dirty has nothing to find.
  static int LiveCount() { return live_.load(std::memory_order_relaxed); }
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

 private:
  static inline std::atomic<int> live_{0};
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// An element that its parent's group leaves out (a floating badge on a list item).
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

// Reads the combined sizes of a rectangle's elements.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
  // Left out of its parent's layout: inactive, or an active ignorer says so.
  static bool IsIgnored(const RectTransform* rect);
};

}  // namespace eng
