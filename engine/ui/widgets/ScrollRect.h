#pragma once
// A scrolling view: the content rect moves inside the viewport by drag, by the scroll
// wheel, by inertia after a drag and by elastic return when pulled past an edge.
// onValueChanged fires (with the normalised position) in every frame the content moved or
// the bounds changed, whatever moved it: a drag, inertia, the elastic return, or code and
// tweens moving the content. Inertia decays by decelerationRate per second, integrated
// exactly, so the glide is the same at any frame rate.
#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  ENG_ENUM_TABLE_MEMBER(MovementType, Unrestricted, Elastic, Clamped)

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 1.f;
  UIEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(0.f); }
  bool dragging() const { return dragging_; }

  // 0 at the left / bottom, 1 at the right / top.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Fields(FieldTable<ScrollRect>& t);

 protected:
  // Moves the content (only along enabled axes).
  virtual void SetContentAnchoredPosition(Vector2 position);

 private:
  struct Bounds2 {
    Vector2 min{0.f}, max{0.f};
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds2&) const = default;
  };
  void UpdateBounds();
  Bounds2 GetContentBounds() const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetNormalizedPositionOnAxis(float value, int axis);
  void EnsureLayoutHasRebuilt();
  void UpdatePrevData();

  Vector2 velocity_{0.f};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_{0.f};
  Vector2 contentStartPosition_{0.f};
  Bounds2 viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_{0.f};
  bool hasPrev_ = false;
};

}  // namespace eng
