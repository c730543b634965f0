#pragma once
// What a recycling list is configured with: its scroll direction, how a line sits on each
// axis, the layout calculator it asks for sizes and ranges, and the item animator that
// moves its views in and out.
#include <cstdint>
#include <functional>

#include "engine/core/EnumTable.h"
#include "engine/math/MathTypes.h"

namespace eng {
class RectTransform;
}

enum class ScrollDirection : std::int32_t { Vertical = 0, Horizontal = 1 };
ENG_ENUM_TABLE(ScrollDirection, Vertical, Horizontal)

enum class ItemAlignment : std::int32_t { Start = 0, Center = 1, End = 2 };
ENG_ENUM_TABLE(ItemAlignment, Start, Center, End)

// Positions are top-left corners in content space, x to the right and y up, so a list
// grows towards negative y.
class ILayoutCalculator {
 public:
  virtual ~ILayoutCalculator() = default;
  virtual ScrollDirection GetDirection() const = 0;
  virtual eng::Vector2 CalculateContentSize(int totalItems, eng::Vector2 viewportSize) const = 0;
  virtual eng::Vector2 GetItemPosition(int index, int totalItems, eng::Vector2 viewportSize) const = 0;
  virtual void GetVisibleRange(eng::Vector2 contentPos, eng::Vector2 viewportSize, int totalItems, int& startIndex,
                               int& endIndex) const = 0;
  virtual eng::Vector2 GetSnapPosition(int targetIndex, int totalItems, eng::Vector2 viewportSize) const = 0;
};

class IScrollItemAnimator {
 public:
  using Callback = std::function<void()>;
  virtual ~IScrollItemAnimator() = default;
  virtual void PlaySetupAnimation(eng::RectTransform* item, eng::Vector2 targetPos, int visualIndex,
                                  Callback onComplete) = 0;
  virtual void PlayUpdateOutAnimation(eng::RectTransform* item, eng::Vector2 currentPos, int visualIndex,
                                      Callback onComplete) = 0;
  virtual void PlayUpdateInAnimation(eng::RectTransform* item, eng::Vector2 targetPos, int visualIndex,
                                     Callback onComplete) = 0;
  virtual void PlayAppearOnScrollAnimation(eng::RectTransform* item, eng::Vector2 targetPos) = 0;
  virtual void CancelAnimation(eng::RectTransform* item) = 0;
  virtual void ResetState(eng::RectTransform* item) = 0;
};
